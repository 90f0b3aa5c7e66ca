#pragma once

// TColorButton: a tool button that holds a colour value of the drawing model (TColor), so that clNone and
// clDefault stay themselves. Its drop-down offers the entries it was given (a caption with a colour, such
// as "keine Farbe" for clNone) and a last entry that opens the colour dialog.

#include "cad/core/Types.h"

#include <QList>
#include <QPair>
#include <QToolButton>
#include <functional>

class TColorButton : public QToolButton {
    Q_OBJECT
public:
    using TEntries = QList<QPair<QString, TColor>>;

    // entries: the fixed palette entries; otherCaption: the entry that opens the colour dialog.
    TColorButton(TColor start, const TEntries& entries, const QString& otherCaption,
                 QWidget* parent = nullptr);

    TColor GetColor() const { return m_color; }
    // Sets the colour and, when it changed, runs OnColorChange.
    void SetColor(TColor color);

    // Runs after the user chose another colour.
    std::function<void(TColorButton* sender)> OnColorChange;
    // Where the colour dialog's answer comes from; a test replaces it (answers false when cancelled).
    static std::function<bool(QWidget* parent, QColor& color)>& ColorDialog();

private:
    void chooseOther();
    void paintSwatch();

    TColor m_color;
};
