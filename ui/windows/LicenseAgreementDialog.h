#pragma once

// TLicenseAgreementDialogForm: shows the licence agreement, a rich-text file beside the program in the
// language of the setting IDLang ("Lizenzvereinbarung.rtf" for German, "LicenceAgreement US.rtf" for any
// other). A file that cannot be read gives three lines that ask for a new installation instead; the window
// opens all the same.

#include "ui/BaseDialog.h"

class QTextEdit;

class TLicenseAgreementDialogForm : public TBaseDialogForm {
    Q_OBJECT
public:
    static QString GermanFileName() { return QStringLiteral("Lizenzvereinbarung.rtf"); }
    static QString OtherFileName() { return QStringLiteral("LicenceAgreement US.rtf"); }

    // folder: where the licence files lie, with a trailing "/"; the program's folder when empty.
    explicit TLicenseAgreementDialogForm(QWidget* owner = nullptr, const QString& folder = QString());

    QTextEdit* RichEdit1() const { return m_richEdit; }
    // The file shown for the current setting IDLang.
    QString LicenceFilePath() const;

private:
    void FormCreate();

    QString m_folder;
    QTextEdit* m_richEdit = nullptr;
};
