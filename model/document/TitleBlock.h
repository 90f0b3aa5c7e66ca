#pragma once

// TLTitleBlock: the sheet data of one document (company, description, drawing and sheet number, editor,
// checker, standard, origin, replacement and eight rows of changes). The document's draft owns it and writes
// it into the drawing file; the text-box layer shows each value in the cell named like the property, and
// every change reaches that cell at once.
//
// Dates are days since 30 December 1899 with the time of day as the fraction; 0 means "no date".
// The logo picture travels as BMP bytes. Bytes read from a drawing are written back exactly as read until the
// logo is replaced, also when they cannot be decoded: such a logo shows as an empty picture, and the drawing
// still loads.

#include "cad/core/Base.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class TLZelTextbox;

// The accessors of a published text or date property: the getter gives the stored value, the setter goes
// through the one forwarding setter with the property's name.
#define ZEL_TITLE_BLOCK_TEXT(Name, field)                                                                    \
    QString Get##Name() const {                                                                              \
        return field;                                                                                        \
    }                                                                                                        \
    void Set##Name(const QString& value) {                                                                   \
        setText(field, QStringLiteral(#Name), value);                                                        \
    }
#define ZEL_TITLE_BLOCK_DATE(Name, field)                                                                    \
    double Get##Name() const {                                                                               \
        return field;                                                                                        \
    }                                                                                                        \
    void Set##Name(double value) {                                                                           \
        setDate(field, QStringLiteral(#Name), value);                                                        \
    }

class TLTitleBlock : public TLBase {
    Q_OBJECT
    Q_PROPERTY(QString Company READ GetCompany WRITE SetCompany)
    Q_PROPERTY(bool UseCompanyLogo READ GetUseCompanyLogo WRITE SetUseCompanyLogo)
    Q_PROPERTY(QString LogoFileName READ GetLogoFileName WRITE SetLogoFileName)
    Q_PROPERTY(QByteArray BitmapData READ GetBitmapData WRITE SetBitmapData)
    Q_PROPERTY(QString Description READ GetDescription WRITE SetDescription)
    Q_PROPERTY(QString DrawingNumber READ GetDrawingNumber WRITE SetDrawingNumber)
    Q_PROPERTY(QString SheetNumber READ GetSheetNumber WRITE SetSheetNumber)
    Q_PROPERTY(QString EditedBy READ GetEditedBy WRITE SetEditedBy)
    Q_PROPERTY(QString CheckedBy READ GetCheckedBy WRITE SetCheckedBy)
    Q_PROPERTY(QString NormName READ GetNormName WRITE SetNormName)
    Q_PROPERTY(double EditedAt READ GetEditedAt WRITE SetEditedAt)
    Q_PROPERTY(double CheckedAt READ GetCheckedAt WRITE SetCheckedAt)
    Q_PROPERTY(double NormDate READ GetNormDate WRITE SetNormDate)
    Q_PROPERTY(QString Origin READ GetOrigin WRITE SetOrigin)
    Q_PROPERTY(QString ReplacedBy READ GetReplacedBy WRITE SetReplacedBy)
    Q_PROPERTY(QString ReplacementFor READ GetReplacementFor WRITE SetReplacementFor)
    Q_PROPERTY(QString SpecialComment1 READ GetSpecialComment1 WRITE SetSpecialComment1)
    Q_PROPERTY(QString SpecialComment2 READ GetSpecialComment2 WRITE SetSpecialComment2)
    Q_PROPERTY(QString ChangedState1 READ GetChangedState1 WRITE SetChangedState1)
    Q_PROPERTY(QString ChangedState2 READ GetChangedState2 WRITE SetChangedState2)
    Q_PROPERTY(QString ChangedState3 READ GetChangedState3 WRITE SetChangedState3)
    Q_PROPERTY(QString ChangedState4 READ GetChangedState4 WRITE SetChangedState4)
    Q_PROPERTY(QString ChangedState5 READ GetChangedState5 WRITE SetChangedState5)
    Q_PROPERTY(QString ChangedState6 READ GetChangedState6 WRITE SetChangedState6)
    Q_PROPERTY(QString ChangedState7 READ GetChangedState7 WRITE SetChangedState7)
    Q_PROPERTY(QString ChangedState8 READ GetChangedState8 WRITE SetChangedState8)
    Q_PROPERTY(QString ChangeString1 READ GetChangeString1 WRITE SetChangeString1)
    Q_PROPERTY(QString ChangeString2 READ GetChangeString2 WRITE SetChangeString2)
    Q_PROPERTY(QString ChangeString3 READ GetChangeString3 WRITE SetChangeString3)
    Q_PROPERTY(QString ChangeString4 READ GetChangeString4 WRITE SetChangeString4)
    Q_PROPERTY(QString ChangeString5 READ GetChangeString5 WRITE SetChangeString5)
    Q_PROPERTY(QString ChangeString6 READ GetChangeString6 WRITE SetChangeString6)
    Q_PROPERTY(QString ChangeString7 READ GetChangeString7 WRITE SetChangeString7)
    Q_PROPERTY(QString ChangeString8 READ GetChangeString8 WRITE SetChangeString8)
    Q_PROPERTY(double ChangedAt1 READ GetChangedAt1 WRITE SetChangedAt1)
    Q_PROPERTY(double ChangedAt2 READ GetChangedAt2 WRITE SetChangedAt2)
    Q_PROPERTY(double ChangedAt3 READ GetChangedAt3 WRITE SetChangedAt3)
    Q_PROPERTY(double ChangedAt4 READ GetChangedAt4 WRITE SetChangedAt4)
    Q_PROPERTY(double ChangedAt5 READ GetChangedAt5 WRITE SetChangedAt5)
    Q_PROPERTY(double ChangedAt6 READ GetChangedAt6 WRITE SetChangedAt6)
    Q_PROPERTY(double ChangedAt7 READ GetChangedAt7 WRITE SetChangedAt7)
    Q_PROPERTY(double ChangedAt8 READ GetChangedAt8 WRITE SetChangedAt8)
    Q_PROPERTY(QString ChangedBy1 READ GetChangedBy1 WRITE SetChangedBy1)
    Q_PROPERTY(QString ChangedBy2 READ GetChangedBy2 WRITE SetChangedBy2)
    Q_PROPERTY(QString ChangedBy3 READ GetChangedBy3 WRITE SetChangedBy3)
    Q_PROPERTY(QString ChangedBy4 READ GetChangedBy4 WRITE SetChangedBy4)
    Q_PROPERTY(QString ChangedBy5 READ GetChangedBy5 WRITE SetChangedBy5)
    Q_PROPERTY(QString ChangedBy6 READ GetChangedBy6 WRITE SetChangedBy6)
    Q_PROPERTY(QString ChangedBy7 READ GetChangedBy7 WRITE SetChangedBy7)
    Q_PROPERTY(QString ChangedBy8 READ GetChangedBy8 WRITE SetChangedBy8)
public:
    // The draft's report of a changed drawing.
    using TChangeEvent = std::function<void(TLBase* sender)>;
    static constexpr int ChangeRowCount = 8;

    // Sheet number "1/1", the date format, and the company data of the settings (when there are settings):
    // UseCompanyPreSettings 1 gives the company lines, 2 the logo file, 0 nothing.
    TLTitleBlock();

    // Binds the text-box layer that shows the values (not owned; forgotten when it is freed).
    void SetTextbox(TLZelTextbox* textbox);
    TLZelTextbox* GetTextbox() const;

    // When reload: the picture is loaded from LogoFileName while UseCompanyLogo is set, otherwise (or when
    // the file cannot be loaded) it becomes empty. Then the picture goes, as BMP bytes in a Latin-1 text, to
    // the cell "Logo": change report first, then the text box.
    void UpdateLogo(bool reload);
    // Forgets the company data: no logo file, no logo, an empty company text (forwarded), UpdateLogo(true).
    void ClearCompany();
    // The default locale's short date format with its first "yyyy" shortened to "yy", and its short time
    // format.
    void UpdateDateFormat();
    // Empty for 0; otherwise the date, followed by the time when the value has one.
    QString FormatDate(double value) const;
    QString GetDateFormat() const { return m_dateFormat; }

    const QImage& GetLogo() const { return m_logo; }

    bool GetUseCompanyLogo() const { return m_useCompanyLogo; }
    void SetUseCompanyLogo(bool value) { m_useCompanyLogo = value; }
    QString GetLogoFileName() const { return m_logoFileName; }
    void SetLogoFileName(const QString& value) { m_logoFileName = value; }
    // The logo as BMP bytes: those it was read with while it is unchanged.
    QByteArray GetBitmapData() const { return m_logoBytes; }
    // Keeps the bytes, shows the picture they hold (an empty one when they hold none) and forwards it.
    void SetBitmapData(const QByteArray& bytes);

    ZEL_TITLE_BLOCK_TEXT(Company, m_company)
    ZEL_TITLE_BLOCK_TEXT(Description, m_description)
    ZEL_TITLE_BLOCK_TEXT(DrawingNumber, m_drawingNumber)
    ZEL_TITLE_BLOCK_TEXT(SheetNumber, m_sheetNumber)
    ZEL_TITLE_BLOCK_TEXT(EditedBy, m_editedBy)
    ZEL_TITLE_BLOCK_TEXT(CheckedBy, m_checkedBy)
    ZEL_TITLE_BLOCK_TEXT(NormName, m_normName)
    ZEL_TITLE_BLOCK_DATE(EditedAt, m_editedAt)
    ZEL_TITLE_BLOCK_DATE(CheckedAt, m_checkedAt)
    ZEL_TITLE_BLOCK_DATE(NormDate, m_normDate)
    ZEL_TITLE_BLOCK_TEXT(Origin, m_origin)
    ZEL_TITLE_BLOCK_TEXT(ReplacedBy, m_replacedBy)
    ZEL_TITLE_BLOCK_TEXT(ReplacementFor, m_replacementFor)
    ZEL_TITLE_BLOCK_TEXT(SpecialComment1, m_specialComment1)
    ZEL_TITLE_BLOCK_TEXT(SpecialComment2, m_specialComment2)
    ZEL_TITLE_BLOCK_TEXT(ChangedState1, m_changedState[0])
    ZEL_TITLE_BLOCK_TEXT(ChangedState2, m_changedState[1])
    ZEL_TITLE_BLOCK_TEXT(ChangedState3, m_changedState[2])
    ZEL_TITLE_BLOCK_TEXT(ChangedState4, m_changedState[3])
    ZEL_TITLE_BLOCK_TEXT(ChangedState5, m_changedState[4])
    ZEL_TITLE_BLOCK_TEXT(ChangedState6, m_changedState[5])
    ZEL_TITLE_BLOCK_TEXT(ChangedState7, m_changedState[6])
    ZEL_TITLE_BLOCK_TEXT(ChangedState8, m_changedState[7])
    ZEL_TITLE_BLOCK_TEXT(ChangeString1, m_changeString[0])
    ZEL_TITLE_BLOCK_TEXT(ChangeString2, m_changeString[1])
    ZEL_TITLE_BLOCK_TEXT(ChangeString3, m_changeString[2])
    ZEL_TITLE_BLOCK_TEXT(ChangeString4, m_changeString[3])
    ZEL_TITLE_BLOCK_TEXT(ChangeString5, m_changeString[4])
    ZEL_TITLE_BLOCK_TEXT(ChangeString6, m_changeString[5])
    ZEL_TITLE_BLOCK_TEXT(ChangeString7, m_changeString[6])
    ZEL_TITLE_BLOCK_TEXT(ChangeString8, m_changeString[7])
    ZEL_TITLE_BLOCK_DATE(ChangedAt1, m_changedAt[0])
    ZEL_TITLE_BLOCK_DATE(ChangedAt2, m_changedAt[1])
    ZEL_TITLE_BLOCK_DATE(ChangedAt3, m_changedAt[2])
    ZEL_TITLE_BLOCK_DATE(ChangedAt4, m_changedAt[3])
    ZEL_TITLE_BLOCK_DATE(ChangedAt5, m_changedAt[4])
    ZEL_TITLE_BLOCK_DATE(ChangedAt6, m_changedAt[5])
    ZEL_TITLE_BLOCK_DATE(ChangedAt7, m_changedAt[6])
    ZEL_TITLE_BLOCK_DATE(ChangedAt8, m_changedAt[7])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy1, m_changedBy[0])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy2, m_changedBy[1])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy3, m_changedBy[2])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy4, m_changedBy[3])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy5, m_changedBy[4])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy6, m_changedBy[5])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy7, m_changedBy[6])
    ZEL_TITLE_BLOCK_TEXT(ChangedBy8, m_changedBy[7])

    // The change rows, then the dates and names, the comments, origin and replacement, description, drawing
    // and sheet number, UseCompanyLogo, then either LogoFileName and BitmapData or Company.
    void WriteCustomProperties(TLCadWriter& writer) override;

    // Set by the draft to its report of a changed drawing.
    TChangeEvent OnChange;

private:
    using ChangeTexts = std::array<QString, ChangeRowCount>;

    // Stores a different value and forwards it: change report first, then the text box's cell of name.
    void setText(QString& field, const QString& name, const QString& value);
    void setDate(double& field, const QString& name, double value);
    void forward(const QString& name, const QString& text);
    void takeSettingsDefaults();
    void replaceLogo(const QImage& picture);
    QImage loadedLogo() const;

    QString m_company;
    bool m_useCompanyLogo = false;
    QString m_logoFileName;
    QString m_description;
    QString m_drawingNumber;
    QString m_sheetNumber;
    QString m_editedBy;
    QString m_checkedBy;
    QString m_normName;
    double m_editedAt = 0;
    double m_checkedAt = 0;
    double m_normDate = 0;
    QString m_origin;
    QString m_replacedBy;
    QString m_replacementFor;
    QString m_specialComment1;
    QString m_specialComment2;
    ChangeTexts m_changedState;
    ChangeTexts m_changeString;
    std::array<double, ChangeRowCount> m_changedAt{};
    ChangeTexts m_changedBy;

    QImage m_logo;
    QByteArray m_logoBytes; // as read, until the logo is replaced
    QString m_dateFormat;
    QString m_timeFormat;
    QPointer<TLZelTextbox> m_textbox;
};

#undef ZEL_TITLE_BLOCK_TEXT
#undef ZEL_TITLE_BLOCK_DATE

// Registers the title block with the class list, so that a drawing text can name it.
void RegisterTitleBlockClasses();
