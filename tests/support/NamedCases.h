#pragma once

// Parameterised cases with a "name" member print as that name and are named after it. A test file brings
// them into the namespace of its case types (using NamedCases::PrintTo;) so that GoogleTest finds them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace NamedCases {

template <class Case>
requires requires(const Case& testCase) {
    testCase.name;
}
void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

struct CaseName {
    template <typename Param> std::string operator()(const ::testing::TestParamInfo<Param>& testCase) const {
        return testCase.param.name;
    }
};

} // namespace NamedCases
