#pragma once

// The drawing surface as a shape sees it: conversions between model units (nanometres) and pixels, the
// paper size, the resolution, the run mode, the status text, and the reports that a shape changed or
// finished loading. The draft implements it, and so does the help shape, the root of shapes outside a
// drawing. Every shape holds one, handed down from its owner. An interface never owns its object.

#include "cad/core/Types.h"

#include <QString>

class TLBase;
class TLShape;

class ILDraft {
public:
    // The run mode of IsRunning: shapes leave out their editing aids for any value but Editing.
    static constexpr int Editing = 0;
    static constexpr int Simulating = 1;
    static constexpr int HelpShape = 3;

    // A pixel point as a model point, snapped where the surface snaps.
    virtual TPoint ScreenToModelSnapped(TPoint point) const = 0;
    // A model length as a pixel count at the current zoom and resolution.
    virtual int LengthToPixelsX(int length) const = 0;
    virtual int LengthToPixelsY(int length) const = 0;
    // A model position as client pixels, scrolling and zoom applied.
    virtual int ModelToScreenX(int value) const = 0;
    virtual int ModelToScreenY(int value) const = 0;
    virtual TRect ModelToScreenRect(const TRect& rect) const = 0;
    virtual TPoint ModelToScreenPoint(TPoint point) const = 0;
    // A pixel count as a model length.
    virtual int PixelsToLengthX(int pixels) const = 0;
    virtual int PixelsToLengthY(int pixels) const = 0;
    // Client pixels as a model position.
    virtual int ScreenToModelX(int value) const = 0;
    virtual int ScreenToModelY(int value) const = 0;
    virtual TRect ScreenToModelRect(const TRect& rect) const = 0;
    // The paper's width and height in mm.
    virtual int GetPaperWidth() const = 0;
    virtual int GetPaperHeight() const = 0;
    // The resolutions used to measure text.
    virtual int GetDPIX() const = 0;
    virtual int GetDPIY() const = 0;
    // The run mode: Editing, Simulating or HelpShape.
    virtual int IsRunning() const = 0;
    virtual void ShowStatusText(const QString& text) = 0;
    // Something changed (a shape or a shape's user data); the surface marks the document changed.
    virtual void ShapeChanged(TLBase* object) = 0;
    // A shape finished loading.
    virtual void ShapeLoaded(TLShape* shape) = 0;
    // A shape's bounds moved away from oldBounds (a move is not a change report: the surface only learns
    // where it must paint again).
    virtual void ShapeBoundsChanged(TLShape* /*shape*/, const TRect& /*oldBounds*/) {}
    // True while the surface is being destroyed with all its shapes.
    virtual bool IsClosing() const { return false; }

protected:
    virtual ~ILDraft() = default;
};
