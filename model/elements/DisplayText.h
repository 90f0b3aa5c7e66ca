#pragma once

// The text through which an element shows a value while the drawing runs: the element's first text child
// at any depth, looked up again for every run.

#include "cad/shapes/Text.h"

#include <QPointer>
#include <QString>

class TDisplayText {
public:
    // Takes the first TLText in element's subtree (depth first, children in order); empty when none.
    void Find(TLShape* element);
    // The text found last; empty when there was none or it has been freed since.
    TLText* Get() const { return m_text.data(); }
    // Sets the text's Text when there is a text.
    void SetText(const QString& text);
    // Shows or hides the text when there is one.
    void SetVisible(bool visible);

private:
    QPointer<TLText> m_text;
};
