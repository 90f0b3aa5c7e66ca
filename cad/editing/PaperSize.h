#pragma once

// TLPaperSize: the sheet of a draft: a paper format, an orientation and the resulting size in millimetres
// and in pixels at zoom 1. It tells its draft when it changes (the change callback). It is written inside
// the draft as an object block without a name ("object TLPaperSize").
//
// A User sheet keeps the two sides as they were last set and shows them ordered by the orientation
// (landscape: the larger side is the width). Reading a stored sheet sets Height and then Width; because the
// sides are kept as set, the stored size comes back exactly, whatever the previous size was.

#include "cad/core/Base.h"
#include "cad/routines/Enumerations.h"

#include <QPageLayout>
#include <QSize>
#include <cstdint>
#include <functional>

class ILDraft;

class TLPaperSize : public TLBase {
    Q_OBJECT
    Q_PROPERTY(Cad::TPaperFormat PaperFormat READ GetPaperFormat WRITE SetPaperFormat)
    Q_PROPERTY(Cad::TPrinterOrientation Orientation READ GetOrientation WRITE SetOrientation)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
public:
    using TChangeEvent = std::function<void(TLPaperSize* sender)>;

    // Create(ADraft, ADPIX, ADPIY): A4, poLandscape, sizes computed. The draft is not owned.
    TLPaperSize(ILDraft* draft, int dpiX, int dpiY);

    Cad::TPaperFormat GetPaperFormat() const { return m_paperFormat; }
    Cad::TPrinterOrientation GetOrientation() const { return m_orientation; }
    // Whole millimetres.
    int GetHeight() const { return m_height; }
    int GetWidth() const { return m_width; }
    // Nothing when unchanged; otherwise the sizes are updated and the change callback runs.
    void SetPaperFormat(Cad::TPaperFormat format);
    void SetOrientation(Cad::TPrinterOrientation orientation);
    // Only for a User sheet (ignored otherwise): the side is set, the sizes updated, the callback runs.
    void SetHeight(int millimetres);
    void SetWidth(int millimetres);

    // The size in pixels at zoom 1: round(mm / 25.4 x resolution), in 64 bits.
    int64_t GetPixelWidth() const { return m_pixelWidth; }
    int64_t GetPixelHeight() const { return m_pixelHeight; }
    ILDraft* GetDraft() const { return m_draft; }
    // The page this sheet prints on: its size and orientation, without margins (the sheet's frame keeps
    // its own distance from the paper's edge).
    QPageLayout PageLayout() const;

    // "PaperFormat", "Orientation", "Height", "Width".
    void WriteCustomProperties(TLCadWriter& writer) override;

    // The change callback: the draft's PaperSizeChanged.
    TChangeEvent OnChange;

protected:
    // Recomputes Height and Width from the format and orientation, then the pixel sizes.
    void UpdateSize();
    // Runs the change callback when set.
    void DoChange();

private:
    ILDraft* m_draft;
    int m_dpiX;
    int m_dpiY;
    Cad::TPaperFormat m_paperFormat = Cad::A4;
    Cad::TPrinterOrientation m_orientation = Cad::poLandscape;
    int m_height = 0;
    int m_width = 0;
    // The sides of a User sheet as last set.
    int m_userHeight = 0;
    int m_userWidth = 0;
    int64_t m_pixelWidth = 0;
    int64_t m_pixelHeight = 0;
};
