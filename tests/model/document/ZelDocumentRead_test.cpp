// Reading drawing files into a document goes through the program's reader: objects that belong under a
// valve position or under the recorded diagram are refused elsewhere with the reader's German error, and
// the document stays as it was; the diagram and its time scale travel with the draft.

#include "DocumentTestEnvironment.h"

#include "cad/drawingtext/CadReader.h"
#include "model/document/ZelDiagram.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct MisplacedCase {
    std::string name;
    // Given without indentation; the test puts it under a layer.
    QString objectLine;
    // Only the end of the message, which names the parent class the reader expected.
    QString error;
};

// Prints the name alone, which is enough to find the case in the table below.
void PrintTo(const MisplacedCase& c, std::ostream* out) {
    *out << c.name;
}

const MisplacedCase misplacedCases[] = {
    {"ConnectionDirectlyUnderALayer", "object TLInternalConnection", "TLValvePart als Anker erwartet"},
    {"DigitalBandUnderALayer", "object TLZelDigitalBand", "TLZelDiagram als Anker erwartet"},
    {"AnalogueBandUnderALayer", "object TLZelAnalogueBand", "TLZelDiagram als Anker erwartet"},
};

class DocumentRead : public DocumentTest {
protected:
    void SetUp() override {
        // The base fixture has to be ready before anything here uses a document.
        DocumentTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }
    // Puts line breaks between the lines but none after the last. Each call writes the same file
    // anew, so only the latest text can be loaded. If the file cannot be opened, the name is
    // returned all the same.
    QString drawingFile(const QStringList& lines) {
        const QString fileName = m_folder.filePath(QStringLiteral("drawing.Zel2"));
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        return fileName;
    }

    QTemporaryDir m_folder;
};

class MisplacedObject : public DocumentRead, public testing::WithParamInterface<MisplacedCase> {};

// The start and the end of the message are checked apart, which leaves the wording between them
// free.
TEST_P(MisplacedObject, FailsTheLoadWithTheReadersErrorAndLeavesTheDocument) {
    TLZelCAD* document = newDocument();
    const QString fileName = drawingFile({"object TLZelDraft", "  object Drawing: TLZelLayer",
                                          "    " + GetParam().objectLine, "    end", "  end", "end"});
    try {
        document->LoadFromFile(fileName);
        // Reached only when nothing was thrown. FAIL records the failure and returns; it throws no
        // EReadError that the handler below could catch.
        FAIL() << "the load succeeded";
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Fehler in Datei in Zeile 3: ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(GetParam().error)) << error.message().toStdString();
    }
    EXPECT_EQ(document->GetDraft()->LayerCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Objects, MisplacedObject, testing::ValuesIn(misplacedCases), CaseName());

TEST_F(DocumentRead, FailedLoadGivesTheTitleBlockItsValuesBack) {
    // Both settings are made before the document is created, so its title block starts with ACME.
    // The file's other company name can then show whether the old value came back.
    settings().SetCompany(1, QStringLiteral("ACME"));
    settings().SetUseCompanyPreSettings(1);
    TLZelCAD* document = newDocument();
    TLTitleBlock* titleBlock = document->GetZelDraft()->GetTitleBlock();
    titleBlock->SetDescription(QStringLiteral("Press"));
    // Clears the mark left by setting the description. It comes before the handler is attached, so
    // this call cannot be counted.
    document->SetCadChanged(false);
    int handlerCalls = 0;
    document->OnCadChanged = [&handlerCalls](TLCad*) { ++handlerCalls; };
    // The order matters: the title block is read first and the misplaced band only later, so the
    // load fails after the new values were met and the old ones have to be restored.
    const QString fileName = drawingFile(
        {"object TLZelDraft", "  object TLTitleBlock", "    Description = 'Broken'", "    Company = 'Other'",
         "  end", "  object Drawing: TLZelLayer", "    object TLZelDigitalBand", "    end", "  end", "end"});
    EXPECT_THROW(document->LoadFromFile(fileName), EReadError);
    EXPECT_EQ(titleBlock->GetDescription(), "Press");
    EXPECT_EQ(titleBlock->GetCompany(), "ACME");
    EXPECT_FALSE(document->GetCadChanged());
    // Neither the failed load nor the putting back of the values may look like a change by the
    // user.
    EXPECT_EQ(handlerCalls, 0);
    titleBlock->SetDescription(QStringLiteral("Lift"));
    EXPECT_EQ(handlerCalls, 1) << "the change handler is still in place";
}

TEST_F(DocumentRead, DiagramTimeScaleTravelsWithTheDraft) {
    TLZelCAD* written = newDocument();
    written->GetZelDraft()->GetDiagram()->SetMMperSec(12.5);
    const QString fileName = m_folder.filePath(QStringLiteral("diagram.Zel2"));
    written->SaveToFile(fileName);
    TLZelCAD* read = newDocument();
    // Guards the test itself: if a new document already had 12.5, the check after the load would
    // prove nothing.
    ASSERT_NE(read->GetZelDraft()->GetDiagram()->GetMMperSec(), 12.5);
    read->LoadFromFile(fileName);
    EXPECT_EQ(read->GetZelDraft()->GetDiagram()->GetMMperSec(), 12.5);
}

TEST_F(DocumentRead, UndoSnapshotsAndPreviewsReadWithTheProgramsReader) {
    TLZelCAD* document = newDocument();
    // The draft supplies the class of its help shape, and calling that class creates one. The cast
    // below shows that it is the program's own kind.
    const TLOwned<TLHelpShape> preview(document->GetZelDraft()->GetHelpShapeClass()());
    ASSERT_NE(qobject_cast<TLZelHelpShape*>(preview.get()), nullptr);
    try {
        // The text holds a band with no diagram around it, so a reader that knows the rule must
        // refuse it.
        preview->GetReaderClass()(false)->ReadFromText(preview.get(),
                                                       QStringLiteral("object TLZelDigitalBand\r\nend\r\n"));
        FAIL() << "the band was read";
    } catch (const EReadError& error) {
        // Only the program's reader knows where a band belongs.
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("TLZelDiagram als Anker erwartet")))
            << error.message().toStdString();
    }
}

// The manager's events reach the document's diagram.
TEST_F(DocumentRead, ManagerEventsReachTheDiagram) {
    TLZelCAD* document = newDocument();
    TLZelDiagram* diagram = document->GetZelDraft()->GetDiagram();
    document->StartSimulation();
    // Raises the step event by hand with a chosen time, so the result does not hang on a real
    // clock.
    document->GetManager()->OnBeforeStep(document->GetManager(), 250);
    EXPECT_EQ(diagram->GetNewestTime(), 250);
    document->StopSimulation();
    // The second start is the point of the test: without a fresh preparation the diagram would
    // still show 250 from the first run.
    document->StartSimulation();
    EXPECT_EQ(diagram->GetNewestTime(), 0) << "a new run is prepared with an empty diagram";
}

} // namespace
