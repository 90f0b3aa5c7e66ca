// The main window's change of the user-interface language.

#include "cad/utils/Utils.h"
#include "model/document/DocumentLayers.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/settings/ZelSettings.h"
#include "ui/Localisation.h"
#include "ui/MainForm.h"
#include "ui/MainWindowHooks.h"
#include "ui/PartListManager.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/DBTreeView.h"
#include "ui/library/LibraryDataModules.h"

void TZelMainForm::switchToStoredLanguage() {
    const int language = ZelSettings()->GetIDLang();
    if (language != GetPrimaryLanguage())
        TLocalisation::Instance().SwitchToLanguageId(language);
}

void TZelMainForm::SelectLanguageActionExecute() {
    if (TLZelDraft* draft = ActiveDraft())
        draft->DeselectAll();
    CloseSystemLibrary();
    try {
        RunHook(MainWindowHooks().SelectLanguage, this);
    } catch (...) {
        OpenSystemLibrary();
        throw;
    }
    OpenSystemLibrary();
    // The user library's root caption follows the language.
    LibraryTreeView(false)->SetFirstNodeCaption(tr("Nutzerbibliothek"));
    ApplyStyleSettings();
    retranslateActiveDocument();
    UpdatePageCaptions();
    UpdatePartListCaptions();
    UpdateCaption();
    ZelSettings()->SetIDLang(GetPrimaryLanguage());
}

void TZelMainForm::retranslateActiveDocument() {
    TLZelCAD* document = ActiveDocument();
    if (!document)
        return;
    const bool changed = document->GetCadChanged();
    TLZelDraft* draft = document->GetZelDraft();
    draft->GetTitleBlock()->UpdateDateFormat();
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
