// The URI strings of a PDF's link actions, as the check compares them with the content names: literal
// strings with their escapes, hexadecimal strings, names in UTF-8 only, and the action type key "/S /URI"
// that is no string.

#include "tests/tools/contenttool/ContentToolTest.h"
#include "tools/contenttool/PdfLinks.h"

namespace {

struct LinkCase {
    const char* name;
    QByteArray pdf;
    QStringList targets;
};

class PdfUriTarget : public testing::TestWithParam<LinkCase> {};

TEST_P(PdfUriTarget, IsReadAsTheViewerPassesItOn) {
    EXPECT_EQ(PdfUriTargets(GetParam().pdf), GetParam().targets);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, PdfUriTarget,
    testing::Values(
        LinkCase{"Plain", "<< /A << /S /URI /URI (Schnitt 3-2-Wegeventil) >> >>", {"Schnitt 3-2-Wegeventil"}},
        LinkCase{"NoSpace", "/URI(Filme)>>", {"Filme"}},
        LinkCase{"Escapes", "/URI (Pascal\\'s \\(law\\) \\\\ a\\\nb)", {"Pascal's (law) \\ ab"}},
        LinkCase{"BalancedParentheses", "/URI (Ventil (offen))", {"Ventil (offen)"}},
        LinkCase{"OctalUtf8", "/URI (Symbol\\303\\274bersicht)", {"Symbolübersicht"}},
        LinkCase{"Latin1IsNoName", "/URI (Symbol\\374bersicht)", {"Symbol\uFFFDbersicht"}},
        LinkCase{"Hexadecimal", "/URI <46696C 6D65>", {"Filme"}},
        LinkCase{"TwoLinks", "/URI (A) /URI (B)", {"A", "B"}},
        LinkCase{"DictionaryIsNoString", "/URI << /Base (x) >>", {}},
        LinkCase{"UnfinishedAtTheEnd", "/URI (Film", {"Film"}}),
    [](const testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

// QPdfWriter writes a name in Latin-1, which the document viewer cannot follow to its item.
TEST(PdfUriTargets, AreFoundInADocumentOfQPdfWriterButOnlyAsciiNamesArriveWhole) {
    const QStringList targets =
        PdfUriTargets(PdfWithLinks({QStringLiteral("Schnitt Ventil"), QStringLiteral("Übersicht")}));
    ASSERT_EQ(targets.size(), 2);
    EXPECT_EQ(targets[0], QStringLiteral("Schnitt Ventil"));
    EXPECT_NE(targets[1], QStringLiteral("Übersicht"));
}

} // namespace
