/*
 * Paints a narrow box of fixed width in a colour chosen from its text, and repaints only when that
 * text changes.
 */
#include "ui/PacePanel.h"

#include <QPainter>

TPacePanel::TPacePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PacePanel"));
    setFixedWidth(PanelWidth);
}

void TPacePanel::SetText(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    update();
}

// The comparison is exact and case-sensitive; any other text gives the palette's button colour.
QColor TPacePanel::FillColor() const {
    if (m_text == QLatin1String("Delayed"))
        return QColor(0xFF, 0x00, 0x00);
    if (m_text == QLatin1String("IO"))
        return QColor(0x00, 0xFF, 0x00);
    return palette().color(QPalette::Button);
}

void TPacePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), FillColor());
}
