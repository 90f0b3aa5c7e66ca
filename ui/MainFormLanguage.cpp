// The main window's change of the user-interface language.

#include "cad/utils/Utils.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/DocumentLayers.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/settings/ZelSettings.h"
#include "ui/Localisation.h"
#include "ui/MainForm.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/DBTreeView.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/partslist/PartListManager.h"

#include <QAction>
#include <QMenu>

void TZelMainForm::switchToStoredLanguage() {
    const int language = ZelSettings()->GetIDLang();
    if (language != GetPrimaryLanguage())
        TLocalisation::Instance().SwitchToLanguageId(language);
}

void TZelMainForm::SelectLanguageActionExecute() {
    if (TLZelDraft* draft = ActiveDraft())
        draft->DeselectAll();
    // The system library is closed while the language hook runs and opened again on both ways out,
    // so that a failing change does not leave the window without its library. After an exception
    // none of the captions below is touched.
    CloseSystemLibrary();
    try {
        RunHook(UiServices().MainWindow.SelectLanguage, this);
    } catch (...) {
        OpenSystemLibrary();
        throw;
    }
    OpenSystemLibrary();
    // The user library's root caption follows the language.
    LibraryTreeView(false)->SetFirstNodeCaption(tr("Nutzerbibliothek"));
    RebuildContentMenu();
    ApplyStyleSettings();
    retranslateActiveDocument();
    UpdatePageCaptions();
    UpdatePartListCaptions();
    UpdateCaption();
    // The language now in force is stored, whatever the hook did, so switchToStoredLanguage
    // compares with the one the window last showed.
    ZelSettings()->SetIDLang(GetPrimaryLanguage());
}

void TZelMainForm::retranslateActiveDocument() {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return;
    // Refreshing the date format and the text box may mark the drawing as changed; as the user
    // changed nothing in it, the flag is put back.
    const bool changed = document->GetCadChanged();
    TLZelDraft* draft = document->GetZelDraft();
    draft->GetTitleBlock()->UpdateDateFormat();
    // A missing layer or one of another type gives null here and is passed over.
    if (auto* textbox =
            qobject_cast<TLZelTextbox*>(draft->FindLayer(QString::fromLatin1(TLZelDraft::TextboxLayerName))))
        textbox->UpdateLanguage();
    document->SetCadChanged(changed);
}

void TZelMainForm::UpdatePartListCaptions() {
    for (int i = 0; i < TabCount(); ++i) {
        if (TPartListManager* partList = PartListAt(i))
            partList->UpdateColumnCaptions();
    }
}

void TZelMainForm::RebuildContentMenu() {
    // Emptied before any test, so that no entry of the former language remains when there is no
    // database to refill the menu from.
    TMainDataModule::ClearContentMenu(m_didacticMenu);
    if (!MainDataModule)
        return;
    // A database that fails here costs the teaching menu, never the start or the change of language.
    try {
        MainDataModule->CloseContentDatabase();
        if (!MainDataModule->OpenContentDatabase(true))
            return;
        MainDataModule->OpenTables();
        MainDataModule->BuildContentMenu(
            m_didacticMenu, Action(QStringLiteral("DictionaryAction")),
            [this](QAction* item) { GuardEvent([this, item] { ContentMenuItemClick(item); }); });
    } catch (const std::exception& error) {
        // The build may have failed halfway; the entries made so far are removed before the error
        // is reported.
        TMainDataModule::ClearContentMenu(m_didacticMenu);
        HandleException(error);
    }
}

void TZelMainForm::ContentMenuItemClick(QAction* item) {
    // An item carries only a number, which MainDataModule turns into the content's id.
    if (MainDataModule)
        MainDataModule->ShowContent(MainDataModule->ContentIdOfMenuItem(item->data().toInt()));
}

void TZelMainForm::ZelHelpActionExecute() {
    // Without the database the user has been told once already; the command then shows nothing.
    if (MainDataModule && MainDataModule->IsConnected())
        MainDataModule->ShowContent(MainDataModule->GetHelpContentId());
}
