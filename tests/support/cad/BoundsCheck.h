#pragma once

// A guard for the quick bounds paths of the shape tree (a grown child is united in, a removed one marks the
// bounds stale): after any command, every shape's bounds must equal a full recomputation from its own
// rectangle and its children's bounds.

#include <gtest/gtest.h>

class TLShape;

// Checks root and its whole subtree; the failure names the first shape whose bounds differ.
testing::AssertionResult BoundsAreConsistent(const TLShape* root);
