/*
 * Pins the names and numbers of the element enumerations through Qt's meta-object data, so that
 * changing an enumerator shows up as a failing test. Tables of cases compare values with
 * identifiers in both directions, and marker types also with their German display texts.
 * Identifiers are matched without regard to case and an unknown one throws, whereas display texts
 * must match exactly and an unknown one gives a default.
 */
#include "model/elements/ElementEnumerations.h"
#include "tests/support/WithLocale.h"

#include "cad/routines/Enumerations.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Checks the joined identifiers and then that the value at each position i is i. Inserting an
// enumerator in the middle or giving one an explicit gap breaks the test, even if the names are
// still right.
TEST(ElementEnumerations, IdentifiersInValueOrderStartingAtZero) {
    const struct {
        QMetaEnum type;
        const char* identifiers;
    } cases[] = {
        {QMetaEnum::fromType<TRodPosition>(), "rpLeft,rpTop,rpRight,rpBottom,rpLeftRight,rpTopBottom,rpNone"},
        {QMetaEnum::fromType<TMarkerType>(), "mtBoth,mtForward,mtBackward"},
        {QMetaEnum::fromType<TLConnectIdent>(),
         "ciUndefined,ciP,ciT,ciA,ciB,ciX,ciGC,ciSI,ciSO,ciSA,ciTI,ciTO,ciAC,ciPI,ciPO"},
        {QMetaEnum::fromType<TControlType>(), "ctNone,ctManual,ctMechanic,ctFluid,ctMagnetic"},
        {QMetaEnum::fromType<TFluidElementType>(), "ceFluid,cePneumatic,ceHydraulic"},
        {QMetaEnum::fromType<TLDifferentialType>(), "dtNone,dtBig,dtSmall"},
        {QMetaEnum::fromType<TSwitchState>(), "ssNO,ssNC"},
        {QMetaEnum::fromType<TLGrafcetSituation>(), "gsDefined,gsCurrent,gsEmpty,gsInit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.name());
        EXPECT_EQ(EnumNamesList(c.type), QLatin1String(c.identifiers));
        for (int i = 0; i < c.type.keyCount(); ++i)
            EXPECT_EQ(c.type.value(i), i) << c.type.key(i);
    }
}

TEST(ElementEnumerations, ValueToIdentifier) {
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {ControlTypeToStr(ctMagnetic), "ctMagnetic"},
        {FluidElementTypeToStr(ceHydraulic), "ceHydraulic"},
        {DifferentialTypeToStr(dtSmall), "dtSmall"},
        {RodPositionToStr(rpNone), "rpNone"},
        {ConnectIdentToStr(ciPO), "ciPO"},
        {SwitchStateToStr(ssNC), "ssNC"},
        {MarkerTypeToStr(mtBackward), "mtBackward"},
        {GrafcetSituationToStr(gsInit), "gsInit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QLatin1String(c.expected));
}

TEST(ElementEnumerations, IdentifierToValue) {
    EXPECT_EQ(StrToEnum<TLConnectIdent>("ciGC"), ciGC);
    EXPECT_EQ(StrToEnum<TSwitchState>("SSnc"), ssNC); // case is ignored
    // An unknown identifier is an error and does not fall back to a default value, unlike an
    // unknown display text.
    EXPECT_THROW(StrToEnum<TRodPosition>("rpMiddle"), GetEnumValueException);
}

TEST(ElementEnumerations, GermanDisplayNames) {
    // Stays in scope for the whole test, because the display texts are made while the table below
    // is being filled.
    WithLocale locale(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {MarkerTypeToDisplayStr(mtBoth), "beide"},
        {MarkerTypeToDisplayStr(mtForward), "vor"},
        {MarkerTypeToDisplayStr(mtBackward), "zurück"},
    };
    // The expected texts are decoded as UTF-8 because "zurück" has a letter outside ASCII; the
    // Latin-1 comparison used for the identifiers would misread its two bytes.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

// Whatever is not exactly a display text gives mtBoth, including the empty text. "Vor" shows that
// case counts: it does not become mtForward as "vor" does.
TEST(ElementEnumerations, DisplayTextParserComparesExactlyAndFallsBack) {
    const struct {
        const char* text;
        TMarkerType marker;
    } cases[] = {
        {"vor", mtForward}, {"zurück", mtBackward}, {"beide", mtBoth}, {"Vor", mtBoth}, {"cm", mtBoth},
        {"CM", mtBoth},     {"mm", mtBoth},         {"Zoll", mtBoth},  {"", mtBoth},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayStrToMarkerType(QString::fromUtf8(c.text)), c.marker) << c.text;
}

} // namespace
