// The variables of a chart run: bound to a providing element or internal, and the sorted list that
// compares names without regard to case and refuses a second variable of a name.

#include "model/grafcet/GrafcetVariables.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/TestVariableProvider.h"

#include <gtest/gtest.h>

namespace {

class GrafcetVariableTest : public testing::Test {
protected:
    TLTestVariableProvider* provider(const QString& name) {
        return TLTestVariableProvider::CreateNamed(root, &draft, name);
    }
    // A variable made without a shape is unbound and keeps its value itself; its name has to be
    // given by hand.
    static std::unique_ptr<TLGrafcetVariable> internal(const QString& name) {
        auto variable = std::make_unique<TLGrafcetVariable>();
        variable->SetName(name);
        return variable;
    }
    static QStringList namesOf(const TLGrafcetVariableList& list) {
        QStringList names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.append(list.GetVariable(i)->GetName());
        return names;
    }

    FakeDraft draft;
    // Declared after the draft and so destroyed before it, together with the providers created
    // under root.
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

TEST_F(GrafcetVariableTest, ABoundVariableTakesTheProvidersNameAndValues) {
    TLTestVariableProvider* switchS1 = provider("S1");
    // Set before the variable is made, so that its name is put together from prefix and name: "X"
    // and "S1" give "XS1".
    switchS1->prefix = "X";
    TLGrafcetVariable variable(switchS1);
    EXPECT_TRUE(variable.IsBound());
    EXPECT_EQ(variable.GetShape(), switchS1);
    EXPECT_EQ(variable.GetName(), "XS1");
    // Changed after binding, and the variable must still see it: the value is asked from the
    // provider at each read.
    switchS1->value = 7;
    EXPECT_EQ(variable.GetIntValue(), 7);
    EXPECT_TRUE(variable.GetBoolValue());
    variable.SetIntValue(3);
    EXPECT_EQ(switchS1->value, 3);
    variable.SetBoolValue(false);
    // The provider keeps a record of what was written. A bool arrives as a number, so false is
    // logged as 0 after the 3.
    EXPECT_EQ(switchS1->writes, (QList<int>{3, 0}));
    EXPECT_EQ(variable.GetValue(), 0);
}

// A step ignores writes: the variable keeps the number written but goes on reading the step.
TEST_F(GrafcetVariableTest, AProviderThatIgnoresWritesIsStillRead) {
    TLTestVariableProvider* step = provider("1");
    step->readOnly = true;
    step->value = 1;
    TLGrafcetVariable variable(step);
    variable.SetIntValue(5);
    // Two getters, two sources: GetValue gives the variable's own last written number, GetIntValue
    // what the bound element says.
    EXPECT_EQ(variable.GetValue(), 5);
    EXPECT_EQ(variable.GetIntValue(), 1);
    EXPECT_EQ(step->value, 1);
}

TEST_F(GrafcetVariableTest, AShapeThatProvidesNothingGivesAnUnboundVariable) {
    // The box is a shape but provides no variable, so the constructor falls back to an unbound one
    // without a name. Such a variable counts any number but 0 as true, -4 included, and stores
    // true as 1.
    TLGrafcetVariable variable(root);
    EXPECT_FALSE(variable.IsBound());
    EXPECT_EQ(variable.GetShape(), nullptr);
    EXPECT_EQ(variable.GetName(), "");
    EXPECT_FALSE(variable.GetBoolValue());
    variable.SetIntValue(-4);
    EXPECT_EQ(variable.GetIntValue(), -4);
    EXPECT_TRUE(variable.GetBoolValue());
    variable.SetBoolValue(true);
    EXPECT_EQ(variable.GetIntValue(), 1);
}

TEST_F(GrafcetVariableTest, TheListIsSortedWithoutRegardToCase) {
    TLGrafcetVariableList list;
    // AddVariable returns the place where the variable ended up. "a" gets 0 and pushes the others
    // back, so an index kept from an earlier call may no longer fit.
    EXPECT_EQ(list.AddVariable(internal("b")), 0);
    EXPECT_EQ(list.AddVariable(internal("C")), 1);
    EXPECT_EQ(list.AddVariable(internal("a")), 0);
    // A comparison by character code would put "C" before "a" and "b".
    EXPECT_EQ(namesOf(list), (QStringList{"a", "b", "C"}));
    EXPECT_EQ(list.IndexOf("B"), 1);
    EXPECT_EQ(list.IndexOf("c"), 2);
    EXPECT_EQ(list.IndexOf("d"), -1);
    EXPECT_EQ(list.Find("A"), list.GetVariable(0));
    EXPECT_EQ(list.Find("x"), nullptr);
}

// Two steps named 1, or a step X1 and a switch x1: the second is refused by its name alone.
TEST_F(GrafcetVariableTest, ASecondVariableOfANameIsRefused) {
    TLGrafcetVariableList list;
    TLTestVariableProvider* step = provider("1");
    step->prefix = "X";
    list.AddVariable(std::make_unique<TLGrafcetVariable>(step));
    try {
        list.AddVariable(std::make_unique<TLGrafcetVariable>(provider("x1")));
        ADD_FAILURE() << "no error";
    } catch (const EGrafcetVariableError& error) {
        // The error carries the name as the refused variable spells it, "x1", not the "X1" already
        // in the list. Count and shape below show that the first variable survives the refusal.
        EXPECT_EQ(error.message(), "x1");
    }
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetVariable(0)->GetShape(), step);
}

TEST_F(GrafcetVariableTest, AListForOfferingNamesIgnoresDuplicates) {
    TLGrafcetVariableList list(true);
    list.AddVariable(internal("K1"));
    list.AddVariable(internal("A"));
    // Returns the index of the variable already there; its spelling "K1" is kept and the new
    // variable is dropped.
    EXPECT_EQ(list.AddVariable(internal("k1")), 1);
    EXPECT_EQ(namesOf(list), (QStringList{"A", "K1"}));
}

TEST_F(GrafcetVariableTest, FindOrAddAddsAnInternalVariableOnce) {
    TLGrafcetVariableList list;
    TLGrafcetVariable* added = list.FindOrAdd("Z");
    EXPECT_FALSE(added->IsBound());
    EXPECT_EQ(added->GetIntValue(), 0);
    // Found despite the other case, and the same object comes back, so a value stored under "Z" is
    // seen under "z".
    EXPECT_EQ(list.FindOrAdd("z"), added);
    EXPECT_EQ(list.GetCount(), 1);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
