/*
 * Ties a port's label, link point and role together. InsertChild hooks a link point's OnCanLink to
 * CanLink, which compares the media of the two ports, and RemoveChild unhooks it; both report a
 * wiring change. The label serves as storage for ConnectionText, and EndLoad derives a missing
 * role from it.
 */
#include "model/elements/BaseConnector.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/links/WiringChanges.h"
#include "cad/shapes/Text.h"

namespace {

// Coordinates count 1,000,000 units to the millimetre, the scale LabelTextHeight uses too.
constexpr int HalfMillimetre = 500000;

// The role that a label names, compared exactly; ciUndefined for any other text.
Elements::TLConnectIdent connectIdentOfLabel(const QString& label) {
    static const struct {
        QLatin1StringView label;
        Elements::TLConnectIdent ident;
    } roles[] = {{QLatin1StringView("A"), Elements::ciA},
                 {QLatin1StringView("B"), Elements::ciB},
                 {QLatin1StringView("P"), Elements::ciP},
                 {QLatin1StringView("T"), Elements::ciT},
                 {QLatin1StringView("X"), Elements::ciX}};
    for (const auto& role : roles) {
        if (label == role.label)
            return role.ident;
    }
    return Elements::ciUndefined;
}

} // namespace

// --- Published properties ---

QString TLBaseConnector::GetConnectionText() const {
    const TLText* label = FirstTextChild();
    return label ? label->GetText() : QString();
}

void TLBaseConnector::SetConnectionText(const QString& value) {
    // An empty value clears an existing label but creates none. While loading no label is created
    // either, so a ConnectionText read ahead of the label child cannot lead to a second label.
    if (TLText* label = FirstTextChild())
        label->SetText(value);
    else if (!GetLoading() && !value.isEmpty())
        createLabel(value);
}

void TLBaseConnector::createLabel(const QString& text) {
    TLText* label = TLText::CreateAt(this, GetDraft(), 0, 0);
    // Text and height are set before the label is measured, since its position depends on its
    // final size; 0, 0 is only a temporary place.
    label->SetText(text);
    label->SetTextHeight(LabelTextHeight);
    const TPoint position = labelPosition(label->GetWidth(), label->GetHeight());
    label->MoveTo(position.x, position.y);
}

TPoint TLBaseConnector::labelPosition(int labelWidth, int labelHeight) const {
    const TLLinkPoint* point = GetLinkPoint();
    if (!point)
        return {GetLeft(), GetTop()};
    const int left = point->GetLeft();
    const int top = point->GetTop();
    // For ldTop, a point at 10 mm, 5 mm and a label 2 mm wide give 7.5 mm, 4.5 mm: left of the
    // point by the label's width plus half a millimetre, and half a millimetre up. For ldRight the
    // label's right edge meets the point's left edge.
    switch (point->GetLinkDirection()) {
    case Cad::ldLeft:
        return {left, top};
    case Cad::ldTop:
        return {left - labelWidth - HalfMillimetre, top - HalfMillimetre};
    case Cad::ldRight:
        return {left - labelWidth, top};
    case Cad::ldBottom:
        return {left - labelWidth - HalfMillimetre, top - labelHeight + HalfMillimetre};
    }
    return {left, top};
}

// --- Link point and line ---

TLLinkPoint* TLBaseConnector::GetLinkPoint() const {
    for (TLShape* child : GetChildren()) {
        if (TLLinkPoint* point = child->AsLinkPoint())
            return point;
    }
    return nullptr;
}

TLLinkLine* TLBaseConnector::GetConnectedLine() const {
    const TLLinkPoint* point = GetLinkPoint();
    // GetLinkLine answers through its two arguments; the preset null is the result when there is
    // no link point.
    TLLinkLine* line = nullptr;
    bool isStart = false;
    if (point)
        point->GetLinkLine(line, isStart);
    return line;
}

bool TLBaseConnector::CanLink(const TLLinkPoint* point, const TLLinkPoint* other) const {
    if (other == point || point->IsAttached())
        return false;
    const TLBaseConnector* otherConnector = GetLinkPointConnector(other);
    return !otherConnector || otherConnector->GetElementType() == GetElementType();
}

void TLBaseConnector::BeginStep() {}

// --- Shape protocol ---

void TLBaseConnector::EndLoad() {
    TLTypedZelElement::EndLoad();
    // Waits until the inherited loading has ended, so that the label's text can be read. A role
    // that is already set takes precedence over the label.
    if (m_connectIdent == Elements::ciUndefined)
        m_connectIdent = connectIdentOfLabel(GetConnectionText());
}

void TLBaseConnector::InsertChild(int index, TLShape* child) {
    TLTypedZelElement::InsertChild(index, child);
    // The owner check makes sure the inherited call really took the child before the hook is set.
    // The hook captures this connector, so it must not outlast the point's time as its child.
    TLLinkPoint* point = child && child->GetOwner() == this ? child->AsLinkPoint() : nullptr;
    if (!point)
        return;
    point->OnCanLink = [this](TLLinkPoint* sender, TLLinkPoint* other) { return CanLink(sender, other); };
    NoteWiringChange();
}

void TLBaseConnector::RemoveChild(TLShape* child) {
    // Has to be asked before the inherited call, after which the child is no longer found. A shape
    // that was no child here keeps its hook.
    const bool wasChild = child && IndexOfChild(child) >= 0;
    TLTypedZelElement::RemoveChild(child);
    if (TLLinkPoint* point = wasChild ? child->AsLinkPoint() : nullptr) {
        point->OnCanLink = nullptr;
        NoteWiringChange();
    }
}

void TLBaseConnector::WriteCustomProperties(TLCadWriter& writer) {
    TLTypedZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("ConnectionText"));
    writer.WriteString(GetConnectionText());
    writer.WritePropName(QStringLiteral("ConnectIdent"));
    writer.WriteIdent(ConnectIdentToStr(m_connectIdent));
}

// --- Helper routines ---

TLBaseConnector* GetLinkPointConnector(const TLLinkPoint* linkPoint) {
    return linkPoint ? qobject_cast<TLBaseConnector*>(linkPoint->GetOwner()) : nullptr;
}

Cad::TElementType GetLinkPointElementType(const TLLinkPoint* linkPoint) {
    const TLBaseConnector* connector = GetLinkPointConnector(linkPoint);
    return connector ? connector->GetElementType() : Cad::etNone;
}
