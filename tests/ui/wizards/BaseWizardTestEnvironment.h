#pragma once

// Wizard tests run in the temporary home of the shell tests, with recorded message boxes and the fixture
// system library installed as the program's system library.

#include "model/document/ZelHelpShape.h"
#include "tests/support/ui/FixtureSystemLibrary.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"

#include <QStringList>
#include <memory>
#include <optional>

class WizardTest : public UiTest {
protected:
    static constexpr int Mm = 1000000;

    void SetUp() override {
        UiTest::SetUp();
        installLibrary(TFixtureSystemLibrary::Entries());
    }
    void TearDown() override {
        UiServices().MainWindow = {};
        m_library.reset();
        UiTest::TearDown();
    }

    // Installs a library of the given entries in place of the fixture's.
    void installLibrary(const QList<TFixtureEntry>& entries) {
        m_library.reset();
        m_library.emplace(entries);
        ASSERT_TRUE(m_library->IsReady());
    }
    // The fixture's entries without the given part types.
    static QList<TFixtureEntry> entriesWithout(const QStringList& partTypes) {
        QList<TFixtureEntry> kept;
        for (const TFixtureEntry& entry : TFixtureSystemLibrary::Entries()) {
            if (!partTypes.contains(entry.partType))
                kept.append(entry);
        }
        return kept;
    }
    // The descriptions of the fixture entries whose texts are texts, in order ("?" for an unknown text).
    static QStringList descriptionsOf(const QStringList& texts) {
        QStringList descriptions;
        for (const QString& text : texts) {
            QString found = QStringLiteral("?");
            for (const TFixtureEntry& entry : TFixtureSystemLibrary::Entries()) {
                if (entry.text == text)
                    found = entry.description;
            }
            descriptions.append(found);
        }
        return descriptions;
    }
    template <class Form> std::unique_ptr<Form> createWizard() {
        return std::unique_ptr<Form>(TBaseForm::Create<Form>(nullptr));
    }

    std::optional<TFixtureSystemLibraryInstallation> m_library;
};
