/*
 * Creates test boxes whose rectangle is set during creation, and updates the bounds at every
 * change of it.
 */
#include "FakeDraft.h"

TLTestBox* TLTestBox::CreateAt(TLShape* owner, ILDraft* draft, const TRect& rect) {
    return TLBase::CreateWith<TLTestBox>([&](TLTestBox* box) { box->SetOwnRect(rect); }, owner, draft,
                                         QString());
}

void TLTestBox::SetOwnRect(const TRect& rect) {
    m_ownRect = rect;
    UpdateBounds();
}
