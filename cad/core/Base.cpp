#include "cad/core/Base.h"

#include "cad/drawingtext/CadWriter.h"

// --- TLBase ---

void TLBase::Free() {
    if (m_destroying)
        return;
    m_destroying = true;
    try {
        BeforeDestruction();
    } catch (...) {
        delete this;
        throw;
    }
    delete this;
}

void TLBase::FreeNotification(TLBase* object) {
    if (object && !m_freeNotifies.contains(object))
        m_freeNotifies.append(object);
}

void TLBase::RemoveFreeNotification(TLBase* object) {
    m_freeNotifies.removeOne(object);
}

void TLBase::WriteProperties(TLCadWriter&) {}

void TLBase::ForEachChild(const TLChildProc&) {}

void TLBase::Notification(TLBase* object) {
    RemoveFreeNotification(object);
}

void TLBase::BeforeDestruction() {
    // A partner may change the list while it hears of the destruction (remove itself or another partner),
    // so the partners are taken from a copy; one that left the list meanwhile is not told.
    const QList<TLBase*> partners = m_freeNotifies;
    for (TLBase* partner : partners) {
        if (m_freeNotifies.contains(partner))
            partner->Notification(this);
    }
    m_freeNotifies.clear();
}

// --- TLBaseShape ---

void TLBaseShape::Attach(TLBaseShape* partner) {
    m_partner = partner;
    if (!partner)
        return;
    partner->AttachTo(this);
    if (partner->GetPartner() != this) {
        // The partner refused: no one-sided link is left behind.
        m_partner = nullptr;
        return;
    }
    if (OnAttach)
        OnAttach(this);
}

void TLBaseShape::Detach() {
    if (m_partner)
        m_partner->DetachFrom(this);
    m_partner = nullptr;
    if (OnDetach)
        OnDetach(this);
}

void TLBaseShape::DetachFrom(TLBaseShape* partner) {
    if (m_attaching)
        return;
    if (partner && partner != m_partner)
        return;
    m_attaching = true;
    try {
        Detach();
    } catch (...) {
        m_attaching = false;
        throw;
    }
    m_attaching = false;
}

void TLBaseShape::AttachTo(TLBaseShape* partner) {
    if (m_attaching)
        return;
    m_attaching = true;
    try {
        Detach();
        Attach(partner);
    } catch (...) {
        m_attaching = false;
        throw;
    }
    m_attaching = false;
}

void TLBaseShape::BeforeDestruction() {
    DetachFrom(nullptr);
    TLBase::BeforeDestruction();
}
