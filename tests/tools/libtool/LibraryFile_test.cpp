// The library built from the manifest: its tables as the program reads them, the English names through
// the system library's translation, and its folder tree on the real main window's "System" page.

#include "tests/tools/libtool/LibraryData.h"
#include "tests/ui/library/PanelTestEnvironment.h"
#include "tools/libtool/LibraryDatabase.h"

#include "cad/editing/Layer.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ZelElement.h"

#include <QDir>
#include <QFileDialog>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks a library database written from the shipped manifest against that same manifest. The
// set-up writes the database before each test; a test then reads it with plain SQL or opens it
// through the system library module, and the tests that need the main window open the library
// first and the window second. The sample tests build on this: they open drawings through the file
// dialog and compare the element names with those of the same file loaded into a separate
// document.
class BuiltLibrary : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        WriteLibraryDatabase(ShippedManifest(), systemFile());
    }
    // The global points at the module that m_system owns, so a further call replaces the module
    // and earlier pointers to it become invalid. A failed Open is recorded as a failure, but the
    // test goes on.
    TZelSystemLibraryDataModule* openSystemLibrary() {
        m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        ZelSystemLibraryDataModule = m_system.get();
        EXPECT_TRUE(m_system->Open(true));
        return m_system.get();
    }
};

TEST_F(BuiltLibrary, HoldsTheDataVersionAndEveryEntryInManifestOrder) {
    EXPECT_EQ(rows(systemFile(), QStringLiteral("PRAGMA user_version")),
              QStringList{QString::number(LibraryDataVersion)});
    const QStringList entries =
        rows(systemFile(), QStringLiteral("select Description from Catalogue order by ID"));
    // The loop below uses the same index for both lists, so a difference in size has to stop the
    // test here.
    ASSERT_EQ(entries.size(), ShippedManifest().Entries().size());
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], ShippedManifest().Entries()[i].german);
    EXPECT_EQ(rows(systemFile(), QStringLiteral("select count(*) from Catalogue where Content is not null")),
              QStringList{QStringLiteral("0")});
}

// The pipe and wire lines take the first junction part whose first shape has the line's medium, so each
// medium needs exactly one.
TEST_F(BuiltLibrary, GivesTheMainWindowsJunctionListExactlyOnePartPerMedium) {
    openSystemLibrary();
    openWindow();
    const auto* parts = qobject_cast<const TLNamedStringList*>(window->JunctionParts());
    ASSERT_NE(parts, nullptr);
    QMap<Cad::TElementType, int> perMedium;
    // Each part goes into a fresh help shape, and the medium is taken from the element that the
    // insertion returns. A part that yields no typed element stops the test with the start of its
    // text.
    for (const QString& text : parts->GetStrings()) {
        const TLOwned<TLZelHelpShape> trial = CreateOwned<TLZelHelpShape>();
        const auto* element = qobject_cast<TLTypedZelElement*>(InsertShapesFromText(trial.get(), 0, 0, text));
        ASSERT_NE(element, nullptr) << text.left(40).toStdString();
        ++perMedium[element->GetElementType()];
    }
    // A medium without a part counts as 0 here, so a missing part fails just as a second one does.
    for (const Cad::TElementType medium :
         {Cad::etPneumatic, Cad::etHydraulic, Cad::etElectric, Cad::etGrafcet})
        EXPECT_EQ(perMedium.value(medium), 1) << "medium " << int(medium);
}

TEST_F(BuiltLibrary, TranslatesEveryGermanNameToItsEnglishNameInEnglish) {
    useLanguage(QLocale::English);
    TZelSystemLibraryDataModule* library = openSystemLibrary();
    library->OpenQueries();
    // Stops before the loop, so a wrong language shows up as one failure and not as one for each
    // entry.
    ASSERT_EQ(library->Language(), EnglishLanguage);
    for (const TManifestEntry& entry : ShippedManifest().Entries())
        EXPECT_EQ(library->TranslateName(entry.german), entry.english) << entry.german.toStdString();
}

TEST_F(BuiltLibrary, OpensOnTheSystemPageWithTheFolderTree) {
    openSystemLibrary();
    openWindow();
    window->LibraryPageControl()->setCurrentIndex(0);
    // Delivers the queued calls waiting for any object, since the test runs no event loop between
    // the page change and reading the tree.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const QModelIndex root = tree(true)->FirstNode();
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root.data().toString(), QStringLiteral("Systembibliothek"));
    QStringList top;
    for (int row = 0; row < tree(true)->model()->rowCount(root); ++row)
        top.append(tree(true)->model()->index(row, 0, root).data().toString());
    EXPECT_EQ(
        top, (QStringList{"Pneumatik", "Hydraulik", "Elektrik", "GRAFCET", "Symbolteile (für Assistenten)"}));
    const QModelIndex valves = tree(true)->FindFolder(4);
    ASSERT_TRUE(valves.isValid());
    EXPECT_EQ(valves.data().toString(), QStringLiteral("Wegeventile"));
}

// A shipped sample opened through "Beispiele öffnen..": every simulatable element directly on the layer
// "Drawing" whose name is a library entry's name carries that entry's name in the chosen language.
class OpenedSample : public BuiltLibrary, public testing::WithParamInterface<QLocale::Language> {
protected:
    // The identifications of the simulatable elements directly on the layer "Drawing" of document.
    static QStringList elementNames(TLZelCAD* document) {
        // Follows the order of the layer's children and does not descend into them; without the
        // layer the list is empty.
        QStringList names;
        const TLLayer* layer = document->GetZelDraft()->FindLayer(QStringLiteral("Drawing"));
        for (TLShape* shape : layer ? layer->GetChildren() : TLShapeList())
            if (const auto* element = qobject_cast<TLSimulatableElement*>(shape))
                names.append(element->GetIdentification());
        return names;
    }
    // The names as the file stores them.
    static QStringList storedNames(const QString& path) {
        const std::unique_ptr<TLZelCAD> stored(TLCad::Create<TLZelCAD>());
        stored->LoadFromFile(path);
        return elementNames(stored.get());
    }
    void openSample(const QString& path) {
        // The answer is set up before the action is triggered, because the modal dialog needs
        // someone to choose the file. It holds path by reference, so it has to be finished before
        // this method returns.
        AnswerModalDialog<QFileDialog> answer(
            [&](QFileDialog* dialog) { ChooseFileAndAccept(dialog, path); });
        action("OpenSamplesAction")->trigger();
        answer.Wait();
    }
};

TEST_P(OpenedSample, NamesItsElementsInTheChosenLanguage) {
    const bool english = GetParam() == QLocale::English;
    useLanguage(GetParam());
    openSystemLibrary();
    openWindow();
    int translated = 0;
    for (const QString& file : QDir(QStringLiteral(ZEL_SAMPLES_DIR)).entryList({"*.Zel2"}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        const QString path = QStringLiteral(ZEL_SAMPLES_DIR "/") + file;
        openSample(path);
        // Without this stop, a sample that failed to open would leave the names of another
        // document to be compared.
        ASSERT_EQ(window->ActiveDocument()->GetFileName(), path);
        QStringList expected;
        for (const QString& name : storedNames(path)) {
            // A name without an entry stays as stored, in English too. Only a name that really
            // differs counts as translated, so the German run stays at 0.
            const TManifestEntry* entry = ShippedManifest().FindEntry(name);
            expected.append(english && entry ? entry->english : name);
            translated += expected.last() != name ? 1 : 0;
        }
        EXPECT_EQ(elementNames(window->ActiveDocument()), expected);
        EXPECT_FALSE(window->ActiveDocument()->GetCadChanged()) << "naming the elements changes nothing";
    }
    // In English at least one name over all samples must have changed; otherwise the comparisons
    // above would pass without testing any translation.
    EXPECT_EQ(translated > 0, english);
}

INSTANTIATE_TEST_SUITE_P(Languages, OpenedSample, testing::Values(QLocale::German, QLocale::English),
                         [](const testing::TestParamInfo<QLocale::Language>& each) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ between the parameters.
                             return each.param == QLocale::English ? std::string("English")
                                                                   : std::string("German");
                         });

} // namespace
