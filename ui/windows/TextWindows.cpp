/*
 * Stores the matching TBaseForm::Execute instantiation in the shared hooks for four main window
 * commands. Registration opens no form, and assigning one of these hooks again later replaces the
 * form set here.
 */
#include "ui/windows/TextWindows.h"

#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/DictionaryDialog.h"
#include "ui/windows/LanguageDialog.h"
#include "ui/windows/LicenseAgreementDialog.h"
#include "ui/windows/NotepadForm.h"

void RegisterTextWindows() {
    UiServices().MainWindow.Dictionary = &TBaseForm::Execute<TDictionaryDialogForm>;
    UiServices().MainWindow.LicenceAgreement = &TBaseForm::Execute<TLicenseAgreementDialogForm>;
    UiServices().MainWindow.SelectLanguage = &TBaseForm::Execute<TLanguageDialogForm>;
    UiServices().MainWindow.Notepad = &TBaseForm::Execute<TNotepadForm>;
}
