#pragma once

// The per-user settings "Zel.ini": one typed getter and setter per key. Nothing is cached: every getter
// reads the memory copy of the file, every setter changes it; the file is written when the object is
// destroyed. A value that cannot be read gives the key's default.
//
// Dates are QDate; the "no date yet" of the file is an invalid (null) QDate.
//
// The program holds one per-user and one installation-wide settings object, made by CreateSettingsObjects()
// at start-up and freed by FreeSettingsObjects() (the installation-wide one first; freeing the per-user one
// writes "Zel.ini").

#include "cad/routines/Enumerations.h"
#include "model/settings/BaseSettings.h"
#include "model/settings/CommonSettings.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <memory>

// One user column of the parts list and whether the summary list uses it.
struct TPartListUserField {
    QString name;
    bool useAsSummary = true;

    bool operator==(const TPartListUserField&) const = default;
};

class TZelSettingsFile : public TBaseSettingsFile {
public:
    static constexpr int RecentFileCount = 10;

    // Opens "Zel.ini" in the settings folder.
    TZelSettingsFile();

    // --- [Update] ---
    // Days between two automatic update checks.
    int GetCheckPeriod() const;
    void SetCheckPeriod(int value);
    bool GetCheckUpdate() const;
    void SetCheckUpdate(bool value);
    // The day of the last update check; invalid when there was none.
    QDate GetLastChecked() const;
    void SetLastChecked(const QDate& value);
    // The newest version already reported to the user; the program's own version by default.
    QString GetLastReportedVersion() const;
    void SetLastReportedVersion(const QString& value);
    // Host and path of the update text without "http://". The default has no host, so that the update
    // check fails silently until one is set.
    QString GetAddress() const;

    // --- [TextBox]: company data for new title blocks ---
    // 0 none, 1 company text, 2 company logo; 1 without company lines, 2 without a logo and any other stored
    // value give 0.
    int GetUseCompanyPreSettings() const;
    void SetUseCompanyPreSettings(int value);
    QString GetCompanyLogo() const;
    void SetCompanyLogo(const QString& value);
    // Company line number index (from 1).
    QString GetCompany(int index) const;
    void SetCompany(int index, const QString& value);
    // The highest line number among the company lines; 0 when there is none.
    int GetMaxCompanyIndex() const;
    void EraseTextBoxSection();

    // --- [Settings] ---
    QString GetFontName() const;
    void SetFontName(const QString& value);
    bool GetNewGrafcetAutoNumbering() const;
    void SetNewGrafcetAutoNumbering(bool value);
    int GetNewGrafcetNextStep() const;
    void SetNewGrafcetNextStep(int value);
    int GetNewGrafcetStepDifference() const;
    void SetNewGrafcetStepDifference(int value);
    // The user-interface language as a primary language id; by default that of the current locale
    // (English, 9, when it has none).
    int GetIDLang() const;
    void SetIDLang(int value);
    // mwZoom for a stored value that is no member of the enumeration.
    Cad::TMouseWheelAction GetMouseWheelAction() const;
    void SetMouseWheelAction(Cad::TMouseWheelAction value);
    // Model units (nm).
    int GetPenWidth() const;
    void SetPenWidth(int value);
    int GetTextSize() const;
    void SetTextSize(int value);
    // Text sizes are always listed in millimetres: 1.
    int GetTextSizeUnit() const { return 1; }

    // --- [NewDrawing] ---
    double GetGridSize() const;
    void SetGridSize(double value);
    bool GetGridVisible() const;
    void SetGridVisible(bool value);
    double GetSnapSize() const;
    void SetSnapSize(double value);
    bool GetSnapToGrid() const;
    void SetSnapToGrid(bool value);
    // The trimmed text, "A4" when blank.
    QString GetPaperFormatName() const;
    void SetPaperFormatName(const QString& value);
    // A4 when the text is no paper format.
    Cad::TPaperFormat GetPaperFormat() const;
    // In mm, clamped to 100..1200 (the file keeps what it holds).
    int GetPaperWidth() const;
    void SetPaperWidth(int value);
    int GetPaperHeight() const;
    void SetPaperHeight(int value);
    QString GetPaperOrientationName() const;
    Cad::TPrinterOrientation GetPaperOrientation() const;
    void SetPaperOrientation(Cad::TPrinterOrientation value);
    QString GetUnitName() const;
    Cad::TScale GetUnit() const;
    void SetUnit(Cad::TScale value);
    // "cm" or "mm".
    QString GetUnitDisplayStr() const;
    // "cm" gives centimetres, any other text millimetres.
    void SetUnitDisplayStr(const QString& text);
    // mm per second of a new path-time diagram.
    double GetWidthPerSecond() const;
    void SetWidthPerSecond(double value);
    bool GetTextboxVisible() const;
    void SetTextboxVisible(bool value);
    bool GetPartNumberFramed() const;
    void SetPartNumberFramed(bool value);

    // --- [RecentFiles], newest first ---
    // The name at index 0..9; empty outside that range. A name whose file no longer exists (an empty one
    // included) is removed from the file and gives an empty name.
    QString GetRecentFile(int index);
    // Puts fileName on top; an entry with the same trimmed name (case counts) goes, missing files go, at
    // most ten remain. A blank name changes nothing.
    void AddRecentFile(const QString& fileName);

    // --- [UserFieldsPartList] ---
    // Without the section: "Bemerkung" and "IdentNr", both not in the summary. The list belongs to this
    // object and is refilled on every call.
    const QList<TPartListUserField>& GetUserFieldsPartList();
    // An empty list is stored so that it stays empty when read again.
    void SetUserFieldsPartList(const QList<TPartListUserField>& fields);

    // --- [Customer] ---
    // The user name written into a saved drawing's header; the account's owner by default.
    QString GetCustomerName() const;

    // Floats with '.' as decimal separator, written in the general format with up to 15 significant
    // digits; an empty value or one that is no such number gives the default.
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& key, double value);

private:
    QString trimmedOrDefault(const QString& section, const QString& key, const QString& defaultValue) const;
    int clampedPaperSide(const QString& key, int defaultValue) const;
    // The integer stored under key when it is one of the choices 0 .. count - 1, else fallback: every
    // enumeration stored as a number is read through here, so that a value it has no member for never
    // reaches a variable of its type.
    int readChoice(const QString& section, const QString& key, int count, int fallback) const;

    QLocale m_numberFormat;
    QList<TPartListUserField> m_userFields;
};

// The program's two settings objects: made together, the per-user one first, and answered by ZelSettings()
// and ZelCommonSettings() while they live; freed the installation-wide one first, then the per-user one
// (which writes "Zel.ini"). A pair made while another lives stands in for it until it is freed.
class TSettingsObjects {
public:
    TSettingsObjects();
    ~TSettingsObjects();
    TSettingsObjects(const TSettingsObjects&) = delete;
    TSettingsObjects& operator=(const TSettingsObjects&) = delete;

private:
    TZelSettingsFile* m_previousFile;
    TZelCommonSettings* m_previousCommon;
    // Declared in this order so that the installation-wide one is freed first.
    std::unique_ptr<TZelSettingsFile> m_file;
    std::unique_ptr<TZelCommonSettings> m_common;
};

// For a test or tool that keeps one pair for a while: makes a pair held by this module (replacing the one
// made before), and frees it again. The program itself holds its pair in its start-up context.
void CreateSettingsObjects();
void FreeSettingsObjects();
// The objects of the living pair; null while there is none.
TZelSettingsFile* ZelSettings();
TZelCommonSettings* ZelCommonSettings();
