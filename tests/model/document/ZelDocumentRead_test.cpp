// Reading drawing files into a document goes through the program's reader: objects that belong under a
// valve position or under the recorded diagram are refused elsewhere with the reader's German error, and
// the document stays as it was; the diagram and its time scale travel with the draft.

#include "DocumentTestEnvironment.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadReader.h"
#include "model/document/ZelDiagram.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Stands in for the element module's internal connection.
class TLDocumentTestConnection : public TLBaseShape {
    Q_OBJECT
public:
    explicit TLDocumentTestConnection(TLShape* owner) : TLBaseShape(owner) {}
};

namespace {

struct MisplacedCase {
    std::string name;
    QString objectLine;
    QString error;
};

void PrintTo(const MisplacedCase& c, std::ostream* out) {
    *out << c.name;
}

const MisplacedCase misplacedCases[] = {
    {"ConnectionDirectlyUnderALayer", "object C1: TLDocumentTestConnection",
     "TLValvePart als Anker erwartet"},
    {"DigitalBandUnderALayer", "object TLZelDigitalBand", "TLZelDiagram als Anker erwartet"},
    {"AnalogueBandUnderALayer", "object TLZelAnalogueBand", "TLZelDiagram als Anker erwartet"},
};

class DocumentRead : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        TLClassList::RegisterModule("document read test classes", {&TLClass::Of<TLDocumentTestConnection>()});
        SetInternalConnectionMaker(
            {&TLDocumentTestConnection::staticMetaObject,
             [this](const TLClass&, QObject* anchor) { return makeConnection(anchor); }});
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override {
        SetInternalConnectionMaker({});
        DocumentTest::TearDown();
    }
    TLMadeConnection makeConnection(QObject* anchor) {
        m_connections.push_back(CreateOwned<TLDocumentTestConnection>(qobject_cast<TLShape*>(anchor)));
        TLDocumentTestConnection* made = m_connections.back().get();
        // The anchor only keeps the pointer, so the test's class may stand in for the element module's.
        return {made, reinterpret_cast<TLInternalConnection*>(made)};
    }
    QString drawingFile(const QStringList& lines) {
        const QString fileName = m_folder.filePath(QStringLiteral("drawing.Zel2"));
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        return fileName;
    }

    QTemporaryDir m_folder;
    std::vector<TLOwned<TLDocumentTestConnection>> m_connections;
};

class MisplacedObject : public DocumentRead, public testing::WithParamInterface<MisplacedCase> {};

TEST_P(MisplacedObject, FailsTheLoadWithTheReadersErrorAndLeavesTheDocument) {
    TLZelCAD* document = newDocument();
    const QString fileName = drawingFile({"object TLZelDraft", "  object Drawing: TLZelLayer",
                                          "    " + GetParam().objectLine, "    end", "  end", "end"});
    try {
        document->LoadFromFile(fileName);
        FAIL() << "the load succeeded";
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Fehler in Datei in Zeile 3: ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(GetParam().error)) << error.message().toStdString();
    }
    EXPECT_EQ(document->GetDraft()->LayerCount(), 2);
    EXPECT_TRUE(m_connections.empty());
}

INSTANTIATE_TEST_SUITE_P(Objects, MisplacedObject, testing::ValuesIn(misplacedCases), CaseName());

TEST_F(DocumentRead, FailedLoadGivesTheTitleBlockItsValuesBack) {
    settings().SetCompany(1, QStringLiteral("ACME"));
    settings().SetUseCompanyPreSettings(1);
    TLZelCAD* document = newDocument();
    TLTitleBlock* titleBlock = document->GetZelDraft()->GetTitleBlock();
    titleBlock->SetDescription(QStringLiteral("Press"));
    document->SetCadChanged(false);
    int handlerCalls = 0;
    document->OnCadChanged = [&handlerCalls](TLCad*) { ++handlerCalls; };
    const QString fileName = drawingFile(
        {"object TLZelDraft", "  object TLTitleBlock", "    Description = 'Broken'", "    Company = 'Other'",
         "  end", "  object Drawing: TLZelLayer", "    object TLZelDigitalBand", "    end", "  end", "end"});
    EXPECT_THROW(document->LoadFromFile(fileName), EReadError);
    EXPECT_EQ(titleBlock->GetDescription(), "Press");
    EXPECT_EQ(titleBlock->GetCompany(), "ACME");
    EXPECT_FALSE(document->GetCadChanged());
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
    ASSERT_NE(read->GetZelDraft()->GetDiagram()->GetMMperSec(), 12.5);
    read->LoadFromFile(fileName);
    EXPECT_EQ(read->GetZelDraft()->GetDiagram()->GetMMperSec(), 12.5);
}

TEST_F(DocumentRead, UndoSnapshotsAndPreviewsReadWithTheProgramsReader) {
    TLZelCAD* document = newDocument();
    const TLOwned<TLHelpShape> preview(document->GetZelDraft()->GetHelpShapeClass()());
    ASSERT_NE(qobject_cast<TLZelHelpShape*>(preview.get()), nullptr);
    try {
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
    document->GetManager()->OnBeforeStep(document->GetManager(), 250);
    EXPECT_EQ(diagram->GetNewestTime(), 250);
    document->StopSimulation();
    document->StartSimulation();
    EXPECT_EQ(diagram->GetNewestTime(), 0) << "a new run is prepared with an empty diagram";
}

} // namespace

#include "ZelDocumentRead_test.moc"
