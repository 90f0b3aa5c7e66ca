/*
 * Checks the text side of the drawing program's enumerations and the number, length, zoom and
 * paper helpers that go with them. Identifiers come from Qt's meta-object data and don't depend on
 * the language, while display texts and lengths follow the locale that is active when the function
 * is called. Tests of localised output therefore create a WithLocale object before they call
 * anything. Lists are passed as comma text, which SplitCommaText takes apart again, so several
 * tests check the writer and the reader together.
 */
#include "cad/routines/Enumerations.h"
#include "tests/support/WithLocale.h"

#include "cad/core/Types.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

// A published object with properties of the framework's types, as the shapes declare them.
class PublishedObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(Cad::TScale Scale MEMBER m_scale)
    Q_PROPERTY(Cad::TPaperFormat PaperFormat MEMBER m_paperFormat)
    Q_PROPERTY(Cad::TPenStyle PenStyle MEMBER m_penStyle)
    Q_PROPERTY(int GridSize MEMBER m_gridSize)
    Q_PROPERTY(QString Caption MEMBER m_caption)
    Q_PROPERTY(TColor PenColor MEMBER m_penColor)
public:
    // The defaults differ from zero where GetIntegerProperty has to return 0 for a property it
    // refuses: A4 has the value 4 and the caption holds the digit 7, so reading either by mistake
    // would show.
    TScale m_scale = scCM;
    TPaperFormat m_paperFormat = A4;
    TPenStyle m_penStyle = psSolid;
    int m_gridSize = 42;
    QString m_caption = QStringLiteral("7");
    TColor m_penColor{0xFF00000Fu};
};

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

} // namespace

// Position and value must agree for each key, so inserting or reordering an enumerator in one of
// these types fails here even when its name is right.
TEST(Enumerations, IdentifiersInValueOrderStartingAtZero) {
    const struct {
        QMetaEnum type;
        const char* identifiers;
    } cases[] = {
        {QMetaEnum::fromType<TPaperFormat>(), "A0,A1,A2,A3,A4,A5,A,B,C,D,E,User"},
        {QMetaEnum::fromType<TScale>(), "scCM,scMM"},
        {QMetaEnum::fromType<TArrowStyle>(), "asNone,asLeft,asRight,asBoth"},
        {QMetaEnum::fromType<TElementType>(), "etNone,etPneumatic,etHydraulic,etElectric,etGrafcet"},
        {QMetaEnum::fromType<TOrientation>(), "orHorizontal,orVertical"},
        {QMetaEnum::fromType<TLinkDirection>(), "ldLeft,ldTop,ldRight,ldBottom"},
        {QMetaEnum::fromType<TMoveDirection>(), "mdLeft,mdTop,mdRight,mdBottom"},
        {QMetaEnum::fromType<TTextDirection>(), "tdLeftRight,tdBottomTop"},
        {QMetaEnum::fromType<TMouseWheelAction>(), "mwNone,mwZoom,mwPanning"},
        {QMetaEnum::fromType<TPrinterOrientation>(), "poPortrait,poLandscape"},
        {QMetaEnum::fromType<TBrushStyle>(),
         "bsSolid,bsClear,bsHorizontal,bsVertical,bsFDiagonal,bsBDiagonal,bsCross,bsDiagCross"},
        {QMetaEnum::fromType<TPenMode>(),
         "pmBlack,pmWhite,pmNop,pmNot,pmCopy,pmNotCopy,pmMergePenNot,pmMaskPenNot,pmMergeNotPen,pmMaskNotPen,"
         "pmMerge,pmNotMerge,pmMask,pmNotMask,pmXor,pmNotXor"},
        {QMetaEnum::fromType<TPenStyle>(),
         "psSolid,psDash,psDot,psDashDot,psDashDotDot,psClear,psInsideFrame,psUserStyle,psAlternate"},
        {QMetaEnum::fromType<TTransparentMode>(), "tmAuto,tmFixed"},
        {QMetaEnum::fromType<TAlphaFormat>(), "afIgnored,afDefined,afPremultiplied"},
        {QMetaEnum::fromType<TAnchorKind>(), "akLeft,akTop,akRight,akBottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.name());
        EXPECT_EQ(EnumNamesList(c.type), QLatin1String(c.identifiers));
        // Compares each value with its index, which a list of names alone can't prove: an
        // enumeration starting at 1 would give the same list.
        for (int i = 0; i < c.type.keyCount(); ++i)
            EXPECT_EQ(c.type.value(i), i) << c.type.key(i);
    }
    EXPECT_EQ(PaperFormatNames(), QLatin1String("A0,A1,A2,A3,A4,A5,A,B,C,D,E,User"));
}

// The conversions run while the table is being built; the loop only compares finished strings.
TEST(Enumerations, ValueToIdentifier) {
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {PaperFormatToStr(User), "User"},
        {PaperFormatToStr(A), "A"},
        {PrinterOrientationToStr(poLandscape), "poLandscape"},
        {ScaleToStr(scMM), "scMM"},
        {BrushStyleToStr(bsDiagCross), "bsDiagCross"},
        {PenModeToStr(pmNotXor), "pmNotXor"},
        {LinkDirectionToStr(ldBottom), "ldBottom"},
        {OrientationToStr(orVertical), "orVertical"},
        {TransparentModeToStr(tmFixed), "tmFixed"},
        {AlphaFormatToStr(afPremultiplied), "afPremultiplied"},
        {ArrowStyleToStr(asBoth), "asBoth"},
        {PenStyleToStr(psAlternate), "psAlternate"},
        {TextDirectionToStr(tdBottomTop), "tdBottomTop"},
        {MoveDirectionToStr(mdTop), "mdTop"},
        {ElementTypeToStr(etGrafcet), "etGrafcet"},
        {AnchorKindToStr(akRight), "akRight"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QLatin1String(c.expected));
}

TEST(Enumerations, IdentifierToValue) {
    EXPECT_EQ(StrToScale("scMM"), scMM);
    EXPECT_EQ(StrToScale("SCcm"), scCM); // case is ignored
    EXPECT_EQ(StrToPaperFormat("User"), User);
    EXPECT_EQ(StrToPaperFormat("A"), A);
    EXPECT_EQ(StrToPrinterOrientation("poLandscape"), poLandscape);
    // FindEnumValue reports an unknown identifier as an empty optional, where the StrTo functions
    // throw.
    EXPECT_EQ(FindEnumValue(QMetaEnum::fromType<TScale>(), "scInch"), std::nullopt);
    EXPECT_EQ(FindEnumValue(QMetaEnum::fromType<TPenStyle>(), "psDot"), psDot);
}

TEST(Enumerations, UnknownIdentifierRaisesWithItsMessage) {
    // Text is matched whole: "scMM " with its trailing space is refused, as is an empty string.
    for (const char* name : {"scInch", "", "scMM "})
        EXPECT_THROW(StrToScale(name), GetEnumValueException) << name;
    EXPECT_THROW(StrToPaperFormat("A6"), GetEnumValueException);
    EXPECT_THROW(StrToPrinterOrientation("poUpsideDown"), GetEnumValueException);
    // If nothing were thrown, this block would pass without checking anything; the loop above
    // already requires the exception for the same text.
    try {
        StrToScale("scInch");
    } catch (const GetEnumValueException& e) {
        EXPECT_STREQ(e.what(), "Wrong value for enumeration");
    }
}

// Goes through the meta-object, as generic property code would: find the property by name,
// translate the key, write the number, read it back. The writes change the object, which the last
// two checks confirm on the members themselves.
TEST(Enumerations, PublishedPropertiesOfTheseTypesAreEnumerations) {
    PublishedObject object;
    const QMetaObject* meta = object.metaObject();
    const struct {
        const char* property;
        const char* key;
        int value;
    } cases[] = {
        {"Scale", "scMM", scMM}, {"PaperFormat", "User", User}, {"PenStyle", "psDashDot", psDashDot}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const QMetaProperty property = meta->property(meta->indexOfProperty(c.property));
        // Stops here for a property whose type isn't registered as an enumeration, because its
        // enumerator would have no keys for the steps below.
        ASSERT_TRUE(property.isEnumType());
        bool ok = false;
        EXPECT_EQ(property.enumerator().keyToValue(c.key, &ok), c.value);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(property.write(&object, c.value));
        EXPECT_EQ(property.read(&object).toInt(), c.value);
        EXPECT_STREQ(property.enumerator().valueToKey(property.read(&object).toInt()), c.key);
    }
    EXPECT_EQ(object.m_scale, scMM);
    EXPECT_EQ(object.m_paperFormat, User);
}

TEST(Enumerations, GetIntegerPropertyReadsOnlyIntegers) {
    PublishedObject object;
    EXPECT_EQ(GetIntegerProperty(&object, "GridSize"), 42);
    // The colour's top bit is set, so as an int it is negative: 0xFF00000F reads as -16777201.
    EXPECT_EQ(GetIntegerProperty(&object, "PenColor"), int(0xFF00000Fu)); // colours are integers too
    EXPECT_EQ(GetIntegerProperty(&object, "Caption"), 0);                 // a string, even one holding digits
    // An enumeration doesn't count as an integer here, although its stored value is 4.
    EXPECT_EQ(GetIntegerProperty(&object, "PaperFormat"), 0);
    EXPECT_EQ(GetIntegerProperty(&object, "Missing"), 0);
    // A null object is allowed and gives 0, the same answer as a missing property.
    EXPECT_EQ(GetIntegerProperty(nullptr, "GridSize"), 0);
}

TEST(Enumerations, GermanDisplayNames) {
    // Has to precede the table, whose initialisers already fetch the display texts.
    WithLocale locale(german);
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {ArrowStyleToDisplayStr(asNone), "kein"},
        {ArrowStyleToDisplayStr(asLeft), "links"},
        {ArrowStyleToDisplayStr(asRight), "rechts"},
        {ArrowStyleToDisplayStr(asBoth), "beide"},
        {PenStyleToDisplayStr(psSolid), "durchgezogen"},
        {PenStyleToDisplayStr(psDash), "gestrichelt"},
        {PenStyleToDisplayStr(psDot), "gepunktet"},
        {PenStyleToDisplayStr(psDashDot), "Strich-Punkt"},
        {PenStyleToDisplayStr(psDashDotDot), "psDashDotDot"},
        {PenStyleToDisplayStr(psClear), "psClear"},
        {ScaleToDisplayStr(scCM), "cm"},
        {ScaleToDisplayStr(scMM), "mm"},
        {ScaleDisplayNames(), "cm,mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

// Only the exact text "cm" gives scCM. Any other tested text, including "CM" and an empty one,
// ends as scMM, so a wrong text is never reported.
TEST(Enumerations, DisplayTextParsersCompareExactlyAndFallBack) {
    const struct {
        const char* text;
        TScale scale;
    } cases[] = {
        {"vor", scMM}, {"zurück", scMM}, {"beide", scMM}, {"Vor", scMM}, {"cm", scCM},
        {"CM", scMM},  {"mm", scMM},     {"Zoll", scMM},  {"", scMM},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayStrToScale(QString::fromUtf8(c.text)), c.scale) << c.text;
}

// Sizes are in whole millimetres with the short side as the width, so A4 is 210 by 297.
TEST(Enumerations, PaperSizes) {
    const struct {
        TPaperFormat format;
        int shortSide;
        int longSide;
    } cases[] = {{A0, 841, 1189}, {A1, 594, 841}, {A2, 420, 594}, {A3, 297, 420},
                 {A4, 210, 297},  {A5, 148, 210}, {A, 216, 279},  {B, 279, 432},
                 {C, 432, 559},   {D, 559, 864},  {E, 864, 1118}};
    for (const auto& c : cases) {
        QSize size;
        GetPaperFormatSize(c.format, size);
        EXPECT_EQ(size, QSize(c.shortSide, c.longSide)) << PaperFormatToStr(c.format).toStdString();
    }
    // User has no fixed size, so the caller's value must come through unchanged; callers have to
    // fill it in beforehand.
    QSize user(123, 456);
    GetPaperFormatSize(User, user);
    EXPECT_EQ(user, QSize(123, 456));
}

// Negative zooms are codes, not percentages: -2 fits the sheet and -1 the width. Both names are
// read without regard to case.
TEST(Enumerations, ZoomTexts) {
    EXPECT_EQ(ZoomToStr(-2), "Zeichenblatt");
    EXPECT_EQ(ZoomToStr(-1), "Breite");
    EXPECT_EQ(ZoomToStr(100), "100 %");
    EXPECT_EQ(ZoomToStr(1600), "1600 %");

    // Reading needs the digits at the very start: "150 %" gives 150, but " 50 %" with a leading
    // space falls back to 100, like text without a number.
    const struct {
        const char* text;
        int zoom;
    } cases[] = {{"breite", -1}, {"BREITE", -1}, {"Zeichenblatt", -2}, {"zeichenBLATT", -2},
                 {"150 %", 150}, {"75", 75},     {"abc", 100},         {"", 100},
                 {"%", 100},     {" 50 %", 100}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToZoom(c.text), c.zoom) << c.text;

    // Entries with a space are quoted because the comma text reader also splits at spaces;
    // unquoted, "100 %" would come back as two items.
    EXPECT_EQ(ZoomNames(), "\"1600 %\",\"800 %\",\"400 %\",\"200 %\",\"150 %\",\"100 %\",\"75 %\",\"50 %\","
                           "\"25 %\",\"10 %\",Breite,Zeichenblatt");
    EXPECT_EQ(SplitCommaText(ZoomNames()),
              (QStringList{"1600 %", "800 %", "400 %", "200 %", "150 %", "100 %", "75 %", "50 %", "25 %",
                           "10 %", "Breite", "Zeichenblatt"}));
}

// A millimetre is 1000000 length units and a mil is 25400, so 300000 is 0.30 mm, or 11.8 mil
// rounded to 12. Large values get no group separator.
TEST(Enumerations, LengthTextsFollowTheUserLocale) {
    const struct {
        QLocale locale;
        int32_t length;
        bool metric;
        const char* full;
        const char* shortText;
    } cases[] = {
        {english, 300000, true, "0.30 mm", "0.3 mm"},
        {english, 300000, false, "12 mil", "12 mil"},
        {german, 300000, true, "0,30 mm", "0,3 mm"},
        {german, 2500000, true, "2,50 mm", "2,5 mm"},
        {english, 254000, false, "10 mil", "10 mil"},
        {english, 1234567890, true, "1234.57 mm", "1234.6 mm"},
        {english, -1500000, true, "-1.50 mm", "-1.5 mm"},
    };
    for (const auto& c : cases) {
        WithLocale locale(c.locale);
        EXPECT_EQ(LengthToDisplayStr(c.length, c.metric), c.full);
        // The two functions take their arguments in opposite order: here the metric flag comes
        // first. Both bool and int32_t convert silently, so a swap would still compile.
        EXPECT_EQ(LengthToShortDisplayStr(c.metric, c.length), c.shortText);
    }
}

// The inner block ends the English locale before the German one is set, so the two scope objects
// don't overlap.
TEST(Enumerations, LengthPresetNames) {
    {
        WithLocale locale(english);
        EXPECT_EQ(LengthPresetNames(true),
                  "\"1.0 mm\",\"1.5 mm\",\"2.0 mm\",\"2.5 mm\",\"3.0 mm\",\"3.5 mm\","
                  "\"4.0 mm\",\"5.0 mm\",\"6.0 mm\",\"7.0 mm\",\"8.0 mm\",\"9.0 mm\","
                  "\"10.0 mm\"");
        // The presets are round in millimetres only: 1000000 / 25400 is 39.37, shown as 39 mil.
        EXPECT_EQ(SplitCommaText(LengthPresetNames(false)).first(), "39 mil");
    }
    WithLocale locale(german);
    const QStringList items = SplitCommaText(LengthPresetNames(true));
    ASSERT_EQ(items.size(), 13);
    // The German decimal comma lies inside the quotes, so it must not split the entry; otherwise
    // there would be more than 13 items.
    EXPECT_EQ(items[0], "1,0 mm");
    EXPECT_EQ(items[12], "10,0 mm");
}

// Number and unit are judged separately. Text counts as mil unless it carries a lowercase "mm", so
// "3 MM" is 3 * 25400 = 76200. A number that can't be read becomes 3.5: "mm" gives 3500000 and
// "abc" gives 3.5 * 25400 = 88900. The German "1.000 mm" takes the same fallback, and results
// beyond 32 bits stop at the limits.
TEST(Enumerations, DisplayTextToLength) {
    const struct {
        QLocale locale;
        const char* text;
        int32_t length;
    } cases[] = {
        {english, "2.5 mm", 2500000},     {english, "10 mil", 254000},   {english, "mm", 3500000},
        {english, "abc", 88900},          {english, "0.5", 12700},       {english, "3 MM", 76200},
        {german, "2,5 mm", 2500000},      {german, "1.000 mm", 3500000}, {english, "1e12 mm", INT32_MAX},
        {english, "-1e12 mm", INT32_MIN},
    };
    for (const auto& c : cases) {
        WithLocale locale(c.locale);
        EXPECT_EQ(DisplayStrToLength(c.text), c.length) << c.text;
    }
}

// Spaces separate like commas outside quotes, and a doubled quote inside quotes stands for one. A
// trailing comma adds an empty last item, yet an empty text has no items at all.
TEST(Enumerations, SplitCommaText) {
    const struct {
        const char* text;
        QStringList items;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"\"a, b\",c", {"a, b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text;
}

TEST(Enumerations, DrawingTextNumberFormatIgnoresTheLocale) {
    // German is set deliberately, since its decimal comma would show up in the output if the
    // user's locale leaked in.
    WithLocale locale(german);
    const QLocale format = InitCadFormatSettings();
    EXPECT_EQ(format.decimalPoint(), ".");
    EXPECT_EQ(format.groupSeparator(), ",");

    // Numbers keep at most 15 significant digits, which turns 0.1 + 0.2 into 0.3. Integers of up
    // to 15 digits stay plain, and 1234567890123456 is the first row to need an exponent. On the
    // small side 0.0001 is still plain and 0.00001 is not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10.0, "10"},
        {2.5, "2.5"},
        {-0.125, "-0.125"},
        {39800.75, "39800.75"},
        {0.0, "0"},
        {1234567.0, "1234567"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CadFloatToStr(c.value), c.text) << c.text;
}

// A comma is accepted as the decimal sign beside the point, but text with both is refused, so
// "1.000,5" isn't taken for a grouped number.
TEST(Enumerations, DrawingTextNumbersReadBack) {
    WithLocale locale(german);
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"2.5", 2.5},       {"2,5", 2.5},          {"-10", -10.0},     {"1E-5", 1e-5},
                 {"1.5E20", 1.5e20}, {"abc", std::nullopt}, {"", std::nullopt}, {"1.000,5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CadStrToFloat(c.text), c.value) << c.text;
}

TEST(Enumerations, DirectionHelpers) {
    // Rows: left, top, right, bottom; columns: the five helpers.
    const TLinkDirection expected[4][5] = {
        {ldRight, ldLeft, ldBottom, ldTop, ldRight},
        {ldTop, ldBottom, ldLeft, ldRight, ldBottom},
        {ldLeft, ldRight, ldTop, ldBottom, ldLeft},
        {ldBottom, ldTop, ldRight, ldLeft, ldTop},
    };
    // The direction value doubles as the row index, which relies on ldLeft to ldBottom being 0 to
    // 3.
    for (int start = ldLeft; start <= ldBottom; ++start) {
        SCOPED_TRACE(start);
        TLinkDirection d = TLinkDirection(start);
        MirrorDirectionHorizontal(d);
        EXPECT_EQ(d, expected[start][0]);
        // The helpers change their argument in place, so d is reset before each one; otherwise the
        // next check would start from an already turned direction.
        d = TLinkDirection(start);
        MirrorDirectionVertical(d);
        EXPECT_EQ(d, expected[start][1]);
        d = TLinkDirection(start);
        RotateDirectionLeft(d);
        EXPECT_EQ(d, expected[start][2]);
        d = TLinkDirection(start);
        RotateDirectionRight(d);
        EXPECT_EQ(d, expected[start][3]);
        EXPECT_EQ(OppositeDirection(TLinkDirection(start)), expected[start][4]);

        // The moving parts' directions share the order.
        TMoveDirection m = TMoveDirection(start);
        RotateDirectionLeft(m);
        EXPECT_EQ(int(m), int(expected[start][2]));

        // Four quarter turns must lead back to the start: left, bottom, right, top, left.
        TLinkDirection round = TLinkDirection(start);
        for (int i = 0; i < 4; ++i)
            RotateDirectionLeft(round);
        EXPECT_EQ(round, start);
    }
}

#include "Enumerations_test.moc"
