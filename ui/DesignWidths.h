#pragma once

// The windows' pixel widths (columns, edit fields, dialogs) were designed for an 8-point Tahoma at 96 dpi,
// whose average character is about 6 pixels wide. In another font, such as the wider sans serif of a Linux
// desktop, or at another scale, a text laid out in that width is cut. These helpers scale a designed width
// by the average character width of the font actually used, and never go below the width of the text
// that the control must show.

#include <QString>

class QFontMetrics;
class QHeaderView;
class QLineEdit;
class QWidget;

// The average character width, in pixels, of the font the widths were designed for.
constexpr int DesignAverageCharWidth = 6;

// designWidth scaled from the design font to the font of metrics.
int ScaledWidth(int designWidth, const QFontMetrics& metrics);
// designWidth scaled to widget's font; at least the width that the widget asks for to show its own caption
// (a button, label or check box), or, when text is given, the width of text in that font plus allowance
// (the control's frame and margins around the text, for an edit field that must show its value).
int FittedWidth(const QWidget* widget, int designWidth, const QString& text = {}, int allowance = 0);
// The smallest width of an edit field that shows widestValue whole, with its frame and margins.
int ValueFieldWidth(const QLineEdit* edit, const QString& widestValue);
// The designed width of a header's column, scaled to the header's font and wide enough for its caption.
int FittedColumnWidth(const QHeaderView* header, int column, int designWidth);
// The smallest width of a window whose title bar shows title whole: the title, the window's icon and its
// buttons, in the title bar's font.
int TitleWidth(const QWidget* window, const QString& title);
