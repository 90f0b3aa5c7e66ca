#include "ui/DesignWidths.h"

#include "cad/core/Types.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// The buttons of a title bar (close, maximise, minimise) and its icon, each about as wide as the bar is
// high, beside the title.
constexpr int titleBarControls = 4;

} // namespace

int ScaledWidth(int designWidth, const QFontMetrics& metrics) {
    return static_cast<int>(roundHalfEven(static_cast<long double>(designWidth) * metrics.averageCharWidth() /
                                          DesignAverageCharWidth));
}

int FittedWidth(const QWidget* widget, int designWidth, const QString& text, int allowance) {
    const QFontMetrics metrics = widget->fontMetrics();
    const int needed =
        text.isEmpty() ? widget->sizeHint().width() : metrics.horizontalAdvance(text) + allowance;
    return std::max(ScaledWidth(designWidth, metrics), needed);
}

int ValueFieldWidth(const QLineEdit* edit, const QString& widestValue) {
    // An edit's smallest size hint holds its widest character inside its frame and margins.
    const int frameAndMargins = edit->minimumSizeHint().width() - edit->fontMetrics().maxWidth();
    return FittedWidth(edit, 0, widestValue, frameAndMargins);
}

int FittedColumnWidth(const QHeaderView* header, int column, int designWidth) {
    return std::max(ScaledWidth(designWidth, header->fontMetrics()), header->sectionSizeHint(column));
}

int TitleWidth(const QWidget* window, const QString& title) {
    // Window managers commonly set titles in a bold face of the desktop's font.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int margins = 2 * window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
    return metrics.horizontalAdvance(title) + titleBarControls * barHeight + margins;
}
