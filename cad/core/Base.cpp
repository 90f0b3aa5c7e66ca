#include "cad/core/Base.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"

#include <QtDebug>
#include <exception>

// --- TLBase ---

void TLBase::Free() noexcept {
    ZEL_ASSERT_GUI_THREAD();
    if (m_destroying)
        return;
    m_destroying = true;
    // Freeing runs where no one can handle a failure (destructors, unwinding, the end of an owner's life),
    // so a failed teardown is reported and the object goes all the same; partners that an override's
    // failure kept from hearing of it are told here, so none keeps a pointer to the deleted object.
    try {
        BeforeDestruction();
    } catch (const std::exception& error) {
        qWarning("Freeing %s failed: %s", metaObject()->className(), error.what());
    } catch (...) {
        qWarning("Freeing %s failed", metaObject()->className());
    }
    notifyPartners();
    delete this;
}

void TLBase::FreeNotification(TLBase* object) {
    if (object && !m_freeNotifies.contains(object))
        m_freeNotifies.append(object);
}

void TLBase::RemoveFreeNotification(TLBase* object) {
    m_freeNotifies.removeOne(object);
}

void TLBase::WriteProperties(TLCadWriter& writer) {
    WriteCustomProperties(writer);
    TLDeclaredProperties::WriteAll(this, writer);
}

void TLBase::WriteCustomProperties(TLCadWriter&) {}

void TLBase::ForEachChild(const TLChildProc&) {}

void TLBase::Notification(TLBase* object) {
    RemoveFreeNotification(object);
}

void TLBase::BeforeDestruction() {
    notifyPartners();
}

void TLBase::notifyPartners() {
    // A partner may change the list while it hears of the destruction (remove itself or another partner),
    // so the partners are taken from a copy; one that left the list meanwhile is not told. A partner that
    // fails keeps none of the others from hearing of it.
    const QList<TLBase*> partners = m_freeNotifies;
    for (TLBase* partner : partners) {
        if (!m_freeNotifies.contains(partner))
            continue;
        try {
            partner->Notification(this);
        } catch (const std::exception& error) {
            qWarning("A partner failed to hear of the freeing of %s: %s", metaObject()->className(),
                     error.what());
        } catch (...) {
            qWarning("A partner failed to hear of the freeing of %s", metaObject()->className());
        }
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
