/*
 * Builds library entries by creating a real part, setting it up and keeping only its saved text.
 * Every single entry ends in the entry template; the two actuator functions reach it through
 * actuator, which adds the settings they share. Each layer applies its defaults first and calls
 * make afterwards, so the more specific caller has the last word.
 */
#include "tests/support/ui/ValveFixtureParts.h"

#include "cad/routines/Units.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelHelpShape.h"
#include "model/electric/MagneticControlElement.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

namespace ValveFixtureParts {

namespace {

// Writes the shape that make creates in a scratch root as an entry of partType.
template <class T, class Make>
TFixtureEntry entry(const QString& partType, const QString& identification, Make make) {
    // The root lives only for this call; the result carries strings and no pointer to the part.
    const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
    T* part = TLBase::Create<T>(root.get(), root.get(), QString());
    // A default size that make may replace, as Position does.
    part->SetBoundsRect({0, 0, PositionSize, 8 * kMillimetre});
    part->SetIdentification(identification);
    // Must come before SaveToString, as the text holds only what has been set by then.
    make(part, root.get());
    return {partType, identification, part->SaveToString()};
}

// Sets what "VO" parts have in common and then calls make. For mdRight the part lies left of the
// valve, so its reference point is at its right edge, x = PositionSize; for any other direction it
// is at x = 0.
template <class T>
TFixtureEntry actuator(const QString& identification, Cad::TMoveDirection direction,
                       Elements::TControlType controlType,
                       const std::function<void(T*, TLZelHelpShape*)>& make) {
    return entry<T>(QStringLiteral("VO"), identification, [&](T* part, TLZelHelpShape* root) {
        part->SetMoveDirection(direction);
        part->SetControlType(controlType);
        part->SetControlElementType(Elements::ceFluid);
        // The reference point lies on the side that touches the valve.
        part->SetReferenceX(direction == Cad::mdRight ? PositionSize : 0);
        part->SetReferenceY(0);
        make(part, root);
    });
}

} // namespace

TFixtureEntry Position(const QString& identification, int ports, Elements::TFluidElementType fluidType,
                       const QString& paths) {
    return entry<TLValvePart>(QStringLiteral("VP"), identification, [&](TLValvePart* part, TLZelHelpShape*) {
        // Replaces entry's lower default height, so that the position is square.
        part->SetBoundsRect({0, 0, PositionSize, PositionSize});
        part->SetPortCount(ports);
        part->SetFluidElementType(fluidType);
        part->AddInternalConnections(paths);
    });
}

TFixtureEntry SpringActuator(const QString& identification, Cad::TMoveDirection direction,
                             Elements::TFluidElementType elementType) {
    return actuator<TLSpringControlElement>(identification, direction, Elements::ctMechanic,
                                            [elementType](TLSpringControlElement* part, TLZelHelpShape*) {
                                                // Runs after actuator has set ceFluid, so
                                                // elementType wins; with the default argument the
                                                // value stays the same.
                                                part->SetControlElementType(elementType);
                                            });
}

TFixtureEntry SolenoidActuator(const QString& identification, Cad::TMoveDirection direction) {
    return actuator<TLMagneticControlElement>(
        identification, direction, Elements::ctMagnetic,
        [](TLMagneticControlElement* part, TLZelHelpShape* root) {
            // This is the one make that needs root too: the text is created from both the part and
            // the root.
            TLText::CreateAt(part, root, 0, 0)->SetText(QStringLiteral("Y"));
        });
}

// The sum is a new list, so the shared standard entries stay unchanged. extra comes last in
// library order, which matters where the last match wins.
QList<TFixtureEntry> WithStandardEntries(const QList<TFixtureEntry>& extra) {
    return TFixtureSystemLibrary::Entries() + extra;
}

} // namespace ValveFixtureParts
