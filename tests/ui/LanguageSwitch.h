#pragma once

// The program's own translations, as built beside the program, with the interface starting in German, and
// the language chosen as the user chooses it: "Sprache auswählen.." from the main window's menu bar, the
// language picked by its native name, Ok. A test ends in German again, with the locale it found.

#include "model/settings/ZelSettings.h"
#include "tests/support/ui/AnswerModalDialog.h"
#include "ui/Localisation.h"
#include "ui/TranslatorFilter.h"
#include "ui/UiServices.h"
#include "ui/windows/LanguageDialog.h"
#include "ui/windows/TextWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

class LanguageSwitch {
public:
    void Begin() {
        localisation().SetFolder(QCoreApplication::applicationDirPath());
        ASSERT_TRUE(localisation().SwitchTo(QStringLiteral("de")));
        UiServices().TranslatorFilter = TranslatorFilter;
        RegisterTextWindows();
        ZelSettings()->SetIDLang(TLocalisation::GermanLanguageId);
    }
    void End() {
        localisation().SwitchTo(QStringLiteral("de"));
        QLocale::setDefault(m_previousLocale);
    }

    // The menu item bound to the action named name, as the user finds it in the window's menu bar.
    static QAction* MenuBarItem(const QWidget* window, const char* name) {
        for (const QAction* title : window->findChild<QMenuBar*>()->actions()) {
            for (QAction* action : title->menu()->actions()) {
                if (action->objectName() == QLatin1String(name))
                    return action;
            }
        }
        ADD_FAILURE() << "no menu item " << name;
        return nullptr;
    }
    // Chooses the language shown as nativeName in the dialog of "Sprache auswählen.." and presses Ok;
    // answers the names the dialog listed.
    static QStringList ChooseLanguage(const QWidget* window, const QString& nativeName) {
        QAction* command = MenuBarItem(window, "SelectLanguageAction");
        if (!command)
            return {};
        QStringList listed;
        AnswerModalDialog<TLanguageDialogForm> answer([&](TLanguageDialogForm* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("LanguageListBox"));
            for (int row = 0; row < list->count(); ++row) {
                listed.append(list->item(row)->text());
                if (list->item(row)->text() == nativeName)
                    list->setCurrentRow(row);
            }
            dialog->OkButton()->click();
        });
        command->trigger();
        answer.Wait();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        EXPECT_TRUE(listed.contains(nativeName)) << listed.join(QLatin1Char(',')).toStdString();
        return listed;
    }

private:
    static TLocalisation& localisation() { return TLocalisation::Instance(); }

    QLocale m_previousLocale;
};
