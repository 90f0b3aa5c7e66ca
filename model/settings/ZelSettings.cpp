/*
 * Gives typed access to the sections of "Zel.ini" and manages the program's pair of settings
 * objects. Getters parse the stored text on each call and supply a default when it is missing; the
 * simple setters store what they are given, so limits and fallbacks are applied on reading.
 * Setters change only the copy in memory, which reaches the disk when the object is destroyed.
 * TSettingsObjects creates the pair, publishes it through ZelSettings and ZelCommonSettings, and
 * withdraws it again on destruction.
 */
#include "model/settings/ZelSettings.h"

#include "cad/utils/Utils.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString updateSection = QStringLiteral("Update");
const QString textBoxSection = QStringLiteral("TextBox");
const QString settingsSection = QStringLiteral("Settings");
const QString newDrawingSection = QStringLiteral("NewDrawing");
const QString recentFilesSection = QStringLiteral("RecentFiles");
const QString userFieldsSection = QStringLiteral("UserFieldsPartList");
const QString customerSection = QStringLiteral("Customer");

const QString companyKeyPrefix = QStringLiteral("Company");
const QString paperFormatKey = QStringLiteral("PaperFormat");
const QString paperOrientationKey = QStringLiteral("PaperOrientation");
const QString unitKey = QStringLiteral("Unit");

// std::clamp in clampedPaperSide requires that the lower bound does not exceed the upper one.
constexpr int minPaperSide = 100;
constexpr int maxPaperSide = 1200;
constexpr int englishLanguageId = 9;
// None, the company text, the company logo.
constexpr int companyChoices = 3;

QString numberedKey(const QString& prefix, int number) {
    return prefix + QString::number(number);
}

// Index 0 gives "File0"; GetRecentFile and AddRecentFile count from there.
QString recentFileKey(int index) {
    return numberedKey(QStringLiteral("File"), index);
}

QString userFieldKey(int index) {
    return numberedKey(QStringLiteral("Field"), index);
}

// Shares its number with userFieldKey: "FieldUseAsSummary0" belongs to "Field0".
QString userFieldSummaryKey(int index) {
    return numberedKey(QStringLiteral("FieldUseAsSummary"), index);
}

// The value of the identifier in the enumeration (case ignored); fallback when it has none.
template <typename E> E enumOrDefault(const QString& name, E fallback) {
    // QMetaEnum::fromType compiles only for enumerations registered with Qt's meta-object system,
    // so a new type used here needs that registration.
    const std::optional<int> value = FindEnumValue(QMetaEnum::fromType<E>(), name);
    return value ? static_cast<E>(*value) : fallback;
}

// The context must equal the one in the QT_TRANSLATE_NOOP markers below, otherwise the
// translations of those texts are not found.
QString translated(const char* text) {
    return QCoreApplication::translate("TZelSettingsFile", text);
}

} // namespace

TZelSettingsFile::TZelSettingsFile()
    : TBaseSettingsFile(QStringLiteral("Zel.ini")), m_numberFormat(QLocale::c()) {
    // The C locale makes the file independent of the user's language: "1.5" is a number
    // everywhere. Rejecting group separators makes "1,234" unreadable instead of turning it into
    // 1234.
    m_numberFormat.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
}

// --- [Update] ---

int TZelSettingsFile::GetCheckPeriod() const {
    // Getter and setter must spell this key alike. Changing it would leave values in existing
    // files unread, and the period would fall back to 7.
    return ReadInteger(updateSection, QStringLiteral("CheckPerion"), 7);
}

void TZelSettingsFile::SetCheckPeriod(int value) {
    WriteInteger(updateSection, QStringLiteral("CheckPerion"), value);
}

bool TZelSettingsFile::GetCheckUpdate() const {
    return ReadBool(updateSection, QStringLiteral("CheckUpdate"), true);
}

void TZelSettingsFile::SetCheckUpdate(bool value) {
    WriteBool(updateSection, QStringLiteral("CheckUpdate"), value);
}

QDate TZelSettingsFile::GetLastChecked() const {
    // An invalid date tells the caller that no readable date is stored.
    return ReadDate(updateSection, QStringLiteral("LastChecked"), QDate());
}

void TZelSettingsFile::SetLastChecked(const QDate& value) {
    WriteDate(updateSection, QStringLiteral("LastChecked"), value);
}

QString TZelSettingsFile::GetLastReportedVersion() const {
    // Until a version has been stored, GetExeVersion() supplies the answer, so the result then
    // changes with the program.
    return ReadString(updateSection, QStringLiteral("LastReportedVersion"), GetExeVersion());
}

void TZelSettingsFile::SetLastReportedVersion(const QString& value) {
    WriteString(updateSection, QStringLiteral("LastReportedVersion"), value);
}

QString TZelSettingsFile::GetAddress() const {
    return ReadString(updateSection, QStringLiteral("Address"), QStringLiteral("/update.txt"));
}

// --- [TextBox] ---

int TZelSettingsFile::GetUseCompanyPreSettings() const {
    // Only 0, 1 and 2 pass. Choice 1 also needs a company line with a number above 0, and choice 2
    // a logo; otherwise the answer is 0. The stored choice is not changed, so it takes effect
    // again once the text or logo exists.
    const int value = readChoice(textBoxSection, QStringLiteral("UseCompanyPreSettings"), companyChoices, 0);
    if ((value == 1 && GetMaxCompanyIndex() == 0) || (value == 2 && GetCompanyLogo().isEmpty()))
        return 0;
    return value;
}

void TZelSettingsFile::SetUseCompanyPreSettings(int value) {
    WriteInteger(textBoxSection, QStringLiteral("UseCompanyPreSettings"), value);
}

QString TZelSettingsFile::GetCompanyLogo() const {
    return ReadString(textBoxSection, QStringLiteral("CompanyLogo"), QString());
}

void TZelSettingsFile::SetCompanyLogo(const QString& value) {
    WriteString(textBoxSection, QStringLiteral("CompanyLogo"), value);
}

QString TZelSettingsFile::GetCompany(int index) const {
    return ReadString(textBoxSection, numberedKey(companyKeyPrefix, index), QString());
}

void TZelSettingsFile::SetCompany(int index, const QString& value) {
    WriteString(textBoxSection, numberedKey(companyKeyPrefix, index), value);
}

// Finds the highest number in use, not the count of entries. "Company1", "Company3" and
// "CompanyLogo" give 3, because "Logo" is no number; GetCompany(2) is then empty. No numbered key
// gives 0, and so does "Company0" alone.
int TZelSettingsFile::GetMaxCompanyIndex() const {
    int maxIndex = 0;
    for (const QString& key : ReadSection(textBoxSection)) {
        if (!key.startsWith(companyKeyPrefix, Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const int index = key.mid(companyKeyPrefix.size()).toInt(&isNumber);
        if (isNumber)
            maxIndex = std::max(maxIndex, index);
    }
    return maxIndex;
}

void TZelSettingsFile::EraseTextBoxSection() {
    // The logo and the stored choice are in this section too, so they go with the company lines.
    EraseSection(textBoxSection);
}

// --- [Settings] ---

QString TZelSettingsFile::GetFontName() const {
    return ReadString(settingsSection, QStringLiteral("FontName"), QStringLiteral("Tahoma"));
}

void TZelSettingsFile::SetFontName(const QString& value) {
    WriteString(settingsSection, QStringLiteral("FontName"), value);
}

bool TZelSettingsFile::GetNewGrafcetAutoNumbering() const {
    return ReadBool(settingsSection, QStringLiteral("NewGrafcetAutoNumbering"), true);
}

void TZelSettingsFile::SetNewGrafcetAutoNumbering(bool value) {
    WriteBool(settingsSection, QStringLiteral("NewGrafcetAutoNumbering"), value);
}

int TZelSettingsFile::GetNewGrafcetNextStep() const {
    return ReadInteger(settingsSection, QStringLiteral("NewGrafcetNextStep"), 1);
}

void TZelSettingsFile::SetNewGrafcetNextStep(int value) {
    WriteInteger(settingsSection, QStringLiteral("NewGrafcetNextStep"), value);
}

int TZelSettingsFile::GetNewGrafcetStepDifference() const {
    return ReadInteger(settingsSection, QStringLiteral("NewGrafcetStepDifference"), 1);
}

void TZelSettingsFile::SetNewGrafcetStepDifference(int value) {
    WriteInteger(settingsSection, QStringLiteral("NewGrafcetStepDifference"), value);
}

int TZelSettingsFile::GetIDLang() const {
    // Used only when no language is stored; a result of 0 is replaced by englishLanguageId.
    const int language = GetPrimaryLanguage();
    return ReadInteger(settingsSection, QStringLiteral("IDLang"),
                       language != 0 ? language : englishLanguageId);
}

void TZelSettingsFile::SetIDLang(int value) {
    WriteInteger(settingsSection, QStringLiteral("IDLang"), value);
}

Cad::TMouseWheelAction TZelSettingsFile::GetMouseWheelAction() const {
    // The number of enumerators serves as the upper limit, which requires their values to run from
    // 0 without gaps or duplicates.
    const int count = QMetaEnum::fromType<Cad::TMouseWheelAction>().keyCount();
    return static_cast<Cad::TMouseWheelAction>(
        readChoice(settingsSection, QStringLiteral("MouseWheelAction"), count, Cad::mwZoom));
}

void TZelSettingsFile::SetMouseWheelAction(Cad::TMouseWheelAction value) {
    WriteInteger(settingsSection, QStringLiteral("MouseWheelAction"), value);
}

int TZelSettingsFile::GetPenWidth() const {
    return ReadInteger(settingsSection, QStringLiteral("PenWidth"), 200000);
}

void TZelSettingsFile::SetPenWidth(int value) {
    WriteInteger(settingsSection, QStringLiteral("PenWidth"), value);
}

int TZelSettingsFile::GetTextSize() const {
    return ReadInteger(settingsSection, QStringLiteral("TextSize"), 2500000);
}

void TZelSettingsFile::SetTextSize(int value) {
    WriteInteger(settingsSection, QStringLiteral("TextSize"), value);
}

// --- [NewDrawing] ---

double TZelSettingsFile::GetGridSize() const {
    return ReadFloat(newDrawingSection, QStringLiteral("GridSize"), 4);
}

void TZelSettingsFile::SetGridSize(double value) {
    WriteFloat(newDrawingSection, QStringLiteral("GridSize"), value);
}

bool TZelSettingsFile::GetGridVisible() const {
    return ReadBool(newDrawingSection, QStringLiteral("GridVisible"), true);
}

void TZelSettingsFile::SetGridVisible(bool value) {
    WriteBool(newDrawingSection, QStringLiteral("GridVisible"), value);
}

double TZelSettingsFile::GetSnapSize() const {
    return ReadFloat(newDrawingSection, QStringLiteral("SnapSize"), 1);
}

void TZelSettingsFile::SetSnapSize(double value) {
    WriteFloat(newDrawingSection, QStringLiteral("SnapSize"), value);
}

bool TZelSettingsFile::GetSnapToGrid() const {
    return ReadBool(newDrawingSection, QStringLiteral("SnapToGrid"), true);
}

void TZelSettingsFile::SetSnapToGrid(bool value) {
    WriteBool(newDrawingSection, QStringLiteral("SnapToGrid"), value);
}

QString TZelSettingsFile::trimmedOrDefault(const QString& section, const QString& key,
                                           const QString& defaultValue) const {
    // The empty default makes a missing key, an empty value and a value of blanks look the same,
    // and all three give defaultValue. " A4 " is returned as "A4".
    const QString value = ReadString(section, key, QString()).trimmed();
    return value.isEmpty() ? defaultValue : value;
}

QString TZelSettingsFile::GetPaperFormatName() const {
    // Returns the stored name even when it matches no known format; GetPaperFormat turns such a
    // name into A4.
    return trimmedOrDefault(newDrawingSection, paperFormatKey, PaperFormatToStr(Cad::A4));
}

void TZelSettingsFile::SetPaperFormatName(const QString& value) {
    WriteString(newDrawingSection, paperFormatKey, value);
}

Cad::TPaperFormat TZelSettingsFile::GetPaperFormat() const {
    // The name getter has already replaced an empty value, so the fallback here is for names that
    // are not in the enumeration.
    return enumOrDefault(GetPaperFormatName(), Cad::A4);
}

int TZelSettingsFile::readChoice(const QString& section, const QString& key, int count, int fallback) const {
    // A value out of range gives the fallback, not the nearest limit: with a count of 3, both -1
    // and 3 are replaced. The fallback itself is not checked.
    const int value = ReadInteger(section, key, fallback);
    return value >= 0 && value < count ? value : fallback;
}

int TZelSettingsFile::clampedPaperSide(const QString& key, int defaultValue) const {
    // Unlike readChoice, this moves a value to the nearest limit: 50 becomes 100 and 5000 becomes
    // 1200. Missing or unreadable text gives the default, which is clamped as well.
    return std::clamp(ReadInteger(newDrawingSection, key, defaultValue), minPaperSide, maxPaperSide);
}

int TZelSettingsFile::GetPaperWidth() const {
    // 297 by 210 is A4 in landscape, in line with the defaults for format and orientation; the
    // four should be changed together.
    return clampedPaperSide(QStringLiteral("PaperWidth"), 297);
}

void TZelSettingsFile::SetPaperWidth(int value) {
    WriteInteger(newDrawingSection, QStringLiteral("PaperWidth"), value);
}

int TZelSettingsFile::GetPaperHeight() const {
    return clampedPaperSide(QStringLiteral("PaperHeight"), 210);
}

void TZelSettingsFile::SetPaperHeight(int value) {
    WriteInteger(newDrawingSection, QStringLiteral("PaperHeight"), value);
}

QString TZelSettingsFile::GetPaperOrientationName() const {
    return trimmedOrDefault(newDrawingSection, paperOrientationKey,
                            PrinterOrientationToStr(Cad::poLandscape));
}

Cad::TPrinterOrientation TZelSettingsFile::GetPaperOrientation() const {
    return enumOrDefault(GetPaperOrientationName(), Cad::poLandscape);
}

void TZelSettingsFile::SetPaperOrientation(Cad::TPrinterOrientation value) {
    WriteString(newDrawingSection, paperOrientationKey, PrinterOrientationToStr(value));
}

QString TZelSettingsFile::GetUnitName() const {
    return trimmedOrDefault(newDrawingSection, unitKey, ScaleToStr(Cad::scMM));
}

Cad::TScale TZelSettingsFile::GetUnit() const {
    return enumOrDefault(GetUnitName(), Cad::scMM);
}

void TZelSettingsFile::SetUnit(Cad::TScale value) {
    WriteString(newDrawingSection, unitKey, ScaleToStr(value));
}

QString TZelSettingsFile::GetUnitDisplayStr() const {
    // Goes through GetUnit, so an unknown stored name shows as the default unit.
    return ScaleToDisplayStr(GetUnit());
}

void TZelSettingsFile::SetUnitDisplayStr(const QString& text) {
    // The text is converted first, so that the file holds the name from ScaleToStr, which GetUnit
    // can look up, and not the display text.
    SetUnit(DisplayStrToScale(text));
}

double TZelSettingsFile::GetWidthPerSecond() const {
    return ReadFloat(newDrawingSection, QStringLiteral("WidthPerSecond"), 6);
}

void TZelSettingsFile::SetWidthPerSecond(double value) {
    WriteFloat(newDrawingSection, QStringLiteral("WidthPerSecond"), value);
}

bool TZelSettingsFile::GetTextboxVisible() const {
    return ReadBool(newDrawingSection, QStringLiteral("TextboxVisible"), true);
}

void TZelSettingsFile::SetTextboxVisible(bool value) {
    WriteBool(newDrawingSection, QStringLiteral("TextboxVisible"), value);
}

bool TZelSettingsFile::GetPartNumberFramed() const {
    return ReadBool(newDrawingSection, QStringLiteral("PartNumberFramed"), false);
}

void TZelSettingsFile::SetPartNumberFramed(bool value) {
    WriteBool(newDrawingSection, QStringLiteral("PartNumberFramed"), value);
}

// --- [RecentFiles] ---

QString TZelSettingsFile::GetRecentFile(int index) {
    // An index outside the list returns before the file is searched, so no key outside the range
    // is deleted below.
    if (index < 0 || index >= RecentFileCount)
        return {};
    const QString fileName = ReadString(recentFilesSection, recentFileKey(index), QString());
    // An empty name, a folder and a file that no longer exists all fail this test.
    if (QFileInfo(fileName).isFile())
        return fileName;
    // This getter changes the memory copy: a dead entry is removed when it is met. The other
    // entries keep their numbers, and the gap stays until AddRecentFile writes the list anew.
    DeleteKey(recentFilesSection, recentFileKey(index));
    return {};
}

// File names on Linux are case-sensitive, so a name under other case is another file.
void TZelSettingsFile::AddRecentFile(const QString& fileName) {
    // Trimming serves the empty check and the comparison; the name itself is stored as it was
    // passed.
    const QString trimmedName = fileName.trimmed();
    if (trimmedName.isEmpty())
        return;
    // The new name takes the first place, and the old entries follow in their order without a
    // second copy of it. Adding B to A, B, C gives B, A, C. Once the list is full, the remaining
    // oldest entries are dropped.
    QStringList files{fileName};
    for (int index = 0; index < RecentFileCount && files.size() < RecentFileCount; ++index) {
        const QString entry = GetRecentFile(index);
        if (!entry.isEmpty() && entry.trimmed() != trimmedName)
            files.append(entry);
    }
    // The old entries must have been collected before this point, since GetRecentFile reads them
    // from the section erased here.
    EraseSection(recentFilesSection);
    // value() returns an empty string past the end of the list, so unused numbers are written as
    // empty entries.
    for (int index = 0; index < RecentFileCount; ++index)
        WriteString(recentFilesSection, recentFileKey(index), files.value(index));
}

// --- [UserFieldsPartList] ---

const QList<TPartListUserField>& TZelSettingsFile::GetUserFieldsPartList() {
    // The returned reference points to this member, so the next call also changes the list seen
    // through an earlier reference. A caller who needs it longer must copy it.
    m_userFields.clear();
    // A missing section means that the fields were never set and gives the two defaults. An
    // existing section without a first name means an empty list.
    if (!SectionExists(userFieldsSection)) {
        m_userFields = {{translated(QT_TRANSLATE_NOOP("TZelSettingsFile", "Bemerkung")), false},
                        {translated(QT_TRANSLATE_NOOP("TZelSettingsFile", "IdentNr")), false}};
        return m_userFields;
    }
    for (int index = 0;; ++index) {
        const QString name = ReadString(userFieldsSection, userFieldKey(index), QString());
        // The first missing or empty name ends the list, so the fields must be numbered from 0
        // without gaps.
        if (name.isEmpty())
            break;
        // The name decides whether a field exists; a missing summary key merely counts as true.
        m_userFields.append({name, ReadBool(userFieldsSection, userFieldSummaryKey(index), true)});
    }
    return m_userFields;
}

void TZelSettingsFile::SetUserFieldsPartList(const QList<TPartListUserField>& fields) {
    // Erasing first removes higher numbers left over from a longer list, which would otherwise be
    // read as additional fields.
    EraseSection(userFieldsSection);
    if (fields.isEmpty()) {
        // An empty "Field0" keeps the section in existence. Without it, GetUserFieldsPartList
        // would bring back the default fields after the user's list was emptied.
        WriteString(userFieldsSection, userFieldKey(0), QString());
        WriteBool(userFieldsSection, userFieldSummaryKey(0), false);
        return;
    }
    for (int index = 0; index < fields.size(); ++index) {
        WriteString(userFieldsSection, userFieldKey(index), fields.at(index).name);
        WriteBool(userFieldsSection, userFieldSummaryKey(index), fields.at(index).useAsSummary);
    }
}

// --- [Customer] ---

QString TZelSettingsFile::GetCustomerName() const {
    // The fallback applies only when the key is missing; a stored empty name is returned as empty.
    return ReadString(customerSection, QStringLiteral("Name"), GetRegisteredOwner());
}

// --- Floats ---

double TZelSettingsFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const {
    const QString text = ReadString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    // "4.5" is read as 4.5, while "4,5" is rejected and gives the default.
    const double value = m_numberFormat.toDouble(text, &ok);
    return ok ? value : defaultValue;
}

void TZelSettingsFile::WriteFloat(const QString& section, const QString& key, double value) {
    // The text must have the form that ReadFloat accepts, with a decimal point and no group
    // separators; otherwise the value reads back as the default.
    WriteString(section, key, CadFloatToStr(value));
}

// --- The program's two settings objects ---

namespace {

// Not owned: the living pair's objects.
TZelSettingsFile* livingSettings = nullptr;
TZelCommonSettings* livingCommonSettings = nullptr;

// The pair is created on demand inside a function-local static. If it is still held at program
// exit, it is destroyed then, which also writes the settings file.
std::optional<TSettingsObjects>& moduleHeldPair() {
    static std::optional<TSettingsObjects> pair;
    return pair;
}

} // namespace

// Remembers the pointers in force, so pairs can be nested: the newest one answers, and its
// destruction brings the earlier one back. Nested pairs must therefore be destroyed in the reverse
// order of their creation.
TSettingsObjects::TSettingsObjects()
    : m_previousFile(livingSettings), m_previousCommon(livingCommonSettings),
      m_file(std::make_unique<TZelSettingsFile>()) {
    // Set only after the file object exists. When the settings folder cannot be created, the
    // exception leaves the earlier pointer in place.
    livingSettings = m_file.get();
    m_common = std::make_unique<TZelCommonSettings>();
    livingCommonSettings = m_common.get();
}

TSettingsObjects::~TSettingsObjects() {
    // Each pointer is switched back before its object is destroyed, so ZelSettings and
    // ZelCommonSettings do not hand out an object that is going away. Resetting m_file writes
    // "Zel.ini".
    livingCommonSettings = m_previousCommon;
    m_common.reset();
    livingSettings = m_previousFile;
    m_file.reset();
}

void CreateSettingsObjects() {
    // The old pair must go first: its destruction writes the changed settings, which the new pair
    // then reads from disk. The new pair also must not remember pointers to the old one.
    FreeSettingsObjects();
    moduleHeldPair().emplace();
}

void FreeSettingsObjects() {
    // Does nothing when no pair is held, so it may be called repeatedly. Pairs created elsewhere
    // are not affected.
    moduleHeldPair().reset();
}

TZelSettingsFile* ZelSettings() {
    // Null while no pair exists, so callers that may run before creation or after release must
    // check it. The caller must not delete the object.
    return livingSettings;
}

TZelCommonSettings* ZelCommonSettings() {
    // Null under the same conditions; GetSamplesFolder relies on that to decide whether to read
    // the file itself.
    return livingCommonSettings;
}
