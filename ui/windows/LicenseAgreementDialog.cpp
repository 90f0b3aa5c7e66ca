/*
 * Shows a licence text in a read-only editor, picked by the language setting and read from a
 * folder fixed at construction. The constructor builds the editor, and FormCreate then loads the
 * file or puts a message in its place.
 */
#include "ui/windows/LicenseAgreementDialog.h"

#include "cad/utils/Utils.h"
#include "model/settings/ZelSettings.h"
#include "ui/DesignWidths.h"
#include "ui/windows/RichText.h"

#include <QTextEdit>
#include <QVBoxLayout>

TLicenseAgreementDialogForm::TLicenseAgreementDialogForm(QWidget* owner, const QString& folder)
    : TBaseDialogForm(owner), m_folder(folder.isEmpty() ? GetExePath() : AddTrailingBackslash(folder)) {
    setObjectName(QStringLiteral("LicenseAgreementDialogForm"));
    setWindowTitle(tr("Lizenzvereinbarung"));
    resize(ScaledWidth(629, fontMetrics()), 581);
    auto* layout = new QVBoxLayout(MainPanel());
    m_richEdit = new QTextEdit(MainPanel());
    m_richEdit->setObjectName(QStringLiteral("RichEdit1"));
    m_richEdit->setReadOnly(true);
    m_richEdit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_richEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_richEdit);
    FormCreate();
}

// The parts are joined without a separator, so m_folder must end with one; the constructor adds it
// to a given folder.
QString TLicenseAgreementDialogForm::LicenceFilePath() const {
    return m_folder + (ZelSettings()->GetIDLang() == 7 ? GermanFileName() : OtherFileName());
}

void TLicenseAgreementDialogForm::FormCreate() {
    SetOkButtonVisible(false);
    if (LoadRichTextFile(LicenceFilePath(), *m_richEdit->document()))
        return;
    // A failed load may have left something in the document; clearing makes the message stand
    // alone.
    m_richEdit->clear();
    for (const QString& line : {tr("Kann die Lizenzvereinbarung nicht finden."),
                                tr("Ihre Installation scheint unvollständig zu sein."),
                                tr("Bitte installieren Sie das Programm neu.")})
        m_richEdit->append(line);
}
