#pragma once

// Undo by snapshots, without redo. Before an edit the draft creates an undo record that keeps the drawing
// text of every shape the edit will touch (TUndoInsert: after the edit, of the new shapes); undoing reads
// the texts back into help shapes and puts the recorded state onto the shapes of the drawing that still
// carry the recorded names. The class of the record decides how. TLCadUndoManager keeps the records of
// one draft on a stack of at most 20 entries; marker records bind several records into one step.
//
// Records hold no shape pointers, only names, texts and help shapes of their own: a shape renamed or
// deleted meanwhile is simply not found and its part of the undo is skipped.
//
// Making a record (the snapshot is taken at creation, so records are made before the edit acts):
//     draft->GetUndoManager()->Push(TUndoObject::Create<TUndoMove>(draft));
//     draft->GetUndoManager()->Push(TUndoObject::Create<TUndoResize>(draft, handle->GetOwner()));
// A flip or rotation is one step of three entries:
//     undo->BeginGroup(); Push(Create<TUndoFlipHorizontal>(draft)); ...flip...; undo->EndGroup();

#include "cad/core/HelpShape.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TLLayer;
class TLShape;
class TLCadUndoManager;

// The class of help shape into which snapshots are read back: a factory of a fresh, empty help shape
// (created through TLBase::Create). The document's draft hands out its own help-shape class, which reads
// with the document's reader.
using TLHelpShapeClass = TLHelpShape* (*)();

// The help-shape class of help shape type T, e.g. helpShapeClassOf<TLHelpShape>().
template <class T> TLHelpShapeClass helpShapeClassOf() {
    return []() -> TLHelpShape* { return TLBase::Create<T>(); };
}

// The draft as the undo records see it. TLDraft implements it.
class ILUndoDraft {
public:
    virtual int LayerCount() const = 0;
    // The layer at index (0 .. LayerCount() - 1).
    virtual TLLayer* GetLayer(int index) const = 0;
    // The first layer of that name, case ignored; empty when none.
    virtual TLLayer* FindLayer(const QString& name) const = 0;
    // The class of help shape into which undo snapshots are read back.
    virtual TLHelpShapeClass GetHelpShapeClass() const = 0;
    // Schedules a repaint of the drawing.
    virtual void Repaint() = 0;

protected:
    virtual ~ILUndoDraft() = default;
};

// One snapshot of one shape.
class TShapeObj {
public:
    // Records shape, which lies in the layer layerName.
    TShapeObj(const QString& layerName, TLHelpShapeClass helpShapeClass, TLShape* shape);
    ~TShapeObj();
    TShapeObj(const TShapeObj&) = delete;
    TShapeObj& operator=(const TShapeObj&) = delete;

    // Reads the text into the (emptied) help shape and answers the first shape read, the copy; empty when
    // the text held none. The copy keeps the recorded name and lives until the next ReadCopy.
    TLShape* ReadCopy();

    QString LayerName;
    QString ShapeName;
    // The shape's drawing text with all its children.
    QString Text;
    // The group the shape belonged to (ungrouping only); empty otherwise.
    QString ParentName;
    // The shape's position among its owner's children; -1 without owner.
    int Index = -1;

private:
    TLHelpShapeClass m_helpShapeClass;
    TLOwned<TLHelpShape> m_helpShape; // made on the first ReadCopy
};

// The base of every record: the snapshots of the shapes an edit touches and the layers they lie in.
class TUndoObject {
public:
    virtual ~TUndoObject();
    TUndoObject(const TUndoObject&) = delete;
    TUndoObject& operator=(const TUndoObject&) = delete;

    // Makes a record of class T and takes its snapshot: of shape when given, else of the selection.
    template <class T> static std::unique_ptr<T> Create(ILUndoDraft* draft, TLShape* shape = nullptr) {
        std::unique_ptr<T> record(new T(draft));
        record->Record(shape);
        return record;
    }

    // Records every selected shape of every layer; a selected shape is not descended into.
    virtual void RecordSelection();
    // Records one shape under its nearest layer; nothing without a layer.
    virtual void RecordShape(TLShape* shape);
    // Called once per layer after its shapes were restored; nothing in the base.
    virtual void LayerRestored(const QString& layerName);
    // Puts the recorded state of one shape back: target is the shape in the drawing, copy the copy read
    // from the snapshot; nothing in the base.
    virtual void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy);
    // The whole undo of the record.
    virtual void Undo();

    ILUndoDraft* GetDraft() const { return m_draft; }
    TLCadUndoManager* GetManager() const { return m_manager; }
    const std::vector<std::unique_ptr<TShapeObj>>& GetSnapshots() const { return m_snapshots; }
    // The layers in which a shape was recorded, sorted, without duplicates.
    const QStringList& GetLayerNames() const { return m_layerNames; }
    bool IsEmpty() const { return m_snapshots.empty(); }

protected:
    explicit TUndoObject(ILUndoDraft* draft);

    // Adds a snapshot of shape, which lies in layer; its ParentName is parentName.
    TShapeObj& AddSnapshot(const TLLayer* layer, TLShape* shape, const QString& parentName = {});
    // The shape named like copy in layer gets the state of copy (RestoreShape); a style record does the
    // same for every child of copy. With select the restored shape ends selected.
    void RestoreFromCopy(TLLayer* layer, TShapeObj& snapshot, TLShape* copy, bool select);
    // The node positions of copy (and of its drawing-shape children) go back onto target.
    void RestoreGeometry(TLLayer* layer, TLShape* target, TLShape* copy);
    // The snapshots of layerName, in recording order.
    std::vector<TShapeObj*> SnapshotsOf(const QString& layerName) const;

private:
    friend class TLCadUndoManager;
    void Record(TLShape* shape);
    void recordSelectionIn(const TLLayer* layer, TLShape* parent);

    ILUndoDraft* m_draft;
    std::vector<std::unique_ptr<TShapeObj>> m_snapshots;
    QStringList m_layerNames;
    TLCadUndoManager* m_manager = nullptr;
};

// Pushed by EndGroup; met first when undoing, it opens a step.
class TBeginObject : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RecordSelection() override {}
    void RecordShape(TLShape*) override {}
    void Undo() override;
};

// Pushed by BeginGroup; it closes a step.
class TEndObject : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RecordSelection() override {}
    void RecordShape(TLShape*) override {}
    void Undo() override;
};

// Deleted shapes come back, at the end of their layer's children.
class TUndoDelete : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void Undo() override;
};

// Inserted shapes vanish (made after the insertion: it records the new, selected shapes).
class TUndoInsert : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// Positions come back.
class TUndoMove : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// Node positions come back (the base step).
class TUndoResize : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
};

// The layer flips its selection back.
class TUndoFlipHorizontal : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void LayerRestored(const QString& layerName) override;
};

class TUndoFlipVertical : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void LayerRestored(const QString& layerName) override;
};

// The layer rotates its selection right.
class TUndoRotateLeft : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void LayerRestored(const QString& layerName) override;
};

// The layer rotates its selection left.
class TUndoRotateRight : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void LayerRestored(const QString& layerName) override;
};

// The base of the style records: the restore also visits the copy's children; no node-position step.
class TUndoSubObjects : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
};

// Drawing shapes without ILFixedShape get their brush colour back.
class TUndoBrushColor : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

class TUndoPenColor : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

class TUndoPenStyle : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// Lines without ILFixedShape get their arrow style back.
class TUndoArrowStyle : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// Drawing shapes get their pen width back.
class TUndoPenWidth : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// Texts get their font name back.
class TUndoFontName : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

class TUndoTextColor : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

class TUndoTextHeight : public TUndoSubObjects {
public:
    using TUndoSubObjects::TUndoSubObjects;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// The group made by grouping is dissolved again; its former members end up selected.
class TUndoGroup : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
    void LayerRestored(const QString& layerName) override;

private:
    TLShape* m_owner = nullptr; // the owner of the first target
    bool m_sameOwner = false;   // every target had that owner
    bool m_noted = false;
};

// The groups dissolved by ungrouping are formed again under their former names.
class TUndoUnGroup : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    // Snapshots of the children (grab handles left out) of every selected group directly under a layer,
    // each with the group's name as ParentName.
    void RecordSelection() override;
    void Undo() override;
};

// Unlocks the shapes again.
class TUndoLock : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// Locks the shapes again.
class TUndoUnLock : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
};

// The shapes go back to their recorded places among their owners' children.
class TUndoBringToFront : public TUndoObject {
public:
    using TUndoObject::TUndoObject;
    // Notes the shape and its recorded place; LayerRestored puts the noted shapes back.
    void RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape* copy) override;
    void LayerRestored(const QString& layerName) override;

private:
    struct Move {
        QPointer<TLShape> shape;
        int index;
    };
    QList<Move> m_moves;
};

class TUndoSendToBack : public TUndoBringToFront {
public:
    using TUndoBringToFront::TUndoBringToFront;
};

// The undo stack of one draft (owned by the draft).
class TLCadUndoManager {
public:
    // At most this many entries stay on the stack, group markers counted.
    static constexpr int MaxEntries = 20;

    explicit TLCadUndoManager(ILUndoDraft* draft);
    ~TLCadUndoManager();
    TLCadUndoManager(const TLCadUndoManager&) = delete;
    TLCadUndoManager& operator=(const TLCadUndoManager&) = delete;

    // Pushes the record and trims the stack to MaxEntries (a group at the bottom goes whole). A record
    // without snapshot is dropped: an edit with nothing selected leaves no step.
    void Push(std::unique_ptr<TUndoObject> undo);
    // Opens a step: pushes a TEndObject, without trimming.
    void BeginGroup();
    // Closes a step: pushes a TBeginObject, without trimming. When nothing was pushed since BeginGroup,
    // the opening marker is dropped instead, so an empty step leaves nothing.
    void EndGroup();
    bool CanUndo() const { return !m_stack.empty(); }
    // Undoes one step: one record, or a whole group; then RelinkAfterUndo.
    void Undo();
    // The link lines directly under each layer let go of both ends; then each layer connects its link
    // points again by position.
    void RelinkAfterUndo();

    // The entries, markers included; 0 is the oldest.
    int Count() const { return static_cast<int>(m_stack.size()); }
    const TUndoObject* At(int index) const { return m_stack.at(static_cast<size_t>(index)).get(); }
    ILUndoDraft* GetDraft() const { return m_draft; }

    // The group depth while undoing (changed by the markers).
    int GetGroupDepth() const { return m_groupDepth; }
    void IncGroupDepth() { ++m_groupDepth; }
    void DecGroupDepth() { --m_groupDepth; }

private:
    void pushEntry(std::unique_ptr<TUndoObject> undo);
    void trim();

    ILUndoDraft* m_draft;
    std::vector<std::unique_ptr<TUndoObject>> m_stack; // the oldest first
    int m_groupDepth = 0;
};
