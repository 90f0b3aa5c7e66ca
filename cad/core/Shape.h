#pragma once

// TLShape: the composite shape with its fixed protocol of virtual operations. Every shape of a drawing
// derives from it and changes behaviour only by overriding these operations. A shape never paints,
// converts coordinates or raises events by itself: it asks its ILDraft and reports every change to it.
//
// A shape class declares Q_OBJECT, the shape constructor (owner, draft, name) and is created through
// TLBase::Create<T>(owner, draft, name) (see cad/Base.h); the reader and Clone use that constructor, so
// the defaults of a read shape are the constructor's.

#include "cad/core/Base.h"
#include "cad/core/ILDraft.h"
#include "cad/core/ReaderClass.h"
#include "cad/core/Types.h"
#include "cad/core/UserData.h"
#include "cad/routines/Enumerations.h"

#include <QList>
#include <QString>
#include <functional>

class QPainter;
class TLLayer;
class TLLinkPoint;

using TLShapeList = QList<TLShape*>;

class TLShape : public TLBaseShape {
    Q_OBJECT
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(bool Locked READ GetLocked WRITE SetLocked)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(TLUserData* UserData READ GetUserData)
public:
    using TBoundsChangedEvent = std::function<void(TLShape* sender)>;

    // Create(AOwner, ADraft, AName): name may be empty; the name provider makes it unique. The shape
    // joins its owner in the after-construction step.
    TLShape(TLShape* owner, ILDraft* draft, const QString& name);

    // --- ILBase ---
    QString GetName() const override { return m_name; }
    // The user data (when it has a line), then every child that is not a grab handle.
    void ForEachChild(const TLChildProc& proc) override;
    // Inherited, then "Locked" (the effective value) and "Visible".
    void WriteCustomProperties(TLCadWriter& writer) override;

    // --- State ---
    ILDraft* GetDraft() const { return m_draft; }
    // The user fields, from the end of the after-construction step to the start of the teardown (empty
    // before and after). Most shapes never have any, so the object is made when first asked for.
    TLUserData* GetUserData() const;
    const TLShapeList& GetChildren() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    TLShape* GetChild(int index) const { return m_children.at(index); }
    int IndexOfChild(const TLShape* child) const;
    TRect GetBoundsRect() const { return m_boundsRect; }
    bool GetSelected() const { return m_selected; }
    bool GetLoading() const { return m_loading; }
    bool GetVisible() const { return m_visible; }
    // The own lock flag; GetLocked gives the effective value.
    bool GetOwnLocked() const { return m_locked; }
    // The own flag, or, when it is false, the owner's GetLocked.
    bool GetLocked() const;
    // Assigns and reports only when the value differs; does not check or register uniqueness.
    void SetName(const QString& name);
    virtual void SetLocked(bool value);
    virtual void SetVisible(bool value);
    // true selects, false deselects.
    void SetSelected(bool value);
    void Lock();
    void UnlockAll();

    // What kind of shape this is, answered by the kinds themselves (a base never looks at its subclasses):
    // a grab handle, a drawing shape (a shape with nodes), a layer, a link point.
    virtual bool IsGrabHandle() const { return false; }
    virtual bool IsDrawingShape() const { return false; }
    virtual TLLayer* AsLayer() { return nullptr; }
    virtual TLLinkPoint* AsLinkPoint() { return nullptr; }
    // The first layer among the owners; empty when none.
    TLLayer* GetLayer() const;
    // The ancestor whose owner is a layer or that has no owner.
    TLShape* GetTopShape();
    // True while this shape, one of its owners or its whole surface is being freed: the shape is about to
    // go with them, so nobody sees it any more.
    bool IsGoingAway() const;

    int GetLeft() const { return m_boundsRect.left; }
    int GetTop() const { return m_boundsRect.top; }
    int GetWidth() const { return m_boundsRect.right - m_boundsRect.left; }
    int GetHeight() const { return m_boundsRect.bottom - m_boundsRect.top; }
    int GetRight() const { return GetLeft() + GetWidth(); }
    int GetBottom() const { return GetTop() + GetHeight(); }
    void SetLeft(int x) { MoveTo(x, GetTop()); }
    void SetTop(int y) { MoveTo(GetLeft(), y); }

    // --- Description, cursor, reader ---
    virtual QString GetDescription() const { return {}; }
    virtual QString GetHint() const { return GetDescription(); }
    virtual Qt::CursorShape GetCursorAt(int x, int y) const;
    // The reader class that reads text into this shape.
    virtual TLReaderClass GetReaderClass() const;

    // --- Tree ---
    // Ignores an empty child and an index outside -1 .. count; -1 and count append. A child of another
    // owner is taken out of that one first.
    virtual void InsertChild(int index, TLShape* child);
    virtual void AddChild(TLShape* child) { InsertChild(-1, child); }
    // Takes child out of the children without freeing it; the child is left without owner and no longer
    // reports its bounds here.
    virtual void RemoveChild(TLShape* child);
    // Frees the child at index, then updates the bounds; ignores an index outside the list.
    void DeleteChild(int index);
    void ClearChildren();
    // A child's bounds changed: a child that only grew is united in, anything else recomputes the bounds.
    void ChildBoundsChanged(TLShape* sender);
    virtual void UpdateBounds();
    // The rectangle of the shape itself without its children.
    virtual TRect GetOwnRect() const { return {}; }
    // A new shape of the same class under owner with the same draft and a fresh name; deep clones every
    // child into it.
    virtual TLShape* Clone(TLShape* owner, bool deep);
    // The shape with its subtree as drawing text.
    QString SaveToString();

    // --- Loading ---
    virtual void BeginLoad();
    virtual void EndLoad();
    // Every child's Loaded, then the own EndLoad.
    virtual void Loaded();

    // --- Geometry ---
    virtual void DoMoveBy(int dx, int dy);
    virtual void DoMoveTo(int x, int y);
    void MoveBy(int dx, int dy);
    void MoveTo(int x, int y);
    // Passed to every child; reroute is 1 after a flip or turn of a selection, else 0.
    virtual void PositionChanged(int reroute);
    virtual void MoveSelected(int dx, int dy);
    virtual void DoResize(TPoint origin, TPoint from, TPoint to);
    void Resize(TPoint origin, TPoint from, TPoint to);
    virtual void FlipHorizontal(int axis);
    virtual void FlipVertical(int axis);
    virtual void RotateLeft(int cx, int cy);
    virtual void RotateRight(int cx, int cy);
    void RotateRightAroundCenter();
    virtual void SetBoundsRect(const TRect& rect);
    virtual void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to);
    virtual void ConnectLinkPoints();
    virtual void ConnectLinkPointsInRect(const TRect& rect);
    virtual void IncrementVersion();
    virtual void RestoreVersion();

    // --- Style appliers: each passes the value down the subtree ---
    virtual void ApplyArrowStyle(Cad::TArrowStyle value);
    virtual void ApplyBrushColor(TColor value);
    virtual void ApplyFontName(const QString& value);
    virtual void ApplyPenColor(TColor value);
    virtual void ApplyPenStyle(Cad::TPenStyle value);
    virtual void ApplyPenWidth(int value);
    virtual void ApplyTextColor(TColor value);
    virtual void ApplyTextHeight(int value);

    // --- Painting and selection ---
    // Nothing when invisible; else Paint, then Draw of every child. Shapes change neither the canvas's clip
    // nor its transform for the shapes after them, so the clip rectangle is worked out once per Draw.
    void Draw(QPainter& canvas, bool secondPass);
    // The canvas's clip rectangle in its own coordinates (right and bottom exclusive; the whole device
    // without a clip), kept while a Draw on that canvas is in progress.
    static TRect DrawClipRect(const QPainter& canvas);
    // Whether the pixels of a model rectangle, as the draft converts it, meet the canvas's clip rectangle.
    // While a Draw is in progress, a rectangle that overlaps the model area well inside the clip answers
    // without a conversion.
    static bool MeetsDrawClip(const QPainter& canvas, const ILDraft& draft, const TRect& modelRect);
    virtual void Paint(QPainter& canvas, bool secondPass);
    // What Draw reads behind pointers, in the order the memory can be asked for: first the lists (of
    // children, of nodes, a text's characters), then the objects those lists point to.
    enum class TDrawData { Lists, Items };
    // A hint for the processor to fetch that data of this shape, given by the owner's Draw while the
    // shapes before this one paint; it reads no more than the shape's own fields and changes nothing.
    virtual void PrefetchForDraw(TDrawData data) const;
    virtual void Select();
    void Deselect();
    virtual void SelectInRect(const TRect& rect);
    virtual bool HitTest(int x, int y) const;

    // --- Hit searches (children from the last; invisible subtrees skipped) ---
    virtual TLShape* FindShapeAt(const QMetaObject* shapeClass, int x, int y, bool deep);
    virtual TLShape* FindDrawingShapeAt(int x, int y, bool deep);
    virtual TLShape* FindShapeWithInterfaceAt(const TLInterfaceId& iid, int x, int y);
    TLLinkPoint* FindLinkPointAt(const TLShape* except, int x, int y);
    // Click cycling through stacked shapes.
    virtual TLShape* FindNextShapeAt(int x, int y, TLShape*& selected);

    // --- Collections (the list does not own its items) ---
    void CollectShapesAt(TLShapeList& list, const QMetaObject* shapeClass, int x, int y);
    void CollectShapesOfClass(TLShapeList& list, const QMetaObject* shapeClass, bool clear);
    void CollectShapesOfClasses(TLShapeList& list, const QList<const QMetaObject*>& classes);
    void CollectShapesWithInterface(TLShapeList& list, const TLInterfaceId& iid, bool clear);
    // depth 0: the shape alone; 1: with its direct children; -1: the whole subtree.
    void CollectShapesOfExactClass(TLShapeList& list, const QMetaObject* shapeClass, int depth);

    // --- Other queries ---
    TLShape* FindShape(const QMetaObject* shapeClass, int depth);
    TLShape* FindShapeByName(const QString& name);
    TLShape* FindOwnerOfClass(const QMetaObject* shapeClass);
    int CountSelected(int depth) const;
    // start grown by the bounds of every selected shape of the subtree.
    void GetSelectionRect(const TRect& start, TRect& rect) const;

    TBoundsChangedEvent OnBoundsChanged;

protected:
    // Whether UpdateBounds does nothing but unite the own rectangle with the children's bounds, so an
    // inserted or grown child can be united in without walking every child (reading a layer of thousands
    // of shapes stays linear). Shapes whose UpdateBounds first lays out derived parts answer false.
    virtual bool HasPlainBounds() const { return true; }

    void AfterConstruction() override;
    void BeforeDestruction() override;

    // A change report: the draft's ShapeChanged with this shape.
    void ReportChange();
    // Sets the bounds to rect alone and tells the owner, for shapes whose bounds leave their children out
    // (such shapes also answer HasPlainBounds false, so no child is united in behind their back).
    void SetBoundsWithoutChildren(const TRect& rect);
    // Sets the draft where the constructor could not hand it in (the help shape is its own draft).
    void SetDraft(ILDraft* draft) { m_draft = draft; }
    // Sets the flag only (a layer is never selected).
    void SetSelectedField(bool value) { m_selected = value; }

private:
    // Whether a style applier skips this shape (locked, or with ILFixedShape when fixedMatters).
    bool skipsStyle(bool fixedMatters) const;
    // Visits the children as they were when the walk began. An operation on one child may free another
    // (a link point frees the direct lines it leaves open), which must neither hand out a freed shape nor
    // let the walk skip the child that slides into its place: once the list has changed, a child that
    // left it meanwhile is passed over. The copy shares the list's data until the list changes.
    template <class F> void visitChildren(F&& visit) const {
        const TLShapeList children = m_children;
        for (TLShape* child : children) {
            if (m_children.constData() == children.constData() || m_children.contains(child))
                visit(child);
        }
    }
    void freeChildren();
    // Unites a child's bounds into the children's union and sets the bounds from it and the own rectangle,
    // then tells the owner, as UpdateBounds would.
    void uniteChildBounds(const TRect& childBounds);
    void setBounds(const TRect& bounds);
    void addToChildrenBounds(const TRect& childBounds);
    TRect ownAndChildrenBounds() const;
    bool canUniteChild(const TLShape* child) const;
    void collectHits(int x, int y, TLShapeList& hits);
    // The hit search of FindShapeAt and FindDrawingShapeAt: the shape itself when it matches and is hit
    // (or, deep, a hit in its children first), else a hit in the children, last child first.
    template <class Matches, class FindInChild>
    TLShape* findHitAt(Matches&& matches, FindInChild&& findInChild, int x, int y, bool deep);

    QString m_name;
    QString m_requestedName;
    ILDraft* m_draft = nullptr;
    mutable TLOwned<TLUserData> m_userData;
    TLShapeList m_children;
    TRect m_boundsRect;
    TRect m_previousBounds; // the bounds before the last update, for the owner's quick path
    TRect m_childrenBounds; // the union of the children's bounds (valid when m_hasChildrenBounds)
    bool m_hasChildrenBounds = false;
    bool m_boundsStale = false; // a child was taken out without a recomputation
    bool m_locked = false;
    bool m_visible = true;
    bool m_selected = false;
    bool m_loading = false;
    bool m_nameGiven = false;
    bool m_hasUserData = false; // GetUserData answers the user fields
};
