// The drawing text of the element bases: the keys in their order with the defaults of a new element, the
// texts that read back byte for byte, and which classes the module registers.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Text.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/SimulationShapeClasses.h"
#include "model/elements/ZelElement.h"
#include "tests/support/model/TestElements.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// These blocks are joined to whole texts in the order of inheritance. They hold the values of a
// fresh element, so a changed default or a moved key fails the comparison. The two leading spaces
// are the indentation of an object at the top level.
const QString drawingShapeLines = "  Locked = False\r\n"
                                  "  Visible = True\r\n"
                                  "  BrushColor = clWhite\r\n"
                                  "  BrushStyle = bsClear\r\n"
                                  "  PenColor = clNone\r\n"
                                  "  PenMode = pmCopy\r\n"
                                  "  PenStyle = psSolid\r\n"
                                  "  PenWidth = 300000\r\n";
const QString elementLines = "  Identification = ''\r\n"
                             "  ReferenceX = 0\r\n"
                             "  ReferenceY = 0\r\n"
                             "  Version = 1\r\n";
const QString typedLines = "  ElementType = etNone\r\n";
const QString simulatableLines = "  PartNumber = ''\r\n"
                                 "  PartNumberFramed = False\r\n"
                                 "  PictureID = -1\r\n"
                                 "  SectionalDrawingID = -1\r\n";
const QString connectorLines = "  ConnectionText = ''\r\n"
                               "  ConnectIdent = ciUndefined\r\n";
// A new element has two nodes at the origin, as no bounds have been set. They are nested objects
// and follow all the keys.
const QString boxNodes = "  object TLNode\r\n"
                         "    X = 0\r\n"
                         "    Y = 0\r\n"
                         "  end\r\n"
                         "  object TLNode\r\n"
                         "    X = 0\r\n"
                         "    Y = 0\r\n"
                         "  end\r\n";

class ElementText : public testing::Test {
protected:
    // The root is passed twice, as owner and as draft. The element is written straight after
    // creation, so nothing but the defaults can appear.
    template <class T> QString newElementText() {
        TLCadWriter writer;
        writer.WriteObject(TLBase::Create<T>(root.get(), root.get(), QStringLiteral("E")));
        return writer.GetText();
    }

    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
};

TEST_F(ElementText, EachBaseWritesItsKeysAfterTheInheritedOnes) {
    const QString nodesAndEnd = boxNodes + "end\r\n";
    EXPECT_EQ(newElementText<TLZelElement>(),
              "object E: TLZelElement\r\n" + drawingShapeLines + elementLines + nodesAndEnd);
    EXPECT_EQ(newElementText<TLTypedZelElement>(), "object E: TLTypedZelElement\r\n" + drawingShapeLines +
                                                       elementLines + typedLines + nodesAndEnd);
    EXPECT_EQ(newElementText<TLSimulatableElement>(), "object E: TLSimulatableElement\r\n" +
                                                          drawingShapeLines + elementLines + typedLines +
                                                          simulatableLines + nodesAndEnd);
    // The connector's keys follow the typed ones directly, without those of the simulatable
    // element: the two are separate branches above the same typed base.
    EXPECT_EQ(newElementText<TLBaseConnector>(), "object E: TLBaseConnector\r\n" + drawingShapeLines +
                                                     elementLines + typedLines + connectorLines +
                                                     nodesAndEnd);
}

// Elements with every key changed (and a label), whose written text reads back and writes out unchanged.
struct RoundTripCase {
    const char* name;
    std::function<TLZelElement*(TLShape* root)> build;
    QStringList changedLines; // the own keys as the text must give them
};

std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) {
    return out << c.name;
}

// The identification, reference and version are repeated as text lines in the round trip test, so
// a value changed here must be changed there too. The negative numbers check that the sign
// survives.
void changeElementKeys(TLZelElement* element) {
    element->SetBoundsRect({-1000000, 2000000, 5000000, 7000000});
    element->SetIdentification("5/2-Wegeventil");
    element->SetReferenceX(-2000000);
    element->SetReferenceY(3000000);
    element->SetVersion(4);
}

const RoundTripCase roundTripCases[] = {
    {"SimulatableElement",
     [](TLShape* root) -> TLZelElement* {
         auto* element = TLBase::Create<TLSimulatableElement>(root, root->GetDraft(), QStringLiteral("E"));
         changeElementKeys(element);
         element->SetElementType(Cad::etHydraulic);
         // The label is a nested object with a name of its own, so the round trip covers children
         // as well as keys.
         TLText::CreateAt(element, root->GetDraft(), 100, 200)->SetName("Label");
         element->SetPartNumber("1V1");
         element->SetPartNumberFramed(true);
         element->SetPictureID(12);
         element->SetSectionalDrawingID(13);
         return element;
     },
     {"ElementType = etHydraulic", "PartNumber = '1V1'", "PartNumberFramed = True", "PictureID = 12",
      "SectionalDrawingID = 13"}},
    {"Connector",
     [](TLShape* root) -> TLZelElement* {
         auto* connector = TLBase::Create<TLTestConnector>(root, root->GetDraft(), QStringLiteral("E"));
         changeElementKeys(connector);
         connector->SetElementType(Cad::etPneumatic);
         connector->SetConnectionText("P");
         connector->SetConnectIdent(Elements::ciX);
         // The label is not created here: the connector already has a child right after its
         // construction, which only gets a name. Reading must not end up with a second one, or the
         // texts would differ.
         connector->GetChild(0)->SetName("Label");
         return connector;
     },
     {"ElementType = etPneumatic", "ConnectionText = 'P'", "ConnectIdent = ciX"}},
};

class ElementTextRoundTrip : public ElementText, public testing::WithParamInterface<RoundTripCase> {
protected:
    // The reader creates objects by class name, so the test classes must be known before the text
    // is read.
    void SetUp() override { RegisterTestElements(); }
};

TEST_P(ElementTextRoundTrip, ReadsBackAndWritesTheSameText) {
    const QString written = GetParam().build(root.get())->SaveToString();
    // The text is already held in a string, so the original can go. The single child counted after
    // reading is then surely the one that was read.
    root->ClearChildren();
    root->GetReaderClass()(false)->ReadFromText(root.get(), written);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->SaveToString().toStdString(), written.toStdString());
    // Every changed key is in the text.
    QStringList changedLines = GetParam().changedLines;
    // These lines match the values set by changeElementKeys and apply to each case.
    changedLines << "Identification = '5/2-Wegeventil'"
                 << "ReferenceX = -2000000"
                 << "ReferenceY = 3000000"
                 << "Version = 4";
    // The line is searched with the line ends and exactly two spaces around it. So "Version = 4"
    // is not found in "Version = 40", nor in a nested object, which is indented further.
    for (const QString& line : std::as_const(changedLines))
        EXPECT_TRUE(written.contains("\r\n  " + line + "\r\n")) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ChangedKeys, ElementTextRoundTrip, testing::ValuesIn(roundTripCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(SimulationShapeClasses, OnlyTheSimulatedElementIsReadable) {
    RegisterSimulationShapeClasses();
    const TLClass* simulatable = TLClassList::FindClass("TLSimulatableElement");
    ASSERT_NE(simulatable, nullptr);
    // Finding the name is not enough: the entry must lead to the class itself, since a reader
    // creates what is registered under the name.
    EXPECT_EQ(simulatable->metaObject, &TLSimulatableElement::staticMetaObject);
    // TLZelElement is made readable by the drawing layer's registration (groups turned into elements).
    for (const char* name : {"TLTypedZelElement", "TLBaseConnector"})
        EXPECT_EQ(TLClassList::FindClass(name), nullptr) << name;
    // The class list is shared by the whole program, so a name registered twice would show here
    // even if another module had added it.
    EXPECT_TRUE(TLClassList::Instance().DuplicateNames().isEmpty());
}

} // namespace
