#pragma once

// The program's own translations, as built beside the program, with the interface starting in German; a
// test that switches the language through the language dialog ends in German again, with the locale it
// found.

#include "model/settings/ZelSettings.h"
#include "ui/Localisation.h"
#include "ui/TranslatorFilter.h"
#include "ui/windows/TextWindows.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

class GermanStart {
public:
    void Begin() {
        localisation().SetFolder(QCoreApplication::applicationDirPath());
        ASSERT_TRUE(localisation().SwitchTo(QStringLiteral("de")));
        SetTranslatorFilter(TranslatorFilter);
        RegisterTextWindows();
        ZelSettings()->SetIDLang(TLocalisation::GermanLanguageId);
    }
    void End() {
        localisation().SwitchTo(QStringLiteral("de"));
        QLocale::setDefault(m_previousLocale);
    }

private:
    static TLocalisation& localisation() { return TLocalisation::Instance(); }

    QLocale m_previousLocale;
};
