#include "cad/editing/PaperSize.h"

#include "cad/core/Types.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Units.h"

#include <algorithm>
#include <utility>

TLPaperSize::TLPaperSize(ILDraft* draft, int dpiX, int dpiY) : m_draft(draft), m_dpiX(dpiX), m_dpiY(dpiY) {
    UpdateSize();
}

void TLPaperSize::SetPaperFormat(Cad::TPaperFormat format) {
    if (format == m_paperFormat)
        return;
    if (format == Cad::User) {
        // A sheet that becomes User keeps its current size.
        m_userHeight = m_height;
        m_userWidth = m_width;
    }
    m_paperFormat = format;
    UpdateSize();
    DoChange();
}

void TLPaperSize::SetOrientation(Cad::TPrinterOrientation orientation) {
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    UpdateSize();
    DoChange();
}

void TLPaperSize::SetHeight(int millimetres) {
    if (m_paperFormat != Cad::User)
        return;
    m_userHeight = millimetres;
    UpdateSize();
    DoChange();
}

void TLPaperSize::SetWidth(int millimetres) {
    if (m_paperFormat != Cad::User)
        return;
    m_userWidth = millimetres;
    UpdateSize();
    DoChange();
}

void TLPaperSize::UpdateSize() {
    if (m_paperFormat == Cad::User) {
        m_width = std::max(m_userWidth, m_userHeight);
        m_height = std::min(m_userWidth, m_userHeight);
    } else {
        QSize sides; // short side, long side
        GetPaperFormatSize(m_paperFormat, sides);
        m_width = sides.width();
        m_height = sides.height();
    }
    // Both rules above give the landscape order first only for User; the formats come portrait.
    if (m_paperFormat == Cad::User ? m_orientation == Cad::poPortrait : m_orientation == Cad::poLandscape)
        std::swap(m_width, m_height);
    m_pixelWidth = MillimetresToPixels(m_width, m_dpiX);
    m_pixelHeight = MillimetresToPixels(m_height, m_dpiY);
}

QPageLayout TLPaperSize::PageLayout() const {
    // A page size is given short side first; a standard format found within a millimetre keeps its name, so
    // a printer is asked for the paper it knows.
    const QSizeF sides(std::min(m_width, m_height), std::max(m_width, m_height));
    const QPageSize size(sides, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const QPageLayout::Orientation orientation =
        m_orientation == Cad::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

void TLPaperSize::DoChange() {
    if (OnChange)
        OnChange(this);
}

void TLPaperSize::WriteCustomProperties(TLCadWriter& writer) {
    TLBase::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("PaperFormat"));
    writer.WriteIdent(PaperFormatToStr(m_paperFormat));
    writer.WritePropName(QStringLiteral("Orientation"));
    writer.WriteIdent(PrinterOrientationToStr(m_orientation));
    writer.WritePropName(QStringLiteral("Height"));
    writer.WriteInteger(m_height);
    writer.WritePropName(QStringLiteral("Width"));
    writer.WriteInteger(m_width);
}
