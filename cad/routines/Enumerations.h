#pragma once

// The framework's enumerations, their identifiers (as drawing texts store them), their German display names,
// the paper sizes, zoom steps and length presets, the fixed number format of the drawing text, and the
// four-way direction helpers.
//
// Every enumeration lives in the meta-object namespace Cad, so its identifiers are the keys of a QMetaEnum.
// A published property of such a type must name the type qualified, e.g.
//     Q_PROPERTY(Cad::TScale Scale READ GetScale WRITE SetScale)
// so that QMetaProperty::isEnumType() holds and QMetaProperty::enumerator() finds the keys.

#include <QLocale>
#include <QMetaEnum>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Cad {
Q_NAMESPACE

// Framework enumerations (the first identifier is 0). The circuit elements' own enumerations live with
// the elements (model/elements/ElementEnumerations.h).
enum TPaperFormat { A0, A1, A2, A3, A4, A5, A, B, C, D, E, User };
Q_ENUM_NS(TPaperFormat)
enum TScale { scCM, scMM };
Q_ENUM_NS(TScale)
enum TArrowStyle { asNone, asLeft, asRight, asBoth };
Q_ENUM_NS(TArrowStyle)
enum TElementType { etNone, etPneumatic, etHydraulic, etElectric, etGrafcet };
Q_ENUM_NS(TElementType)
enum TOrientation { orHorizontal, orVertical };
Q_ENUM_NS(TOrientation)
enum TLinkDirection { ldLeft, ldTop, ldRight, ldBottom };
Q_ENUM_NS(TLinkDirection)
enum TMoveDirection { mdLeft, mdTop, mdRight, mdBottom };
Q_ENUM_NS(TMoveDirection)
enum TTextDirection { tdLeftRight, tdBottomTop };
Q_ENUM_NS(TTextDirection)
enum TMouseWheelAction { mwNone, mwZoom, mwPanning };
Q_ENUM_NS(TMouseWheelAction)

// The page orientation and the brush and pen settings, which drawing texts hold by the identifiers the
// drawing file format gives their values (poPortrait, bsSolid, pmCopy, psDash, ...).
enum TPrinterOrientation { poPortrait, poLandscape };
Q_ENUM_NS(TPrinterOrientation)
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
Q_ENUM_NS(TBrushStyle)
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
Q_ENUM_NS(TPenMode)
enum TPenStyle {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
Q_ENUM_NS(TPenStyle)
enum TTransparentMode { tmAuto, tmFixed };
Q_ENUM_NS(TTransparentMode)
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };
Q_ENUM_NS(TAlphaFormat)
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
Q_ENUM_NS(TAnchorKind)

} // namespace Cad

// Raised by StrToEnum for an identifier that the enumeration does not have.
class GetEnumValueException : public std::runtime_error {
public:
    GetEnumValueException() : std::runtime_error("Wrong value for enumeration") {}
};

// --- Identifier conversions ---

// The value of identifier AName in the enumeration (case ignored); throws GetEnumValueException when the
// enumeration has no such identifier.
int StrToEnum(const QMetaEnum& type, const QString& name);
template <typename E> E StrToEnum(const QString& name) {
    return static_cast<E>(StrToEnum(QMetaEnum::fromType<E>(), name));
}
// The same without an exception: empty when the enumeration has no such identifier (case ignored).
std::optional<int> FindEnumValue(const QMetaEnum& type, QStringView name);
inline std::optional<int> FindEnumValue(const QMetaEnum& type, const QString& name) {
    return FindEnumValue(type, QStringView(name));
}

// All identifiers of the type joined by "," (no trailing comma).
QString EnumNamesList(const QMetaEnum& type);
template <typename E> QString EnumNamesList() {
    return EnumNamesList(QMetaEnum::fromType<E>());
}

// The identifier of a value; empty for a value the enumeration does not have.
template <typename E> QString EnumToStr(E value) {
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
}

Cad::TPaperFormat StrToPaperFormat(const QString& name);
Cad::TPrinterOrientation StrToPrinterOrientation(const QString& name);
Cad::TScale StrToScale(const QString& name);
QString PaperFormatNames();

QString PaperFormatToStr(Cad::TPaperFormat value);
QString PrinterOrientationToStr(Cad::TPrinterOrientation value);
QString ScaleToStr(Cad::TScale value);
QString BrushStyleToStr(Cad::TBrushStyle value);
QString PenModeToStr(Cad::TPenMode value);
QString LinkDirectionToStr(Cad::TLinkDirection value);
QString OrientationToStr(Cad::TOrientation value);
QString TransparentModeToStr(Cad::TTransparentMode value);
QString AlphaFormatToStr(Cad::TAlphaFormat value);
QString ArrowStyleToStr(Cad::TArrowStyle value);
QString PenStyleToStr(Cad::TPenStyle value);
QString TextDirectionToStr(Cad::TTextDirection value);
QString MoveDirectionToStr(Cad::TMoveDirection value);
QString ElementTypeToStr(Cad::TElementType value);
QString AnchorKindToStr(Cad::TAnchorKind value);

// --- German display names (translatable) ---

QString ArrowStyleToDisplayStr(Cad::TArrowStyle value);
QString PenStyleToDisplayStr(Cad::TPenStyle value);
QString ScaleToDisplayStr(Cad::TScale value);
QString ScaleDisplayNames();
Cad::TScale DisplayStrToScale(const QString& text);

// --- Paper sizes ---

// Short and long side in mm of the format's portrait size; size is left unchanged for User.
void GetPaperFormatSize(Cad::TPaperFormat format, QSize& size);

// --- Zoom ---

inline constexpr std::array<int, 10> ZoomSteps = {1600, 800, 400, 200, 150, 100, 75, 50, 25, 10};
inline constexpr int ZoomFitWidth = -1; // "Breite"
inline constexpr int ZoomFitSheet = -2; // "Zeichenblatt"

QString ZoomToStr(int value);
int StrToZoom(const QString& text);
QString ZoomNames();

// --- Lengths (model units: 1,000,000 per mm; one mil is 25,400 units) ---

inline constexpr std::array<int32_t, 13> LengthPresets = {1000000, 1500000, 2000000, 2500000, 3000000,
                                                          3500000, 4000000, 5000000, 6000000, 7000000,
                                                          8000000, 9000000, 10000000};

QString LengthToDisplayStr(int32_t length, bool metric);
QString LengthToShortDisplayStr(bool metric, int32_t length);
QString LengthPresetNames(bool metric);
int32_t DisplayStrToLength(const QString& text);

// Splits a comma text as the combo-box lists above are made (items separated by ',', an item in double
// quotes may hold commas and blanks, "" inside quotes is one quote, unquoted blanks also separate).
QStringList SplitCommaText(const QString& text);

// --- The drawing text's number format ---

// '.' as decimal separator, no digit grouping, whatever the user's locale.
QLocale InitCadFormatSettings();
// A float as the drawing text writes it: general format, up to 15 significant digits, trailing zeros
// dropped ("10", "2.5", "39800.75"), scientific form ("1E-5", "1.5E20") only for very small or large values.
QString CadFloatToStr(double value);
// A float as the drawing text reads it: every ',' is taken as '.'; empty when the text is no number.
std::optional<double> CadStrToFloat(QStringView text);
inline std::optional<double> CadStrToFloat(const QString& text) {
    return CadStrToFloat(QStringView(text));
}

// --- Published properties ---

// The value of the object's published integer property; 0 when it has none of that name or it is no integer.
int GetIntegerProperty(const QObject* object, const char* name);

// --- Four-way directions (left 0, top 1, right 2, bottom 3) of link points, moving parts and anchors ---

template <typename D>
concept FourWayDirection = std::is_same_v<D, Cad::TLinkDirection> || std::is_same_v<D, Cad::TMoveDirection> ||
    std::is_same_v<D, Cad::TAnchorKind>;

namespace DirectionDetail {
int mirrorHorizontal(int direction);
int mirrorVertical(int direction);
int rotateLeft(int direction);
int rotateRight(int direction);
int opposite(int direction);
} // namespace DirectionDetail

template <FourWayDirection D> void MirrorDirectionHorizontal(D& direction) {
    direction = static_cast<D>(DirectionDetail::mirrorHorizontal(direction));
}
template <FourWayDirection D> void MirrorDirectionVertical(D& direction) {
    direction = static_cast<D>(DirectionDetail::mirrorVertical(direction));
}
// 90 degrees counter-clockwise on screen.
template <FourWayDirection D> void RotateDirectionLeft(D& direction) {
    direction = static_cast<D>(DirectionDetail::rotateLeft(direction));
}
// 90 degrees clockwise on screen.
template <FourWayDirection D> void RotateDirectionRight(D& direction) {
    direction = static_cast<D>(DirectionDetail::rotateRight(direction));
}
template <FourWayDirection D> D OppositeDirection(D direction) {
    return static_cast<D>(DirectionDetail::opposite(direction));
}
