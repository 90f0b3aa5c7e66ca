#pragma once

// The enumerations of the circuit elements, their identifiers (as drawing texts store them) and their German
// display names.
//
// Every enumeration lives in the meta-object namespace Elements, so its identifiers are the keys of a
// QMetaEnum. A published property of such a type names the type qualified, e.g.
//     Q_PROPERTY(Elements::TRodPosition RodPosition READ GetRodPosition WRITE SetRodPosition)
// and the drawing-text reader finds the keys through the property's own enumerator.

#include <QObject>
#include <QString>

namespace Elements {
Q_NAMESPACE

// The first identifier is 0.
enum TRodPosition { rpLeft, rpTop, rpRight, rpBottom, rpLeftRight, rpTopBottom, rpNone };
Q_ENUM_NS(TRodPosition)
enum TMarkerType { mtBoth, mtForward, mtBackward };
Q_ENUM_NS(TMarkerType)
enum TLConnectIdent {
    ciUndefined,
    ciP,
    ciT,
    ciA,
    ciB,
    ciX,
    ciGC,
    ciSI,
    ciSO,
    ciSA,
    ciTI,
    ciTO,
    ciAC,
    ciPI,
    ciPO
};
Q_ENUM_NS(TLConnectIdent)
enum TControlType { ctNone, ctManual, ctMechanic, ctFluid, ctMagnetic };
Q_ENUM_NS(TControlType)
enum TFluidElementType { ceFluid, cePneumatic, ceHydraulic };
Q_ENUM_NS(TFluidElementType)
enum TLDifferentialType { dtNone, dtBig, dtSmall };
Q_ENUM_NS(TLDifferentialType)
enum TSwitchState { ssNO, ssNC };
Q_ENUM_NS(TSwitchState)
enum TLGrafcetSituation { gsDefined, gsCurrent, gsEmpty, gsInit };
Q_ENUM_NS(TLGrafcetSituation)

} // namespace Elements

// --- Identifiers (StrToEnum, EnumNamesList and EnumToStr of the framework take these types too) ---

QString ControlTypeToStr(Elements::TControlType value);
QString FluidElementTypeToStr(Elements::TFluidElementType value);
QString DifferentialTypeToStr(Elements::TLDifferentialType value);
QString RodPositionToStr(Elements::TRodPosition value);
QString ConnectIdentToStr(Elements::TLConnectIdent value);
QString SwitchStateToStr(Elements::TSwitchState value);
QString MarkerTypeToStr(Elements::TMarkerType value);
QString GrafcetSituationToStr(Elements::TLGrafcetSituation value);

// --- German display names (translatable) ---

QString MarkerTypeToDisplayStr(Elements::TMarkerType value);
Elements::TMarkerType DisplayStrToMarkerType(const QString& text);
