#pragma once

// The root of shapes outside a drawing (undo snapshots, library previews, wizards, editor previews): a
// shape without owner and name that is its own ILDraft. It converts at the screen's resolution with a
// scale of its own, reports run mode 3 and ignores every report. Shapes whose root is a help shape keep
// the names they are given, unrecorded by the name provider.

#include "cad/core/ILDraft.h"
#include "cad/core/Shape.h"

class TLHelpShape : public TLShape, public ILDraft {
    Q_OBJECT
public:
    // Create: no owner, no name, itself as draft, Scale 1.0, the screen's resolution.
    TLHelpShape();

    // The zoom factor of the conversions; set directly to draw larger or smaller.
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }

    // --- ILDraft ---
    TPoint ScreenToModelSnapped(TPoint point) const override { return point; }
    int LengthToPixelsX(int length) const override;
    int LengthToPixelsY(int length) const override;
    int ModelToScreenX(int value) const override { return LengthToPixelsX(value); }
    int ModelToScreenY(int value) const override { return LengthToPixelsY(value); }
    TRect ModelToScreenRect(const TRect& rect) const override;
    TPoint ModelToScreenPoint(TPoint point) const override;
    int PixelsToLengthX(int pixels) const override;
    int PixelsToLengthY(int pixels) const override;
    int ScreenToModelX(int value) const override { return PixelsToLengthX(value); }
    int ScreenToModelY(int value) const override { return PixelsToLengthY(value); }
    TRect ScreenToModelRect(const TRect& rect) const override;
    int GetPaperWidth() const override { return 0; }
    int GetPaperHeight() const override { return 0; }
    int GetDPIX() const override { return m_dpiX; }
    int GetDPIY() const override { return m_dpiY; }
    int IsRunning() const override { return ILDraft::HelpShape; }
    void ShowStatusText(const QString&) override {}
    void ShapeChanged(TLBase*) override {}
    void ShapeLoaded(TLShape*) override {}

private:
    int m_dpiX = 96;
    int m_dpiY = 96;
    double m_scale = 1.0;
};
