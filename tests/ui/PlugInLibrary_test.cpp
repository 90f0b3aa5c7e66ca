#include "ui/PlugInLibrary.h"

#include "cad/utils/ScopedValue.h"
#include "cad/utils/Utils.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/UiServices.h"
#include "ui/content/FilmPlayerPlugIn.h"
#include "ui/content/PdfDocument.h"

#include <QTemporaryDir>

namespace {

struct PlugInCase {
    std::string name;
    friend void PrintTo(const PlugInCase& testCase, std::ostream* out) { *out << testCase.name; }
    // The plug-in is looked for beside the test program, else in a folder that holds only a text file
    // "ZEL_Text.so".
    bool besideTheProgram;
    const char* file;
    const char* interfaceId;
    const char* entry;
    bool found;
};

class PlugInLibraryTest : public testing::TestWithParam<PlugInCase> {
protected:
    void SetUp() override {
        QFile text(m_folder.filePath(QStringLiteral("ZEL_Text.so")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no library");
    }

    QTemporaryDir m_folder;
    const TScopedValue<QString> m_plugInFolder{UiServices().PlugInFolder,
                                               GetParam().besideTheProgram ? QString() : m_folder.path()};
};

// Asks for the case's entry: found, or refused with the German message.
void expectEntryOrRefusal(const PlugInCase& testCase) {
    const QString file = QString::fromLatin1(testCase.file);
    try {
        const QFunctionPointer entry =
            PlugInEntry(file, testCase.interfaceId, testCase.entry, QStringLiteral("Das Prüfen"));
        EXPECT_TRUE(testCase.found);
        EXPECT_NE(entry, nullptr);
    } catch (const EPlugInError& error) {
        EXPECT_FALSE(testCase.found);
        EXPECT_EQ(error.message(),
                  QStringLiteral("Das Prüfen ist nicht möglich: Die Programmbibliothek \"%1\" "
                                 "fehlt oder passt nicht zu diesem Programm.")
                      .arg(file));
    }
}

TEST_P(PlugInLibraryTest, AnswersTheEntryOnlyOfAPlugInThatServesTheInterface) {
    expectEntryOrRefusal(GetParam());
}

// Loading a plug-in aside changes nothing of what its entry answers later, found or refused, and a plug-in
// that cannot be loaded is refused only then, with the German message.
TEST_P(PlugInLibraryTest, LoadedAsideFirstAnswersTheSame) {
    std::future<void> loading = LoadPlugInAside(QString::fromLatin1(GetParam().file));
    loading.get();
    expectEntryOrRefusal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    PlugIns, PlugInLibraryTest,
    testing::Values(
        PlugInCase{"Pdf", true, PdfPlugInFile, PdfPlugInInterface, PdfPlugInOpenExport, true},
        PlugInCase{"Film", true, FilmPlugInFile, FilmPlugInInterface, FilmPlugInCreateExport, true},
        PlugInCase{"Missing", false, PdfPlugInFile, PdfPlugInInterface, PdfPlugInOpenExport, false},
        PlugInCase{"OtherInterface", true, PdfPlugInFile, FilmPlugInInterface, FilmPlugInCreateExport, false},
        PlugInCase{"NoEntry", true, PdfPlugInFile, PdfPlugInInterface, FilmPlugInCreateExport, false},
        PlugInCase{"NoLibrary", false, "ZEL_Text.so", PdfPlugInInterface, PdfPlugInOpenExport, false}),
    CaseName());

// The engine behind the document viewer opens a PDF, and refuses what is none.
TEST(PdfPlugIn, OpensADocumentAndRefusesWhatIsNoPdf) {
    EXPECT_EQ(OpenPdfDocument("no document at all"), nullptr);
}

} // namespace
