/*
 * Takes the settings one by one through a table: what a getter says with no file and with an empty
 * one, and what a setter leaves in the file. The table holds lambdas, and the text overloads turn
 * their differing return types into strings, so three test bodies serve the whole table. A set
 * value reaches the disk when its settings object is destroyed, so the storing test closes one
 * object before it looks at the file and then reads through a second. A smaller table at the end
 * ties the default language number to the default locale.
 */
#include "model/settings/ZelSettings.h"

#include "SettingsTestEnvironment.h"
#include "cad/utils/Utils.h"

#include <gmock/gmock.h>

#include <functional>
#include <type_traits>

namespace {

// The overloads match the getters' types exactly. Without the bool one, a bool would be promoted
// to int and show as 1 instead of true.
QString text(int value) {
    return QString::number(value);
}
QString text(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
// Seventeen significant digits tell any two doubles apart, while the g format drops trailing
// zeros: 4.0 gives 4 and 12.5 gives 12.5.
QString text(double value) {
    return QString::number(value, 'g', 17);
}
QString text(const QString& value) {
    return value;
}
// An invalid date gives an empty string, which is what the LastChecked row expects as its default.
QString text(const QDate& value) {
    return value.toString(Qt::ISODate);
}
// Chosen for enumerations ahead of text(int), since an exact match beats a promotion. The rows
// therefore compare names such as mwZoom, not numbers.
template <typename E>
requires std::is_enum_v<E> QString text(E value) {
    return EnumToStr(value);
}

// One key of "Zel.ini": its getter on a missing file, and a setter with the line it stores and the value
// then read back.
struct KeyCase {
    // Label of the row, not always the key: the UnitDisplayStr row is stored under Unit and the
    // CustomerName row under Name.
    const char* name;
    std::function<QString(TZelSettingsFile&)> get;
    QString defaultValue;
    std::function<void(TZelSettingsFile&)> set;
    const char* section;
    // The whole line as it stands in the section, so both the key's spelling and the value's
    // format are fixed by it.
    QString storedLine;
    // In the form of the text overloads, so it may differ from the stored text:
    // LastChecked=3/1/2026 comes back as 2026-03-01 and MouseWheelAction=2 as mwPanning.
    QString valueAfterSet;
};

#define GETTER(call) [](TZelSettingsFile& settings) { return text(settings.call); }
// Only the first call gets the settings prefix from the macro. A second statement has to name
// settings itself, as the UseCompanyPreSettings row does, which stores a company line first
// because the value 1 would otherwise read back as 0.
#define SETTER(call) [](TZelSettingsFile& settings) { settings.call; }

// The defaults of LastReportedVersion and CustomerName are worked out when this table is
// initialised, not when the test runs.
const KeyCase keyCases[] = {
    {"CheckPeriod", GETTER(GetCheckPeriod()), "7", SETTER(SetCheckPeriod(14)), "Update", "CheckPerion=14",
     "14"},
    {"CheckUpdate", GETTER(GetCheckUpdate()), "true", SETTER(SetCheckUpdate(false)), "Update",
     "CheckUpdate=0", "false"},
    {"LastChecked", GETTER(GetLastChecked()), "", SETTER(SetLastChecked(QDate(2026, 3, 1))), "Update",
     "LastChecked=3/1/2026", "2026-03-01"},
    {"LastReportedVersion", GETTER(GetLastReportedVersion()), GetExeVersion(),
     SETTER(SetLastReportedVersion("2.1.0.5")), "Update", "LastReportedVersion=2.1.0.5", "2.1.0.5"},
    {"Address", GETTER(GetAddress()), "/update.txt",
     SETTER(WriteString("Update", "Address", "updates.example.org/zel/update.txt")), "Update",
     "Address=updates.example.org/zel/update.txt", "updates.example.org/zel/update.txt"},
    {"UseCompanyPreSettings", GETTER(GetUseCompanyPreSettings()), "0",
     SETTER(SetCompany(1, "Tavrel"); settings.SetUseCompanyPreSettings(1)), "TextBox",
     "UseCompanyPreSettings=1", "1"},
    {"CompanyLogo", GETTER(GetCompanyLogo()), "", SETTER(SetCompanyLogo("/srv/logo.png")), "TextBox",
     "CompanyLogo=/srv/logo.png", "/srv/logo.png"},
    {"Company", GETTER(GetCompany(2)), "", SETTER(SetCompany(2, "Hauptstraße 1, Köln")), "TextBox",
     "Company2=Hauptstraße 1, Köln", "Hauptstraße 1, Köln"},
    {"FontName", GETTER(GetFontName()), "Tahoma", SETTER(SetFontName("DejaVu Sans")), "Settings",
     "FontName=DejaVu Sans", "DejaVu Sans"},
    {"NewGrafcetAutoNumbering", GETTER(GetNewGrafcetAutoNumbering()), "true",
     SETTER(SetNewGrafcetAutoNumbering(false)), "Settings", "NewGrafcetAutoNumbering=0", "false"},
    {"NewGrafcetNextStep", GETTER(GetNewGrafcetNextStep()), "1", SETTER(SetNewGrafcetNextStep(10)),
     "Settings", "NewGrafcetNextStep=10", "10"},
    {"NewGrafcetStepDifference", GETTER(GetNewGrafcetStepDifference()), "1",
     SETTER(SetNewGrafcetStepDifference(5)), "Settings", "NewGrafcetStepDifference=5", "5"},
    {"IDLang", GETTER(GetIDLang()), "9", SETTER(SetIDLang(12)), "Settings", "IDLang=12", "12"},
    {"MouseWheelAction", GETTER(GetMouseWheelAction()), "mwZoom", SETTER(SetMouseWheelAction(Cad::mwPanning)),
     "Settings", "MouseWheelAction=2", "mwPanning"},
    {"PenWidth", GETTER(GetPenWidth()), "200000", SETTER(SetPenWidth(350000)), "Settings", "PenWidth=350000",
     "350000"},
    {"TextSize", GETTER(GetTextSize()), "2500000", SETTER(SetTextSize(3500000)), "Settings",
     "TextSize=3500000", "3500000"},
    {"StretchBitmap", GETTER(GetStretchBitmap()), "true", SETTER(SetStretchBitmap(false)), "Settings",
     "StretchBitmap=0", "false"},
    {"GridSize", GETTER(GetGridSize()), "4", SETTER(SetGridSize(2.5)), "NewDrawing", "GridSize=2.5", "2.5"},
    {"GridVisible", GETTER(GetGridVisible()), "true", SETTER(SetGridVisible(false)), "NewDrawing",
     "GridVisible=0", "false"},
    {"SnapSize", GETTER(GetSnapSize()), "1", SETTER(SetSnapSize(0.5)), "NewDrawing", "SnapSize=0.5", "0.5"},
    {"SnapToGrid", GETTER(GetSnapToGrid()), "true", SETTER(SetSnapToGrid(false)), "NewDrawing",
     "SnapToGrid=0", "false"},
    {"PaperFormatName", GETTER(GetPaperFormatName()), "A4", SETTER(SetPaperFormatName("A3")), "NewDrawing",
     "PaperFormat=A3", "A3"},
    {"PaperFormat", GETTER(GetPaperFormat()), "A4", SETTER(SetPaperFormatName("User")), "NewDrawing",
     "PaperFormat=User", "User"},
    {"PaperWidth", GETTER(GetPaperWidth()), "297", SETTER(SetPaperWidth(420)), "NewDrawing", "PaperWidth=420",
     "420"},
    {"PaperHeight", GETTER(GetPaperHeight()), "210", SETTER(SetPaperHeight(594)), "NewDrawing",
     "PaperHeight=594", "594"},
    {"PaperOrientationName", GETTER(GetPaperOrientationName()), "poLandscape",
     SETTER(SetPaperOrientation(Cad::poPortrait)), "NewDrawing", "PaperOrientation=poPortrait", "poPortrait"},
    {"PaperOrientation", GETTER(GetPaperOrientation()), "poLandscape",
     SETTER(SetPaperOrientation(Cad::poPortrait)), "NewDrawing", "PaperOrientation=poPortrait", "poPortrait"},
    {"UnitName", GETTER(GetUnitName()), "scMM", SETTER(SetUnit(Cad::scCM)), "NewDrawing", "Unit=scCM",
     "scCM"},
    {"Unit", GETTER(GetUnit()), "scMM", SETTER(SetUnit(Cad::scCM)), "NewDrawing", "Unit=scCM", "scCM"},
    {"UnitDisplayStr", GETTER(GetUnitDisplayStr()), "mm", SETTER(SetUnitDisplayStr("cm")), "NewDrawing",
     "Unit=scCM", "cm"},
    {"WidthPerSecond", GETTER(GetWidthPerSecond()), "6", SETTER(SetWidthPerSecond(12.5)), "NewDrawing",
     "WidthPerSecond=12.5", "12.5"},
    {"TextboxVisible", GETTER(GetTextboxVisible()), "true", SETTER(SetTextboxVisible(false)), "NewDrawing",
     "TextboxVisible=0", "false"},
    {"PartNumberFramed", GETTER(GetPartNumberFramed()), "false", SETTER(SetPartNumberFramed(true)),
     "NewDrawing", "PartNumberFramed=1", "true"},
    {"CustomerName", GETTER(GetCustomerName()), GetRegisteredOwner(),
     SETTER(WriteString("Customer", "Name", "Erika Mustermann")), "Customer", "Name=Erika Mustermann",
     "Erika Mustermann"},
};

#undef GETTER
#undef SETTER

class ZelSettingsKeyTest : public SettingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ZelSettingsKeyTest, MissingFileGivesTheDefault) {
    TZelSettingsFile settings;
    EXPECT_EQ(GetParam().get(settings), GetParam().defaultValue);
}

// A file that exists but holds nothing must behave like no file at all.
TEST_P(ZelSettingsKeyTest, EmptyFileGivesTheDefault) {
    writeSettings(QByteArray());
    TZelSettingsFile settings;
    EXPECT_EQ(GetParam().get(settings), GetParam().defaultValue);
}

TEST_P(ZelSettingsKeyTest, SetterIsStoredInItsSectionAndReadBack) {
    {
        // The inner block ends the object's life, and with it the change is written.
        TZelSettingsFile settings;
        GetParam().set(settings);
    }
    // Looking in the named section alone makes a key stored in the wrong section fail.
    EXPECT_THAT(writtenSection(QString::fromUtf8(GetParam().section)),
                ::testing::Contains(GetParam().storedLine));
    // A new object has to take the value from the file, so nothing remembered by the first one can
    // hide a storing error.
    TZelSettingsFile settings;
    EXPECT_EQ(GetParam().get(settings), GetParam().valueAfterSet);
}

INSTANTIATE_TEST_SUITE_P(Keys, ZelSettingsKeyTest, ::testing::ValuesIn(keyCases), CaseName());

struct LanguageCase {
    const char* name;
    QLocale::Language language;
    int expected;
};

class ZelSettingsLanguageTest : public SettingsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ZelSettingsLanguageTest, DefaultLanguageIsThatOfTheLocale) {
    // The locale is set before the settings object exists, and no file is written, so the number
    // can come from the locale alone. The C locale expects the same number as English.
    QLocale::setDefault(QLocale(GetParam().language));
    TZelSettingsFile settings;
    EXPECT_EQ(settings.GetIDLang(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, ZelSettingsLanguageTest,
                         ::testing::Values(LanguageCase{"German", QLocale::German, 7},
                                           LanguageCase{"English", QLocale::English, 9},
                                           LanguageCase{"French", QLocale::French, 12},
                                           LanguageCase{"Without", QLocale::C, 9}),
                         CaseName());

} // namespace
