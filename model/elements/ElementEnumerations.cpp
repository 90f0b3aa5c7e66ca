/*
 * Turns the element enumerations into text in two forms. The identifiers come straight from the
 * framework's EnumToStr; the marker types also have a display form, picked from a table by
 * enumerator value and translated on each call. Reading a display text back compares it with the
 * same translations, so it has to be read under the language in which it was made.
 */
#include "model/elements/ElementEnumerations.h"

#include "cad/routines/Enumerations.h"

#include <QCoreApplication>

using namespace Elements;

namespace {

// The display texts keep the translation context of the framework's enumerations, so one language file
// serves both.
const char* const markerTexts[] = {QT_TRANSLATE_NOOP("Enumerations", "beide"),
                                   QT_TRANSLATE_NOOP("Enumerations", "vor"),
                                   QT_TRANSLATE_NOOP("Enumerations", "zurück")};

QString translated(const char* text) {
    return QCoreApplication::translate("Enumerations", text);
}

} // namespace

// --- Identifiers ---

QString ControlTypeToStr(TControlType value) {
    return EnumToStr(value);
}
QString FluidElementTypeToStr(TFluidElementType value) {
    return EnumToStr(value);
}
QString DifferentialTypeToStr(TLDifferentialType value) {
    return EnumToStr(value);
}
QString RodPositionToStr(TRodPosition value) {
    return EnumToStr(value);
}
QString ConnectIdentToStr(TLConnectIdent value) {
    return EnumToStr(value);
}
QString SwitchStateToStr(TSwitchState value) {
    return EnumToStr(value);
}
QString MarkerTypeToStr(TMarkerType value) {
    return EnumToStr(value);
}
QString GrafcetSituationToStr(TLGrafcetSituation value) {
    return EnumToStr(value);
}

// --- Display names ---

QString MarkerTypeToDisplayStr(TMarkerType value) {
    // The range test guards the table index: a value outside mtBoth to mtBackward, such as 3, gets
    // its identifier text instead.
    return value >= mtBoth && value <= mtBackward ? translated(markerTexts[value]) : MarkerTypeToStr(value);
}

// Text that matches neither translation gives mtBoth, so that case needs no comparison of its own.
TMarkerType DisplayStrToMarkerType(const QString& text) {
    if (text == translated(markerTexts[mtForward]))
        return mtForward;
    if (text == translated(markerTexts[mtBackward]))
        return mtBackward;
    return mtBoth;
}
