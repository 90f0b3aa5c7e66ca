/*
 * Menu entries and the colour dialog both end in SetColor, which stores the value, redraws the
 * icon and then notifies. The constructor sets the start colour directly, so building a button
 * runs no callback. The dialog is called through a replaceable function shared by every button.
 */
#include "ui/ColorButton.h"

#include "cad/routines/Colors.h"
#include "cad/widgets/ExceptionGuard.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int swatchSize = 16;

bool askColor(QWidget* parent, QColor& color) {
    const QColor chosen = QColorDialog::getColor(color, parent);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

} // namespace

// Returns a reference to the one static function, so assigning to the result replaces the dialog
// for all buttons at once.
std::function<bool(QWidget* parent, QColor& color)>& TColorButton::ColorDialog() {
    static std::function<bool(QWidget*, QColor&)> dialog = askColor;
    return dialog;
}

TColorButton::TColorButton(TColor start, const TEntries& entries, const QString& otherCaption,
                           QWidget* parent)
    : QToolButton(parent), m_color(start) {
    setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(this);
    for (const auto& [caption, color] : entries) {
        const TColor value = color;
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, value] { GuardEvent([this, value] { SetColor(value); }); });
    }
    connect(menu->addAction(otherCaption), &QAction::triggered, this,
            [this] { GuardEvent([this] { chooseOther(); }); });
    setMenu(menu);
    paintSwatch();
}

void TColorButton::SetColor(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    paintSwatch();
    if (OnColorChange)
        OnColorChange(this);
}

void TColorButton::chooseOther() {
    QColor color = ColorToQColor(m_color);
    if (!ColorDialog()(this, color))
        return;
    const QRgb rgb = color.rgb();
    // TColor takes red in the lowest byte and blue in the third: red 255, green 128, blue 0 gives
    // 255 + 32768 = 0x0080FF. Alpha is dropped.
    SetColor(TColor(static_cast<uint32_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16))));
}

void TColorButton::paintSwatch() {
    QPixmap swatch(swatchSize, swatchSize);
    swatch.fill(Qt::transparent);
    // For clNone the pixmap stays transparent.
    if (m_color != clNone) {
        QPainter painter(&swatch);
        painter.fillRect(swatch.rect(), ColorToQColor(m_color));
    }
    setIcon(QIcon(swatch));
}
