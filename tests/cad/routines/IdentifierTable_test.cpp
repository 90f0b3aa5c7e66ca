#include "cad/routines/IdentifierTable.h"

#include <gtest/gtest.h>

namespace {

TIdentifierTable colours() {
    TIdentifierTable table;
    table.Add("clRed", 1);
    table.Add("clBtnFace", 2);
    table.Add("CLRED", 3); // the same identifier in another spelling: the first keeps its value
    return table;
}

} // namespace

TEST(IdentifierTable, FindsIdentifiersWithoutRegardToAsciiCase) {
    const TIdentifierTable table = colours();
    const struct {
        const char16_t* text;
        std::optional<int64_t> value;
    } cases[] = {
        {u"clRed", 1},
        {u"CLRED", 1},
        {u"clred", 1},
        {u"clBTNface", 2},
        {u"clRe", std::nullopt},
        {u"clReds", std::nullopt},
        {u"", std::nullopt},
        {u"clBtnFaceAndMore", std::nullopt},
        {u"cl Red", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.Find(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(IdentifierTable, TextsBeyondAsciiAreLeftToTheCaller) {
    // Unicode folds the long s to 's'; the table answers nothing, so the caller's own compare decides.
    const TIdentifierTable table = colours();
    EXPECT_EQ(table.Find(u"clRed\u017F"), std::nullopt);
    EXPECT_FALSE(TIdentifierTable::IsAscii(u"cl\u017Filver"));
    EXPECT_TRUE(TIdentifierTable::IsAscii(u"clSilver"));
}
