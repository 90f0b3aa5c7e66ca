#pragma once

// A fake drawing surface for shape tests: it converts one model unit to one pixel, records the change and
// load reports it receives, and reports the run mode it is given. Beside it, TLTestBox: a plain shape
// whose own rectangle a test sets, for bounds, queries and hit tests.

#include "cad/core/ILDraft.h"
#include "cad/core/Shape.h"

#include <QList>

class FakeDraft : public ILDraft {
public:
    TPoint ScreenToModelSnapped(TPoint point) const override { return point; }
    int LengthToPixelsX(int length) const override { return length; }
    int LengthToPixelsY(int length) const override { return length; }
    int ModelToScreenX(int value) const override { return value; }
    int ModelToScreenY(int value) const override { return value; }
    TRect ModelToScreenRect(const TRect& rect) const override { return rect; }
    TPoint ModelToScreenPoint(TPoint point) const override { return point; }
    int PixelsToLengthX(int pixels) const override { return pixels; }
    int PixelsToLengthY(int pixels) const override { return pixels; }
    int ScreenToModelX(int value) const override { return value; }
    int ScreenToModelY(int value) const override { return value; }
    TRect ScreenToModelRect(const TRect& rect) const override { return rect; }
    int GetPaperWidth() const override { return 297; }
    int GetPaperHeight() const override { return 210; }
    int GetDPIX() const override { return 96; }
    int GetDPIY() const override { return 96; }
    int IsRunning() const override { return runMode; }
    void ShowStatusText(const QString& text) override { statusText = text; }
    void ShapeChanged(TLBase* object) override { changed.append(object); }
    void ShapeLoaded(TLShape* shape) override { loaded.append(shape); }

    // How often object was reported changed.
    int ChangeCount(const TLBase* object) const { return static_cast<int>(changed.count(object)); }
    void ClearReports() {
        changed.clear();
        loaded.clear();
    }

    int runMode = ILDraft::Editing;
    QString statusText;
    QList<const TLBase*> changed;
    QList<TLShape*> loaded;
};

// A shape whose own rectangle is set by the test.
class TLTestBox : public TLShape {
    Q_OBJECT
public:
    TLTestBox(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

    // Creates a box under owner with the given own rectangle.
    static TLTestBox* CreateAt(TLShape* owner, ILDraft* draft, const TRect& rect);

    TRect GetOwnRect() const override { return m_ownRect; }
    // Sets the own rectangle and updates the bounds.
    void SetOwnRect(const TRect& rect);

private:
    TRect m_ownRect;
};

class TLDrawingShape;
// The positions of a drawing shape's nodes, in node order.
QList<TPoint> NodePoints(const TLDrawingShape& shape);
