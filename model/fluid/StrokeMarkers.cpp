#include "model/fluid/StrokeMarkers.h"

#include "cad/core/Types.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Text.h"

#include <algorithm>

namespace {
constexpr int Millimetre = 1000000;
} // namespace

void TLBaseMarker::SetPosition(double value) {
    m_position = std::clamp(value, 0.0, 100.0);
}

TLText* TLBaseMarker::GetLabel() const {
    TLShapeList texts;
    const_cast<TLBaseMarker*>(this)->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
    return texts.isEmpty() ? nullptr : static_cast<TLText*>(texts.first());
}

void TLBaseMarker::SetLabelFramed(bool value) {
    if (TLText* label = GetLabel())
        label->SetFramed(value);
}

void TLBaseMarker::TrackStroke(double stroke) {
    if (!IsAttached())
        return;
    using namespace Elements;
    const bool forward = m_markerType != mtBackward && m_last <= m_position && m_position <= stroke;
    const bool backward = m_markerType != mtForward && stroke <= m_position && m_position <= m_last;
    m_hit = forward || backward;
    for (TLZelElement* partner : GetPartners())
        partner->Operate(this, m_hit);
    m_last = stroke;
}

void TLBaseMarker::DetachFrom(TLBaseShape* partner) {
    TLZelElement::DetachFrom(partner);
    showUnlinked();
}

void TLBaseMarker::Detach() {
    TLZelElement::Detach();
    showUnlinked();
}

void TLBaseMarker::showUnlinked() {
    if (GetLoading() || IsDestroying())
        return;
    if (TLText* label = GetLabel())
        label->SetText(QString::fromLatin1(UnlinkedLabel));
}

void TLBaseMarker::EndSimulation() {
    TLZelElement::EndSimulation();
    m_last = 0;
    m_hit = false;
}

void TLBaseMarker::WriteProperties(TLCadWriter& writer) {
    TLZelElement::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("Position"));
    writer.WriteFloat(m_position);
    writer.WritePropName(QStringLiteral("MarkerType"));
    writer.WriteIdent(MarkerTypeToStr(m_markerType));
}

void TLControlElementMarker::PlaceOnStroke(Cad::TMoveDirection, TPoint point, int stroke) {
    UpdatePosition();
    const auto along = static_cast<int>(roundHalfEven(stroke * GetPosition() / 100.0));
    MoveTo(point.x + along - 4 * Millimetre, point.y - 6 * Millimetre);
}
