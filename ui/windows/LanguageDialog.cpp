/*
 * Lists the languages a TLocalisation offers and switches to the chosen one when the dialog is
 * applied. The constructor builds the list and fills it through FormCreate; each item carries its
 * language code under CodeRole, which Apply reads back. The localisation is held by reference and
 * must outlive the dialog.
 */
#include "ui/windows/LanguageDialog.h"

#include "ui/DesignWidths.h"
#include "ui/Localisation.h"
#include "ui/MessageBoxService.h"

#include <QListWidget>
#include <QVBoxLayout>

TLanguageDialogForm::TLanguageDialogForm(QWidget* owner, TLocalisation* localisation)
    : TBaseDialogForm(owner), m_localisation(localisation ? *localisation : TLocalisation::Instance()) {
    setObjectName(QStringLiteral("LanguageDialogForm"));
    setWindowTitle(tr("Sprache auswählen"));
    resize(ScaledWidth(290, fontMetrics()), 201);
    auto* layout = new QVBoxLayout(MainPanel());
    m_list = new QListWidget(MainPanel());
    m_list->setObjectName(QStringLiteral("LanguageListBox"));
    layout->addWidget(m_list);
    FormCreate();
}

void TLanguageDialogForm::FormCreate() {
    const QString current = m_localisation.CurrentCode();
    for (const TLocalisation::TLanguage& language : m_localisation.Languages()) {
        auto* item = new QListWidgetItem(language.nativeName, m_list);
        item->setData(Qt::UserRole, language.id);
        item->setData(CodeRole, language.code);
        if (language.code == current)
            m_list->setCurrentItem(item);
    }
    // No listed language has the current code, so the first row is selected; an empty list stays
    // without a choice.
    if (!m_list->currentItem())
        m_list->setCurrentRow(0);
}

void TLanguageDialogForm::Apply() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString code = item->data(CodeRole).toString();
    // Choosing the current language loads nothing and so cannot fail.
    if (code != m_localisation.CurrentCode() && !m_localisation.SwitchTo(code))
        MessageBoxes().ShowError(
            this, tr("Die Sprachdatei für \"%1\" kann nicht geladen werden.").arg(item->text()));
}
