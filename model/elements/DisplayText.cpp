/*
 * Finds an element's text and passes changes on to it, doing nothing while there is none or after
 * it was freed.
 */
#include "model/elements/DisplayText.h"

#include "cad/shapes/Text.h"

void TDisplayText::Find(TLShape* element) {
    m_text = qobject_cast<TLText*>(element->FindShape(&TLText::staticMetaObject, -1));
}

void TDisplayText::SetText(const QString& text) {
    if (m_text)
        m_text->SetText(text);
}

void TDisplayText::SetVisible(bool visible) {
    if (m_text)
        m_text->SetVisible(visible);
}
