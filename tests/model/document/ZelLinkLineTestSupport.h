#pragma once

// Shared by the line tests: lines built node by node, so a test knows every node of the route it starts
// from, and table rows that name their test cases.

#include "model/document/ZelLinkLine.h"
#include "tests/support/NamedCases.h"

#include <QList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace ZelLinkLineTests {

// A line under owner through the points exactly as given: registered end nodes, plain inner nodes, the
// orientation flag from the route. The ends stay free.
inline TLZELLinkLine* LineThrough(TLShape* owner, ILDraft* draft, const QList<TPoint>& points) {
    auto* line = TLBase::Create<TLZELLinkLine>(owner, draft, QString());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const TPoint p = points.at(i);
        if (i == 0 || i == points.size() - 1)
            line->AddNode(TLBase::Create<TLRegisteredNode>(line, p.x, p.y));
        else
            line->AddNodeAt(p);
    }
    line->UpdateOrientation();
    line->UpdateBounds();
    return line;
}

// The base of a table row: its name names the test case and is what the row prints as.
struct NamedCase {
    const char* name;
};

using NamedCases::PrintTo;

using NamedCases::CaseName;

} // namespace ZelLinkLineTests
