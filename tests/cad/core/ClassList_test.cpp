// The class registry and the unique shape names. Name counters only grow during a process, so each case
// uses a test class of its own and expects consecutive numbers from 1.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/core/Node.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/FakeDraft.h"

#include <QSet>
#include <gtest/gtest.h>

// Stand-ins for two classes that old drawings name by their former names.
class TLPneumaticConnector : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
// Answers to the former name TLCylinderConnector, as the class above answers to TLConnector. The
// test registers both before it looks them up.
class TLDirectedConnector : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
// Counted names drop the leading T of the class name, so the first unnamed box of this class is
// LCountedBox1. The count belongs to the class: if another case created unnamed boxes of it in the
// same process, the expected 1 and 2 would shift.
class TLCountedBox : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
class TLCaseBox : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
class TLReadBox : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
// Has a class of its own because its case uses up the numbers 1 to 6 and frees one name in
// between.
class TLDeletedBox : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
class TLHelpedBox : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};
// A class whose name differs from TLLayer's only in case.
class TLlayer : public TLShape {
    Q_OBJECT
public:
    using TLShape::TLShape;
};

namespace {

// Shapes made here hang below root and are freed with it, which releases their names. The class
// registry and the name counters outlive the fixture, so what one case registers or counts stays
// visible to later cases in the same process.
class ClassListTest : public testing::Test {
protected:
    // Without an owner the shape goes directly under root. An empty name asks for a counted one.
    template <class T> TLShape* create(const QString& name, TLShape* owner = nullptr) {
        return TLBase::Create<T>(owner ? owner : root, &draft, name);
    }

    // Must be declared before rootOwner. Members are destroyed in reverse order, and the shapes
    // still hold a pointer to the draft while they are being freed.
    FakeDraft draft;
    const TLOwned<TLShape> rootOwner = CreateOwned<TLShape>(nullptr, &draft, QString());
    TLShape* root = rootOwner.get();
};

TEST_F(ClassListTest, TheFrameworkRegistersItsClassesFirstInOrder) {
    QStringList names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses())
        names << cls->ClassName();
    // The shape module's fixed order; classes of kinds that are not built yet are skipped.
    const QStringList order = {
        "TLNode", "TLLinkLineNode", "TLRegisteredNode", "TLGroupedShape", "TLLinkPoint",  "TLLinkLine",
        "TLText", "TLLine",         "TLPolyLine",       "TLPolygone",     "TLRectangle",  "TLEllipse",
        "TLArc",  "TLBitMap",       "TLLayer",          "TLUserData",     "TLSymbolText", "TLSymbolTextLine"};
    QStringList expected;
    // Dropping the unbuilt kinds keeps the relative order: if TLText were missing, TLLine would be
    // expected right after TLLinkLine.
    for (const QString& name : order)
        if (names.contains(name))
            expected << name;
    // A prefix is compared rather than the whole list, because new registrations are appended and
    // a case may have added its own classes behind the framework's.
    EXPECT_EQ(names.mid(0, expected.size()), expected);
    // Guards the comparison above, which would also pass with an empty expected list, as both
    // sides would then be empty. These twelve classes must really be registered.
    for (const char* name : {"TLNode", "TLGroupedShape", "TLLinkPoint", "TLLine", "TLPolyLine", "TLPolygone",
                             "TLRectangle", "TLEllipse", "TLArc", "TLBitMap", "TLLayer", "TLUserData"})
        EXPECT_TRUE(expected.contains(name)) << name;
}

TEST_F(ClassListTest, FindClassIgnoresCaseAndTranslatesTwoOldNames) {
    TLClassList::RegisterClass<TLPneumaticConnector>();
    TLClassList::RegisterClass<TLDirectedConnector>();

    ASSERT_NE(TLClassList::FindClass("tlregisterednode"), nullptr);
    EXPECT_EQ(TLClassList::FindClass("tlregisterednode"), &TLClass::Of<TLRegisteredNode>());
    EXPECT_EQ(TLClassList::FindClass("TLConnector"), &TLClass::Of<TLPneumaticConnector>());
    EXPECT_EQ(TLClassList::FindClass("TLCylinderConnector"), &TLClass::Of<TLDirectedConnector>());
    EXPECT_EQ(TLClassList::FindClass("tlconnector"), nullptr); // translated only in the exact spelling
    EXPECT_EQ(TLClassList::FindClass("TLShape"), nullptr);     // abstract bases are not registered
    EXPECT_EQ(TLClassList::FindClass("TLNoSuchClass"), nullptr);
}

// Registering appends without looking for an earlier entry, yet the lookup still leads to the one
// TLClass object of the type.
TEST_F(ClassListTest, AClassRegisteredTwiceIsListedTwiceAndFoundOnce) {
    // The size is taken first and compared relatively, since the length of the list depends on
    // what has been registered so far.
    const auto before = TLClassList::Instance().GetClasses().size();
    TLClassList::RegisterClass<TLLayer>();
    EXPECT_EQ(TLClassList::Instance().GetClasses().size(), before + 1);
    EXPECT_EQ(TLClassList::FindClass("TLLayer"), &TLClass::Of<TLLayer>());
}

TEST_F(ClassListTest, StartUpRegistersNoNameTwice) {
    const TLClassList& list = TLClassList::Instance();
    EXPECT_TRUE(list.DuplicateNames().isEmpty()) << list.DuplicateNames().join(", ").toStdString();
    QSet<QString> upperNames;
    for (const TLClass* cls : list.GetClasses()) {
        // Folded to upper case because FindClass ignores case: TLLayer and TLlayer would count as
        // one name here.
        const QString upperName = cls->ClassName().toUpper();
        EXPECT_FALSE(upperNames.contains(upperName)) << cls->ClassName().toStdString();
        upperNames.insert(upperName);
    }
}

// TLLayer is registered first, so it wins even when the lookup spells the later class exactly, as
// "TLlayer" does. A drawing that names the later class would get the earlier one, which is why the
// clash is reported.
TEST_F(ClassListTest, ASecondClassOfTheSameNameIsReportedAndTheFirstKeepsAnswering) {
    TLClassList::RegisterClass<TLlayer>();
    EXPECT_EQ(TLClassList::Instance().DuplicateNames(), QStringList{"TLlayer"});
    EXPECT_EQ(TLClassList::FindClass("TLlayer"), &TLClass::Of<TLLayer>());
    EXPECT_EQ(TLClassList::FindClass("TLLayer"), &TLClass::Of<TLLayer>());
    // The losing class is still appended to the list; it just cannot be reached by name.
    EXPECT_EQ(TLClassList::Instance().GetClasses().last(), &TLClass::Of<TLlayer>());
}

// The parameter is the spelling to look up. No draft or root is needed, as the lookup uses the
// registry alone.
class FindClassSpelling : public testing::TestWithParam<const char*> {};

TEST_P(FindClassSpelling, FindsTheClassWhateverTheCase) {
    EXPECT_EQ(TLClassList::FindClass(QString::fromLatin1(GetParam())), &TLClass::Of<TLRectangle>());
}

INSTANTIATE_TEST_SUITE_P(ClassList, FindClassSpelling,
                         testing::Values("TLRectangle", "tlrectangle", "TLRECTANGLE", "tLrEcTaNgLe"));

// A class entry carries the creation function that fits its kind: createShape for shapes,
// createNode for nodes, and neither for user data. Code that creates objects from a class name has
// to check the pointer it is about to call.
TEST_F(ClassListTest, RegisteredClassesCreateTheirObjects) {
    const TLClass* layerClass = TLClassList::FindClass("TLLayer");
    ASSERT_NE(layerClass, nullptr);
    EXPECT_TRUE(layerClass->InheritsFrom<TLShape>());
    EXPECT_EQ(layerClass->createNode, nullptr);
    TLShape* layer = layerClass->createShape(root, &draft, "CreatedLayer");
    // Comparing the meta object proves the exact class; a cast would also accept a derived one.
    EXPECT_EQ(layer->metaObject(), &TLLayer::staticMetaObject);
    EXPECT_EQ(layer->GetOwner(), root);
    EXPECT_EQ(layer->GetName(), "CreatedLayer");

    const TLClass* nodeClass = TLClassList::FindClass("TLRegisteredNode");
    ASSERT_NE(nodeClass, nullptr);
    EXPECT_TRUE(nodeClass->InheritsFrom<TLNode>());
    EXPECT_EQ(nodeClass->createShape, nullptr);
    // The node is held by a TLOwned here, whereas the layer above is left to root, its owner.
    const TLOwned<TLNode> node(nodeClass->createNode(root, 3, 4));
    EXPECT_EQ(node->metaObject(), &TLRegisteredNode::staticMetaObject);
    EXPECT_EQ(node->GetPoint(), (TPoint{3, 4}));

    const TLClass* dataClass = TLClassList::FindClass("TLUserData");
    ASSERT_NE(dataClass, nullptr);
    EXPECT_EQ(dataClass->createShape, nullptr); // filled in where it stands, never created by a text
    EXPECT_EQ(dataClass->createNode, nullptr);
}

TEST_F(ClassListTest, NewShapesAreNumberedByClass) {
    EXPECT_EQ(create<TLCountedBox>(QString())->GetName(), "LCountedBox1");
    EXPECT_EQ(create<TLCountedBox>(QString())->GetName(), "LCountedBox2");
    EXPECT_EQ(create<TLCountedBox>("Named")->GetName(), "Named");
}

TEST_F(ClassListTest, NamesInUseIgnoreCase) {
    EXPECT_EQ(create<TLCaseBox>("LCaseBox1")->GetName(), "LCaseBox1");
    // The requested name equals LCaseBox1 when case is ignored, so it is replaced by a counted
    // one. Number 1 is taken, which leaves LCaseBox2.
    EXPECT_EQ(create<TLCaseBox>("lcasebox1")->GetName(), "LCaseBox2");
}

TEST_F(ClassListTest, CountingSkipsNamesReadFromAFile) {
    for (const char* name : {"LReadBox1", "LReadBox2", "LReadBox3"})
        create<TLReadBox>(name);
    // No box of this class has been counted yet, but 1, 2 and 3 are in use by name, so the count
    // moves on to 4.
    EXPECT_EQ(create<TLReadBox>(QString())->GetName(), "LReadBox4");
}

TEST_F(ClassListTest, AFreedNameIsNotCountedAgainButMayBeRead) {
    for (int i = 0; i < 4; ++i)
        create<TLDeletedBox>(QString());
    TLShape* fifth = create<TLDeletedBox>(QString());
    ASSERT_EQ(fifth->GetName(), "LDeletedBox5");
    // Freeing releases the name at once. The pointer must not be used after this line, so the
    // checks below work with the name alone.
    fifth->Free();
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("LDeletedBox5"));
    // The counter has already passed 5 and does not go back, although LDeletedBox5 is free again.
    EXPECT_EQ(create<TLDeletedBox>(QString())->GetName(), "LDeletedBox6");
    // An explicit name is checked against the names in use and not against the counter, so the
    // freed number can be taken this way.
    EXPECT_EQ(create<TLDeletedBox>("LDeletedBox5")->GetName(), "LDeletedBox5");
}

TEST_F(ClassListTest, ShapesInAHelpShapeKeepTheirNamesUnrecorded) {
    TLShape* inDrawing = create<TLHelpedBox>(QString());
    ASSERT_EQ(inDrawing->GetName(), "LHelpedBox1");

    TLOwned<TLHelpShape> help = CreateOwned<TLHelpShape>();
    // LHelpedBox1 is already in use in the drawing. Inside the help shape the name is neither
    // checked nor replaced, so the copy and its twin may both carry it.
    TLShape* copy = TLBase::Create<TLHelpedBox>(help.get(), help.get(), "LHelpedBox1");
    TLShape* twin = TLBase::Create<TLHelpedBox>(help.get(), help.get(), "LHelpedBox1");
    TLShape* unnamed = TLBase::Create<TLHelpedBox>(help.get(), help.get(), QString());
    EXPECT_EQ(copy->GetName(), "LHelpedBox1");
    EXPECT_EQ(twin->GetName(), "LHelpedBox1");
    // No counted name is handed out here; the empty name stays empty.
    EXPECT_EQ(unnamed->GetName(), "");
    EXPECT_EQ(help->GetName(), "");

    // Two shapes named LHelpedBox1 are freed with the help shape. As their names were never
    // recorded, this must not release the entry that belongs to the shape in the drawing.
    help.reset();
    EXPECT_TRUE(TLShapeNameProvider::Instance().IsInUse("LHelpedBox1"));
    // The counter was not touched inside the help shape.
    EXPECT_EQ(create<TLHelpedBox>(QString())->GetName(), "LHelpedBox2");
}

TEST_F(ClassListTest, RootOfFollowsTheOwners) {
    TLShape* middle = create<TLShape>(QString());
    TLShape* leaf = create<TLShape>(QString(), middle);
    // The walk goes from leaf over middle to root and stops at the shape without an owner. A root
    // is therefore its own answer.
    EXPECT_EQ(TLShapeNameProvider::RootOf(leaf), root);
    EXPECT_EQ(TLShapeNameProvider::RootOf(root), root);
}

} // namespace

#include "ClassList_test.moc"
