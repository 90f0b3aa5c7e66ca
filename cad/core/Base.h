#pragma once

// The roots of the shape tree: the interface through which the drawing-text writer sees an object
// (ILBase), the framework object with its free-notification partners and its two-phase life cycle
// (TLBase), and the object with an owner and a one-to-one partner (TLBaseShape).
//
// Life cycle. Construction and destruction of the framework's objects call virtual operations (a shape
// asks for a unique name by its class, inserts itself into its owner, which asks for its rectangle). A C++
// constructor or destructor cannot dispatch to the full type, so every object is created and freed in two
// phases:
//   - TLBase::Create<T>(args...) constructs a T and then runs AfterConstruction() with the full type;
//     TLBase::CreateWith<T>(init, args...) also runs init(T*) before the object counts as created (the
//     constructors with coordinates use it);
//   - obj->Free() runs BeforeDestruction() with the full type and then deletes the object.
// An exception in AfterConstruction() or init frees the half-built object through Free() and goes on.
// Overrides of AfterConstruction() call the inherited one first; overrides of BeforeDestruction() do their
// own steps first and call the inherited one last. Never delete a TLBase directly and never give it a
// QObject parent. Freeing never throws: a teardown step that fails is logged, and the object is still
// deleted and its free-notification partners are still told.
//
// Ownership. A member or local that owns a framework object holds it as TLOwned<T>, whose deleter calls
// Free(); a raw pointer never owns. Children belong to their owner shape, which frees them.
//
// Threads. The shape model is used from the GUI thread only; creating, freeing, reading and naming assert
// it in debug builds (ZEL_ASSERT_GUI_THREAD).

#include "cad/utils/GuiThread.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class TLCadWriter;
class TLShape;
class TLNode;
class ILDraft;
class ILBase;
class ILLayer;
class TLBase;

// The callback of ForEachChild: called with each nested object that is written inside an object.
using TLChildProc = std::function<void(ILBase*)>;

// The object as the drawing-text writer sees it. An interface never owns or frees its object.
class ILBase {
public:
    virtual QString GetClassName() const = 0;
    // The object's name; empty for objects without one.
    virtual QString GetName() const = 0;
    virtual QObject* GetObject() = 0;
    // Writes the object's property lines, base class first.
    virtual void WriteProperties(TLCadWriter& writer) = 0;
    // Calls proc with each nested object that is written inside this one, in writing order.
    virtual void ForEachChild(const TLChildProc& proc) = 0;

protected:
    ~ILBase() = default;
};

// A class reference: the class's meta-object and its virtual constructors. The registry keeps these, the
// reader creates objects through them and Clone creates an object of the same class.
struct TLClass {
    // Create(AOwner, ADraft, AName) of a shape class.
    using ShapeFactory = TLShape* (*)(TLShape* owner, ILDraft* draft, const QString& name);
    // CreateAt(AOwner, X, Y) of a node class.
    using NodeFactory = TLNode* (*)(TLShape* owner, int x, int y);

    const QMetaObject* metaObject = nullptr;
    ShapeFactory createShape = nullptr; // empty for classes that are no shapes or lack the constructor
    NodeFactory createNode = nullptr;   // empty for classes that are no nodes
    bool isLayer = false;               // a layer class (implements ILLayer): the draft creates it
    // The class whose WriteCustomProperties the class's objects run (the nearest that overrides it); empty
    // for classes that are no TLBase.
    const QMetaObject* customWriterClass = nullptr;

    QString ClassName() const { return QString::fromLatin1(metaObject->className()); }
    // The class is ancestor or derives from it.
    bool InheritsFrom(const QMetaObject* ancestor) const { return metaObject->inherits(ancestor); }
    template <class T> bool InheritsFrom() const { return InheritsFrom(&T::staticMetaObject); }

    // The class reference of T.
    template <class T> static const TLClass& Of();
};

// The identity of an interface as the queries take it: answers whether an object implements it.
struct TLInterfaceId {
    bool (*implementedBy)(const TLBase* object) = nullptr;

    template <class I> static TLInterfaceId Of();
};

class TLBase : public QObject, public ILBase {
    Q_OBJECT
public:
    // Constructs a T from args and runs its after-construction step.
    template <class T, class... Args> static T* Create(Args&&... args) {
        return CreateWith<T>([](T*) {}, std::forward<Args>(args)...);
    }
    // The same, then init(T*) as the last part of the creation (the constructors with coordinates).
    template <class T, class Init, class... Args> static T* CreateWith(Init&& init, Args&&... args);

    // Runs the teardown with the full type, then deletes the object. Ignored while it is already being
    // freed. Never throws: an exception of the teardown is logged, the partners that were not told yet
    // are told, and the object is deleted all the same.
    void Free() noexcept;

    // The class reference of the object's own class.
    const TLClass& ClassType() const { return *m_class; }

    // True from the start of construction until the whole creation (constructor chain, after-construction
    // step and init) has finished.
    bool IsCreating() const { return m_creating; }
    // True from the start of freeing.
    bool IsDestroying() const { return m_destroying; }

    // Adds object to the partners that hear of this object's destruction (at most once).
    void FreeNotification(TLBase* object);
    void RemoveFreeNotification(TLBase* object);
    const QList<TLBase*>& GetFreeNotifies() const { return m_freeNotifies; }

    bool SupportsInterface(const TLInterfaceId& iid) const { return iid.implementedBy(this); }
    template <class I> bool SupportsInterface() const { return dynamic_cast<const I*>(this) != nullptr; }

    // ILBase
    QString GetClassName() const override { return QString::fromLatin1(metaObject()->className()); }
    QString GetName() const override { return {}; }
    QObject* GetObject() override { return this; }
    // The properties the class code writes (WriteCustomProperties), then the declared ones of each class
    // from the root class down (TLDeclaredProperties).
    void WriteProperties(TLCadWriter& writer) final;
    // Writes the property lines that no declaration covers: conditional lines, references and the classes
    // not declared yet. Overrides call the inherited one first. The declared properties follow all of
    // them, so a class below one with declared properties never writes here.
    virtual void WriteCustomProperties(TLCadWriter& writer);
    void ForEachChild(const TLChildProc& proc) override;

    // object, a partner, is being destroyed; the base removes it from the partners.
    virtual void Notification(TLBase* object);

protected:
    TLBase() = default;
    ~TLBase() override = default;

    // The part of the construction that needs the full type; overrides call the inherited one first.
    virtual void AfterConstruction() {}
    // The part of the destruction that needs the full type; overrides do their own steps and then call the
    // inherited one. The base tells the free-notification partners and drops them.
    virtual void BeforeDestruction();

private:
    // Tells every partner still on the list and empties it; also what a failed teardown falls back on.
    void notifyPartners();

    QList<TLBase*> m_freeNotifies;
    const TLClass* m_class = nullptr;
    bool m_creating = true;
    bool m_destroying = false;
};

// The deleter of owned framework objects: frees instead of deleting.
struct TLFreeDeleter {
    void operator()(TLBase* object) const noexcept { object->Free(); }
};

// A framework object owned by its holder, freed when the holder lets it go.
template <class T> using TLOwned = std::unique_ptr<T, TLFreeDeleter>;

// TLBase::Create<T>(args...) with the result owned by the caller.
template <class T, class... Args> TLOwned<T> CreateOwned(Args&&... args) {
    return TLOwned<T>(TLBase::Create<T>(std::forward<Args>(args)...));
}

// Frees the object (when there is one) and empties the pointer.
template <class T> void FreeAndNil(T*& object) {
    T* freed = std::exchange(object, nullptr);
    if (freed)
        freed->Free();
}

// The object as interface I; empty when it does not implement it.
template <class I> I* Supports(TLBase* object) {
    return dynamic_cast<I*>(object);
}

// An object with an owner and a symmetric one-to-one attachment to a partner.
class TLBaseShape : public TLBase {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TLBaseShape* sender)>;

    explicit TLBaseShape(TLShape* owner) : m_owner(owner) {}

    // The object that holds this one (a shape for shapes, the drawing shape for nodes); not owned.
    TLShape* GetOwner() const { return m_owner; }
    void SetOwner(TLShape* owner) { m_owner = owner; }
    // The one object this object is attached to; not owned.
    TLBaseShape* GetPartner() const { return m_partner; }

    // Partner := partner; a given partner is asked to attach back and OnAttach fires. A partner that
    // refuses leaves this object unattached, without an event.
    virtual void Attach(TLBaseShape* partner);
    // When attached, asks the partner to detach from this object; Partner := empty; OnDetach fires (also
    // when there was no partner).
    virtual void Detach();
    virtual bool IsAttached() const { return m_partner != nullptr; }
    // Detaches when partner is the current partner or empty; ignored while an attach or detach of this
    // object is under way.
    virtual void DetachFrom(TLBaseShape* partner);
    // Detaches from the old partner and attaches to partner; ignored while an attach or detach of this
    // object is under way. Classes that accept only certain partners ignore others.
    virtual void AttachTo(TLBaseShape* partner);

    TNotifyEvent OnAttach;
    TNotifyEvent OnDetach;

protected:
    // Detaches the partner (DetachFrom(nullptr)), then the inherited teardown.
    void BeforeDestruction() override;

private:
    TLShape* m_owner = nullptr;
    TLBaseShape* m_partner = nullptr;
    bool m_attaching = false;
};

// --- Templates ---

namespace BaseDetail {
template <class M> struct MemberOf;
template <class C, class R, class... A> struct MemberOf<R (C::*)(A...)> { using Class = C; };
template <class T> TLShape* createShape(TLShape* owner, ILDraft* draft, const QString& name) {
    return TLBase::Create<T>(owner, draft, name);
}
template <class T> TLNode* createNode(TLShape* owner, int x, int y) {
    return TLBase::Create<T>(owner, x, y);
}
} // namespace BaseDetail

template <class T> const TLClass& TLClass::Of() {
    static const TLClass cls = [] {
        TLClass c;
        c.metaObject = &T::staticMetaObject;
        c.isLayer = std::is_base_of_v<ILLayer, T>;
        if constexpr (std::is_base_of_v<TLBase, T>)
            c.customWriterClass =
                &BaseDetail::MemberOf<decltype(&T::WriteCustomProperties)>::Class::staticMetaObject;
        if constexpr (std::is_base_of_v<TLShape, T> &&
                      std::is_constructible_v<T, TLShape*, ILDraft*, QString>)
            c.createShape = &BaseDetail::createShape<T>;
        if constexpr (std::is_base_of_v<TLNode, T> && std::is_constructible_v<T, TLShape*, int, int>)
            c.createNode = &BaseDetail::createNode<T>;
        return c;
    }();
    return cls;
}

template <class I> TLInterfaceId TLInterfaceId::Of() {
    return {[](const TLBase* object) { return dynamic_cast<const I*>(object) != nullptr; }};
}

template <class T, class Init, class... Args> T* TLBase::CreateWith(Init&& init, Args&&... args) {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "every framework class declares Q_OBJECT");
    ZEL_ASSERT_GUI_THREAD();
    T* object = new T(std::forward<Args>(args)...);
    TLBase* base = object; // the steps are protected members of TLBase, dispatched to the full type
    base->m_class = &TLClass::Of<T>();
    try {
        base->AfterConstruction();
        init(object);
    } catch (...) {
        base->Free();
        throw;
    }
    base->m_creating = false;
    return object;
}
