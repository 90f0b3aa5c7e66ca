/*
 * Connects a simulated circuit to an input/output unit through the hardware manager. The block
 * owns the unit and two arrays of channel states: each step it reads the inputs and writes the
 * outputs, while its channel parts touch only the arrays. An input part shows what the block read;
 * an output part, operated by its partner, stores its state for the block's next write. Parts find
 * their block and channel number at reset, so a part number changed during a run has no effect on
 * the channel until the next one. Indicators are coloured for the run and put back at its end.
 */
#include "model/electric/IOBlock.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/routines/Units.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/hardware/HardwareManager.h"

#include <functional>

namespace {

// The indicator colours.
constexpr TColor clGreen{0x008000u};
// Red lies in the lowest byte of a TColor, so this value is red and not blue.
constexpr TColor clRed{0x0000FFu};
// The gap between a channel and its link label.
constexpr int LabelGap = 2 * kMillimetre;

// The first shape below owner, in tree order (an owner before its children), that matches.
TLShape* firstBelow(const TLShape* owner, const std::function<bool(const TLShape*)>& matches) {
    // Depth first: a child is tested, then everything below it, before its next sibling. Null when
    // nothing matches.
    for (TLShape* child : owner->GetChildren()) {
        if (matches(child))
            return child;
        if (TLShape* below = firstBelow(child, matches))
            return below;
    }
    return nullptr;
}

template <class T> T* firstBelowOfClass(const TLShape* owner) {
    return static_cast<T*>(
        firstBelow(owner, [](const TLShape* shape) { return qobject_cast<const T*>(shape) != nullptr; }));
}

// The nearest owner of shape that is an I/O block; empty when none.
TLIOBlock* owningBlock(const TLShape* shape) {
    // Starts at the owner, so a block passed in does not find itself.
    for (TLShape* owner = shape->GetOwner(); owner; owner = owner->GetOwner()) {
        if (auto* block = qobject_cast<TLIOBlock*>(owner))
            return block;
    }
    return nullptr;
}

// Guards every index into the channel arrays; -1, the mark for no channel, fails here as well.
bool isChannelNumber(int channel) {
    return channel >= 0 && channel < TLIOBlock::ChannelCount;
}

// The whole text as a decimal number (a sign allowed); -1 when it is none.
int numberOrMinusOne(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

// --- TLIOBlock ---

bool TLIOBlock::GetInput(int channel) const {
    return isChannelNumber(channel) && m_inputs[channel];
}

void TLIOBlock::SetOutput(int channel, bool value) {
    if (isChannelNumber(channel))
        m_outputs[channel] = value;
}

TLIOBlockPart* TLIOBlock::FindChannel(bool isInput, int channel) const {
    return static_cast<TLIOBlockPart*>(firstBelow(this, [&](const TLShape* shape) {
        const auto* part = qobject_cast<const TLIOBlockPart*>(shape);
        // The direction is taken from the part itself, not from its letter.
        if (!part || part->IsInputChannel() != isInput)
            return false;
        const QString number = part->GetPartNumber();
        // Needs a capital letter and at least one more character. The rest is compared as a
        // number, so I03 is found for channel 3.
        return number.size() >= 2 &&
               (number.front() == QLatin1Char('I') || number.front() == QLatin1Char('O')) &&
               numberOrMinusOne(number.mid(1)) == channel;
    }));
}

void TLIOBlock::BeginSimulation() {
    TLElectricalElement::BeginSimulation();
    // The colour must be saved before ResetSimulation paints the indicator, or EndSimulation would
    // restore a run colour.
    m_indicator = firstBelowOfClass<TLDisplayRect>(this);
    if (m_indicator)
        m_savedIndicatorColor = m_indicator->GetBrushColor();
}

void TLIOBlock::ResetSimulation() {
    TLElectricalElement::ResetSimulation();
    m_opened = false;
    // Cleared before opening, so that a unit that cannot be opened reads as all inputs off.
    m_inputs.fill(false);
    m_outputs.fill(false);
    if (HardwareManager && !m_driverName.isEmpty() && !m_deviceName.isEmpty()) {
        m_opened = HardwareManager->OpenUnit(m_driverName, m_deviceName, m_unitIndex, m_driverIndex);
        if (m_opened) {
            HardwareManager->ReadInputs(m_driverIndex, m_unitIndex, m_inputs);
            // Writes the cleared array at once, so the unit does not keep outputs from before the
            // run.
            HardwareManager->WriteOutputs(m_driverIndex, m_unitIndex, m_outputs);
        }
    }
    showIndicator(m_opened ? clGreen : clRed);
}

// Inputs are read before outputs are written. An output set after this call reaches the unit in
// the next step.
void TLIOBlock::Simulate() {
    if (!m_opened || !HardwareManager)
        return;
    HardwareManager->ReadInputs(m_driverIndex, m_unitIndex, m_inputs);
    HardwareManager->WriteOutputs(m_driverIndex, m_unitIndex, m_outputs);
}

void TLIOBlock::StopSimulation() {
    TLElectricalElement::StopSimulation();
    // Closed once: a second stop finds the unit closed already.
    if (m_opened && HardwareManager)
        HardwareManager->CloseUnit(m_driverIndex, m_unitIndex);
    // From here Simulate does nothing until a reset opens the unit again.
    m_opened = false;
}

void TLIOBlock::EndSimulation() {
    TLElectricalElement::EndSimulation();
    showIndicator(m_savedIndicatorColor);
}

void TLIOBlock::showIndicator(TColor color) {
    if (m_indicator)
        m_indicator->SetBrushColor(color);
}

// --- TLIOBlockPart ---

TLZelElement* TLIOBlockPart::GetRegisteredElement() const {
    // Only the first partner counts as the element the channel serves.
    const QList<TLZelElement*> partners = GetPartners();
    return partners.isEmpty() ? nullptr : partners.front();
}

TLRegPartNumberText* TLIOBlockPart::GetLinkLabel() const {
    return firstBelowOfClass<TLRegPartNumberText>(this);
}

bool TLIOBlockPart::GetBoolValue() const {
    return false;
}

int TLIOBlockPart::GetIntegerValue() const {
    return 0;
}

void TLIOBlockPart::GetVariableName(QString&) const {}

void TLIOBlockPart::SetBoolValue(bool) {}

void TLIOBlockPart::SetIntegerValue(int) {}

void TLIOBlockPart::PlaceLinkLabel(TLRegPartNumberText&) {}

// The text is set before placing, because an input's label is placed by its own width. Without a
// label nothing happens.
void TLIOBlockPart::SetLinkLabel(const QString& text) {
    if (TLRegPartNumberText* label = GetLinkLabel()) {
        label->SetText(text);
        PlaceLinkLabel(*label);
    }
}

QString TLIOBlockPart::GetPreName() const {
    if (const TLIOBlock* block = owningBlock(this))
        return block->GetPartNumber();
    return {};
}

QString TLIOBlockPart::GetVarName() const {
    QString text;
    GetVariableName(text);
    return text;
}

// Accepts a bare number or one after I, O, i or o: I5 and 5 both give 5, while X5 gives -1.
// Numbers outside the block's channel range give -1 too.
int TLIOBlockPart::channelOfPartNumber() const {
    const QString number = GetPartNumber();
    const bool lettered =
        !number.isEmpty() && QStringLiteral("IOio").contains(number.front(), Qt::CaseSensitive);
    const int channel = numberOrMinusOne(lettered ? number.mid(1) : number);
    return isChannelNumber(channel) ? channel : -1;
}

void TLIOBlockPart::ResetSimulation() {
    TLElectricalElement::ResetSimulation();
    m_block = owningBlock(this);
    m_channel = channelOfPartNumber();
    // The exact class is asked for, so a shape derived from TLRectangle is not taken for the
    // indicator.
    m_indicator = static_cast<TLRectangle*>(firstBelow(
        this, [](const TLShape* shape) { return shape->metaObject() == &TLRectangle::staticMetaObject; }));
}

void TLIOBlockPart::EndSimulation() {
    TLElectricalElement::EndSimulation();
    if (m_indicator) {
        m_indicator->SetBrushColor(clNone);
        m_indicator->SetBrushStyle(Cad::bsClear);
    }
}

void TLIOBlockPart::ShowIndicator(bool on) {
    if (!m_indicator)
        return;
    // The colour is set only when switching on; switching off just clears the fill.
    if (on)
        m_indicator->SetBrushColor(clGreen);
    m_indicator->SetBrushStyle(on ? Cad::bsSolid : Cad::bsClear);
}

void TLIOBlockPart::Attach(TLBaseShape* partner) {
    TLElectricalElement::Attach(partner);
    // Must follow the base call, since the label is read from the partner list.
    refreshLinkLabel();
}

void TLIOBlockPart::DetachFrom(TLBaseShape* partner) {
    TLElectricalElement::DetachFrom(partner);
    SetLinkLabel(QString());
}

void TLIOBlockPart::Detach() {
    TLElectricalElement::Detach();
    SetLinkLabel(QString());
}

void TLIOBlockPart::EndLoad() {
    TLElectricalElement::EndLoad();
    SetLinkLabel(QString());
}

void TLIOBlockPart::refreshLinkLabel() {
    TLZelElement* element = GetRegisteredElement();
    // Each direction accepts only its own interface, so an input channel linked to a mere output
    // element gets an empty label. Both results are cast to the common base to give the choice one
    // type; a failed cast stays null.
    const IIOElement* served = IsInputChannel()
                                   ? static_cast<const IIOElement*>(dynamic_cast<IIOInputElement*>(element))
                                   : static_cast<const IIOElement*>(dynamic_cast<IIOOutputElement*>(element));
    SetLinkLabel(served ? served->GetPartNumber() : QString());
}

void TLIOBlockPart::WriteCustomProperties(TLCadWriter& writer) {
    TLElectricalElement::WriteCustomProperties(writer);
    // Without a partner the property is left out altogether.
    if (TLZelElement* element = GetRegisteredElement()) {
        writer.WritePropName(QStringLiteral("#RegisteredElement"));
        writer.WriteReference(element);
    }
}

// --- TLIOInBlockPart ---

bool TLIOInBlockPart::GetBoolValue() const {
    // GetBound is asked first because the block is dereferenced right after; an unbound channel
    // reads as off.
    return GetBound() && GetBlock()->GetInput(GetChannel());
}

int TLIOInBlockPart::GetIntegerValue() const {
    return GetBoolValue() ? 1 : 0;
}

void TLIOInBlockPart::GetVariableName(QString& text) const {
    // Part I3 in block B1 gives B1I3; outside any block the name is just I3.
    text = GetPreName() + GetPartNumber();
}

void TLIOInBlockPart::ResetSimulation() {
    TLIOBlockPart::ResetSimulation();
    // Matches the cleared fill the indicator should have at the start, so the first input that is
    // on counts as a change.
    m_lastShown = false;
}

void TLIOInBlockPart::Simulate() {
    TLIOBlockPart::Simulate();
    const bool value = GetBoolValue();
    // Repaints only on a change, which spares the drawing work in the many steps where the input
    // stays the same.
    if (!GetIndicator() || value == m_lastShown)
        return;
    m_lastShown = value;
    ShowIndicator(value);
}

void TLIOInBlockPart::PlaceLinkLabel(TLRegPartNumberText& label) {
    // The label ends 2 mm before the channel: with the channel's left edge at 50 mm and a label 8
    // mm wide, it starts at 40 mm. It must be placed again whenever its width changes.
    if (const TLShape* owner = label.GetOwner())
        label.SetLeft(owner->GetLeft() - label.GetWidth() - LabelGap);
}

// --- TLIOOutBlockPart ---

void TLIOOutBlockPart::GetVariableName(QString& text) const {
    text = GetPreName() + GetPartNumber();
}

void TLIOOutBlockPart::SetBoolValue(bool value) {
    // An unbound channel returns before m_state is set, so the value is not remembered as sent.
    if (!GetBound() || value == m_state)
        return;
    // Only changes the block's array; the unit gets the value when the block next writes its
    // outputs.
    GetBlock()->SetOutput(GetChannel(), value);
    m_state = value;
    ShowIndicator(value);
}

void TLIOOutBlockPart::Operate(TLBase* sender, bool value) {
    TLIOBlockPart::Operate(sender, value);
    // The operated state of the partner becomes the output state, whoever the sender is.
    SetBoolValue(value);
}

void TLIOOutBlockPart::ResetSimulation() {
    TLIOBlockPart::ResetSimulation();
    // The block starts every run with all outputs off; a state left on from the last run would keep the
    // next "on" from reaching the unit.
    m_state = false;
}

void TLIOOutBlockPart::PlaceLinkLabel(TLRegPartNumberText& label) {
    // Starts 2 mm after the channel's right edge, so unlike on the input side the label's width
    // plays no part.
    if (const TLShape* owner = label.GetOwner())
        label.SetLeft(owner->GetRight() + LabelGap);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareIOBlockProperties() {
    // Only the two names are declared here, driver before device; the order of the entries is the
    // order in the drawing text.
    TLDeclaredProperties::Declare<TLIOBlock>({
        {"DriverName", &TLIOBlock::GetDriverName, &TLIOBlock::SetDriverName, QString()},
        {"DeviceName", &TLIOBlock::GetDeviceName, &TLIOBlock::SetDeviceName, QString()},
    });
}
