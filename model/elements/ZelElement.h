#pragma once

// The element bases of every circuit symbol that takes part in the simulation:
//   - TLZelElement: a box figure with a name shown to the user, a reference point that follows every node
//     operation, a version counter, and symmetric partner links to other elements (a relay coil and its
//     contacts, a solenoid and its actuator, an I/O channel and its element);
//   - TLTypedZelElement: an element with a medium (its ElementType);
//   - TLSimulatableElement: an element that the simulation steps, with its part number.
// The simulation calls the element protocol (BeginSimulation, ResetSimulation, SimulateAt, EndSimulation,
// StopSimulation) in that order; the bases pass the run state down to child elements.
//
// Partner links. AttachTo is the entry point (the reader resolving a partner reference, the dialogs): it
// makes the link on both sides, each side holding one TOperationObject for the other and firing OnAttach
// once. Two guards (linking, unlinking) stop the calls that each side makes back to the other. Freeing an
// element tells every partner to drop its link first.

#include "cad/core/ShapeInterfaces.h"
#include "cad/shapes/Rectangle.h"

#include <functional>
#include <memory>
#include <vector>

class TLText;
class TLZelElement;

// The operation through which a partner sets an element's operated state.
using TOperateEvent = std::function<void(TLBase* sender, bool value)>;

// One partner link of an element: the element that holds it, the linked element and that element's
// Operate, taken when the link is made.
class TOperationObject {
public:
    TOperationObject(TLZelElement* owner, TLZelElement* partner, TOperateEvent onOperate);

    TLZelElement* GetOwner() const { return m_owner; }
    TLZelElement* GetPartner() const { return m_partner; }
    const TOperateEvent& GetOnOperate() const { return m_onOperate; }
    // The partner is an I/O channel (found once, when the link is made).
    bool IsIOChannelLink() const { return m_toIOChannel; }

private:
    TLZelElement* m_owner;
    TLZelElement* m_partner;
    bool m_toIOChannel;
    TOperateEvent m_onOperate;
};

// Two links are equal when they link the same partner; the partner list searches and removes by it.
class TOperationObjectComparer {
public:
    // 0 for the same partner, else -1 or 1 by the partners' addresses.
    static int Compare(const TOperationObject& left, const TOperationObject& right);
};

// The owning list of an element's partner links, in the order the links were made.
using TOperationObjectList = std::vector<std::unique_ptr<TOperationObject>>;

class TLZelElement : public TLRectangle, public ILFixedShape {
    Q_OBJECT
    Q_PROPERTY(QString Identification READ GetIdentification WRITE SetIdentification)
    Q_PROPERTY(int ReferenceX READ GetReferenceX WRITE SetReferenceX)
    Q_PROPERTY(int ReferenceY READ GetReferenceY WRITE SetReferenceY)
    Q_PROPERTY(int Version READ GetVersion WRITE SetVersion)
public:
    // Create(AOwner, ADraft, AName): the two box nodes at (0, 0), no partners, no Identification, no pen
    // colour, Version 1, not running.
    TLZelElement(TLShape* owner, ILDraft* draft, const QString& name);

    // --- Published properties ---
    QString GetIdentification() const { return m_identification; }
    // Assigns and reports a change only when the text differs.
    virtual void SetIdentification(const QString& value);
    int GetReferenceX() const { return m_referenceX; }
    void SetReferenceX(int value) { m_referenceX = value; }
    int GetReferenceY() const { return m_referenceY; }
    void SetReferenceY(int value) { m_referenceY = value; }
    TPoint GetReference() const { return {m_referenceX, m_referenceY}; }
    int GetVersion() const { return m_version; }
    void SetVersion(int value) { m_version = value; }

    // --- Partner links ---
    // Ignored while this element is linking; else Attach(partner).
    void AttachTo(TLBaseShape* partner) override;
    // Nothing for an empty partner, one that is no element, the element itself or one already linked. Else
    // the partner is asked to link back; when it did (or is linking itself) the link is appended and
    // OnAttach fires.
    void Attach(TLBaseShape* partner) override;
    // Ignored while this element is unlinking; else Detach(partner).
    void DetachFrom(TLBaseShape* partner) override;
    // Drops every link.
    void Detach() override;
    // From the last link to the first, every link to partner (every link when partner is empty): the
    // partner is told to drop its side, the link is removed and OnDetach fires.
    void Detach(TLBaseShape* partner);
    // Whether any partner is linked.
    bool IsAttached() const override { return !m_partners.empty(); }
    bool HasPartner(const TLBaseShape* element) const;
    // The first partner (in link order) whose class inherits from partnerClass; empty when none.
    TLZelElement* FindPartner(const QMetaObject* partnerClass) const;
    template <class T> T* FindPartner() const { return static_cast<T*>(FindPartner(&T::staticMetaObject)); }
    // Breaks the link to every partner whose class inherits from partnerClass, on both sides.
    void DetachPartnersOfClass(const QMetaObject* partnerClass);
    const TOperationObjectList& GetPartnerList() const { return m_partners; }
    // The partners in link order, as a list of their own (a caller may change the links while it walks it).
    QList<TLZelElement*> GetPartners() const;
    // The I/O channel linked to this element: the first partner that is one; empty when none.
    TLZelElement* GetIOBlockPart() const { return m_ioBlockPart; }
    // An input channel is linked to this element and drives it.
    bool IsDrivenByIOInput() const;

    // --- Element protocol (the bases do what the comments say; descendants override) ---
    // True from BeginSimulation to EndSimulation.
    bool GetRunning() const { return m_running; }
    // A partner sets this element's operated state; nothing.
    virtual void Operate(TLBase* sender, bool value);
    // Once when a run is prepared, after every BeginSimulation; nothing.
    virtual void ResetSimulation();
    // Once when a run is prepared: running, then BeginSimulation of every child element.
    virtual void BeginSimulation();
    // The left button went down on the element while the drawing runs (model units); nothing.
    virtual void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift);
    // The left button was released while the drawing runs; nothing.
    virtual void SimulationMouseUp();
    // When a run stops: not running, then EndSimulation of every child element.
    virtual void EndSimulation();

    // --- Shape protocol ---
    // The Identification.
    QString GetDescription() const override;
    // The program's reader, so that text inserted into an element is read with it.
    TLReaderClass GetReaderClass() const override;
    // The children's, then DoIncrementVersion / DoRestoreVersion.
    void IncrementVersion() override;
    void RestoreVersion() override;
    // The bounds are the element's own box, without its children.
    void UpdateBounds() override;
    // Any handle moves the whole element by to - from: elements are not resized with the mouse.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // The node operations; an element that is not locked takes its reference point along.
    void OffsetNodes(int dx, int dy) override;
    void SetAllNodes(int x, int y) override;
    using TLRectangle::SetAllNodes;
    void ScaleNodes(TPoint origin, TPoint from, TPoint to) override;
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;
    // The drawing shape's keys, then "Identification", "ReferenceX", "ReferenceY", "Version".
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    // Version := the saved version.
    virtual void DoRestoreVersion();
    // Saves the version, then Version + 1.
    virtual void DoIncrementVersion();

    // The children may lie outside the element's box (labels), and the box alone is the bounds.
    bool HasPlainBounds() const override { return false; }
    void AfterConstruction() override;
    // Every partner drops its link to this element first.
    void BeforeDestruction() override;

    // The first direct child of class TLText (the label of elements and connectors); empty when none.
    TLText* FirstTextChild() const;
    // Calls operation with every direct child that is an element, in child order.
    void ForEachChildElement(const std::function<void(TLZelElement*)>& operation) const;

private:
    // Moves the reference point by move, unless the element is locked.
    void moveReference(const std::function<TPoint(TPoint)>& move);
    // Takes link out of the list when it is still there; true when it was.
    bool removeLink(const TOperationObject* link);
    void findIOBlockPart();

    QString m_identification;
    int m_referenceX = 0;
    int m_referenceY = 0;
    int m_version = 1;
    int m_savedVersion = 0;
    TOperationObjectList m_partners;
    // The first partner linked as an I/O channel, found again whenever a link comes or goes: a switch asks
    // for it in every step.
    TLZelElement* m_ioBlockPart = nullptr;
    bool m_running = false;
    bool m_linking = false;
    bool m_unlinking = false;
};

class TLTypedZelElement : public TLZelElement {
    Q_OBJECT
    Q_PROPERTY(Cad::TElementType ElementType READ GetElementType WRITE SetElementType)
public:
    using TLZelElement::TLZelElement;

    // The medium; etNone for a thing without a medium of its own.
    Cad::TElementType GetElementType() const { return m_elementType; }
    void SetElementType(Cad::TElementType value) { m_elementType = value; }

    // Inherited, then "ElementType".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    Cad::TElementType m_elementType = Cad::etNone;
};

class TLSimulatableElement : public TLTypedZelElement {
    Q_OBJECT
    Q_PROPERTY(QString PartNumber READ GetPartNumber WRITE SetPartNumber)
    Q_PROPERTY(bool PartNumberFramed READ GetPartNumberFramed WRITE SetPartNumberFramed)
    Q_PROPERTY(int PictureID READ GetPictureID WRITE SetPictureID)
    Q_PROPERTY(int SectionalDrawingID READ GetSectionalDrawingID WRITE SetSectionalDrawingID)
public:
    using TLTypedZelElement::TLTypedZelElement;

    // --- Published properties ---
    // The text of the part-number label (the first direct TLText child); empty when there is none.
    virtual QString GetPartNumber() const;
    // Ignored while a call is under way (partners that pass the number back end the chain). Sets the
    // label's text, then passes the number to every partner in link order: an I/O channel shows it as its
    // link label, any other partner with a published string property "PartNumber" gets it by name.
    virtual void SetPartNumber(const QString& value);
    bool GetPartNumberFramed() const { return m_partNumberFramed; }
    // Nothing when unchanged; else the label's frame follows and a change is reported.
    virtual void SetPartNumberFramed(bool value);
    // Content items of the element's picture and sectional drawing (-1: none).
    int GetPictureID() const { return m_pictureID; }
    void SetPictureID(int value) { m_pictureID = value; }
    int GetSectionalDrawingID() const { return m_sectionalDrawingID; }
    void SetSectionalDrawingID(int value) { m_sectionalDrawingID = value; }
    // The part-number label; empty when there is none.
    TLText* GetPartNumberLabel() const { return FirstTextChild(); }

    // --- Element protocol ---
    // One step of the element's simulation; nothing.
    virtual void Simulate();
    // Every step: keeps the simulation time (ms), then Simulate.
    virtual void SimulateAt(int time);
    // When a run stops, after EndSimulation: clears the step state.
    virtual void StopSimulation();
    // The simulation time handed to the last step.
    int GetTime() const { return m_time; }
    // Fetches ahead what a step of the element reads first: its first line, that of its simulation state
    // and the next, where the members of the electrical elements follow.
    void PrefetchForStep() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_time);
        __builtin_prefetch(reinterpret_cast<const char*>(&m_time) + 64);
    }
    // Clears the step state, then ResetSimulation of every child element.
    void ResetSimulation() override;

    // --- Shape protocol ---
    // While running: the hand for an element the user operates that no input channel drives, else the
    // cursor of the first child with an operable shape at the point; otherwise the inherited cursor.
    Qt::CursorShape GetCursorAt(int x, int y) const override;
    // Inherited, then "PartNumber", "PartNumberFramed", "PictureID", "SectionalDrawingID".
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    // A per-run flag of the descendants, cleared by ResetSimulation and StopSimulation.
    bool GetStepState() const { return m_stepState; }
    void SetStepState(bool value) { m_stepState = value; }

private:
    void passPartNumberTo(TLZelElement* partner, const QString& value) const;

    bool m_partNumberFramed = false;
    int m_pictureID = -1;
    int m_sectionalDrawingID = -1;
    int m_time = 0;
    bool m_stepState = false;
    bool m_settingPartNumber = false;
};
