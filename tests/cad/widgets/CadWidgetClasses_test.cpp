// The start-up registrations as main() runs them (the test main does the same).

#include "cad/core/ClassList.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"

#include <gtest/gtest.h>

namespace {

// The names come back in list order, unsorted, so the comparisons below check the order of
// registration as well as the set of classes.
QStringList registeredNames() {
    QStringList names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses())
        names << cls->ClassName();
    return names;
}

TEST(CadWidgetClasses, StartUpRegistersTheFrameworkInItsFixedOrder) {
    const QStringList expected = {"TLNode",       "TLLinkLineNode",   "TLRegisteredNode", "TLGroupedShape",
                                  "TLLinkPoint",  "TLLinkLine",       "TLText",           "TLLine",
                                  "TLPolyLine",   "TLPolygone",       "TLRectangle",      "TLEllipse",
                                  "TLArc",        "TLBitMap",         "TLLayer",          "TLUserData",
                                  "TLSymbolText", "TLSymbolTextLine", "TLDraft",          "TLPaperSize"};
    // List equality compares length and position: a class that is added, missing or swapped with
    // its neighbour fails here.
    EXPECT_EQ(registeredNames(), expected);
    EXPECT_TRUE(TLClassList::Instance().DuplicateNames().isEmpty());
}

TEST(CadWidgetClasses, RegisteringAgainChangesNothing) {
    // The start-up code has already registered both groups once, so the calls below are a repeat.
    // The snapshot has to come before them to show that they add and reorder nothing.
    const QStringList before = registeredNames();
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    EXPECT_EQ(registeredNames(), before);
    EXPECT_TRUE(TLClassList::Instance().DuplicateNames().isEmpty());
}

} // namespace
