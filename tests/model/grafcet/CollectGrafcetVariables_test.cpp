// The document collects one variable per providing shape of all its layers before a run, children before
// the shape that holds them; a name used twice marks the later shape and fails the collection.

#include "tests/model/document/DocumentTestEnvironment.h"

#include "cad/shapes/Text.h"
#include "model/grafcet/GrafcetVariables.h"
#include "tests/support/model/TestVariableProvider.h"

#include <gtest/gtest.h>

namespace {

// Places test providers and a plain text on a drawing, runs the collection into the shared list
// and looks up which shape each name was bound to. The providers hang under the layer or under one
// another, so creation order and nesting decide which of two equal names comes first. Lookups
// ignore case.
class CollectGrafcetVariablesTest : public DrawingDocumentTest {
protected:
    TLTestVariableProvider* provider(TLShape* owner, const QString& name) {
        return TLTestVariableProvider::CreateNamed(owner, draft, name);
    }
    TLGrafcetVariableList variables;
};

TEST_F(CollectGrafcetVariablesTest, BindsEveryProvidingShape) {
    // An entry left from earlier use: the count of 3 below holds only if the collection drops it.
    variables.FindOrAdd("Old");
    TLTestVariableProvider* lamp = provider(layer, "H1");
    TLTestVariableProvider* block = provider(layer, "A1");
    TLTestVariableProvider* channel = provider(block, "A1.0");
    TLText::CreateAt(layer, draft, 0, 0)->SetText("no provider");
    EXPECT_TRUE(draft->CollectGrafcetVariables(&variables));
    ASSERT_EQ(variables.GetCount(), 3);
    EXPECT_EQ(variables.Find("h1")->GetShape(), lamp);
    EXPECT_EQ(variables.Find("A1")->GetShape(), block);
    EXPECT_EQ(variables.Find("A1.0")->GetShape(), channel);
    EXPECT_FALSE(lamp->GetErrorMarked());
}

TEST_F(CollectGrafcetVariablesTest, ADuplicateNameMarksTheLaterShapeAndTheCollectionGoesOn) {
    TLTestVariableProvider* step = provider(layer, "X1");
    // Differs from "X1" in case alone and still counts as a duplicate. M1 comes after it, so the
    // count of 2 shows that the clash does not stop the collection.
    TLTestVariableProvider* switchX1 = provider(layer, "x1");
    TLTestVariableProvider* load = provider(layer, "M1");
    EXPECT_FALSE(draft->CollectGrafcetVariables(&variables));
    EXPECT_EQ(variables.GetCount(), 2);
    EXPECT_EQ(variables.Find("X1")->GetShape(), step);
    EXPECT_EQ(variables.Find("M1")->GetShape(), load);
    EXPECT_FALSE(step->GetErrorMarked());
    EXPECT_TRUE(switchX1->GetErrorMarked());
    EXPECT_EQ(switchX1->GetErrorText(), "Doppelter Variablenname: x1");
}

TEST_F(CollectGrafcetVariablesTest, ChildrenComeBeforeTheShapeThatHoldsThem) {
    TLTestVariableProvider* outer = provider(layer, "K1");
    TLTestVariableProvider* inner = provider(outer, "k1");
    EXPECT_FALSE(draft->CollectGrafcetVariables(&variables));
    // The inner shape, though created later, is collected first and keeps the name, so the error
    // falls on the outer one.
    EXPECT_EQ(variables.Find("K1")->GetShape(), inner);
    EXPECT_EQ(outer->GetErrorText(), "Doppelter Variablenname: K1");
    EXPECT_EQ(inner->GetErrorText(), "");
}

} // namespace
