#include "ui/windows/TextWindows.h"

#include "ui/MainWindowHooks.h"
#include "ui/windows/DictionaryDialog.h"
#include "ui/windows/LanguageDialog.h"
#include "ui/windows/LicenseAgreementDialog.h"
#include "ui/windows/NotepadForm.h"

void RegisterTextWindows() {
    MainWindowHooks().Dictionary = &TBaseForm::Execute<TDictionaryDialogForm>;
    MainWindowHooks().LicenceAgreement = &TBaseForm::Execute<TLicenseAgreementDialogForm>;
    MainWindowHooks().SelectLanguage = &TBaseForm::Execute<TLanguageDialogForm>;
    MainWindowHooks().Notepad = &TBaseForm::Execute<TNotepadForm>;
}
