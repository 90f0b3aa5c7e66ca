// The case-insensitive chained hash table that keeps the shape names in use.

#include "cad/core/StringDictionary.h"

#include <gtest/gtest.h>

namespace {

TEST(StringDictionaryTest, StartsWith997Buckets) {
    TStringDictionary dictionary;
    EXPECT_EQ(dictionary.BucketCount(), 997);
    // The threshold is four fifths of the bucket count, rounded to nearest: 997 gives 797.6, so
    // 798, and the grown table of 1993 gives 1594.4, so 1594.
    EXPECT_EQ(dictionary.GrowthThreshold(), 798);
    EXPECT_EQ(dictionary.Count(), 0);
}

TEST(StringDictionaryTest, KeysIgnoreCaseAndKeepTheirFirstValue) {
    TStringDictionary dictionary;
    dictionary.Add("LRectangle1", 7);
    // Adding a key that is already present in another case is ignored: the count stays 1 and the 9
    // is dropped.
    dictionary.Add("LRECTANGLE1", 9);
    EXPECT_EQ(dictionary.Count(), 1);
    int32_t value = -1;
    EXPECT_TRUE(dictionary.Find("lrectangle1", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(dictionary.Contains("lRectangle1"));

    EXPECT_FALSE(dictionary.Find("LRectangle2", value));
    // A failed Find still writes its output, so the 7 left from the earlier lookup becomes 0.
    EXPECT_EQ(value, 0);
}

TEST(StringDictionaryTest, RemoveAndClear) {
    TStringDictionary dictionary;
    for (const char* key : {"a", "b", "c"})
        dictionary.Add(key, 1);
    dictionary.Remove("B");
    // Removing an absent key changes nothing; the count falls from 3 to 2 through "B" alone.
    dictionary.Remove("missing");
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_FALSE(dictionary.Contains("b"));
    EXPECT_TRUE(dictionary.Contains("a"));
    EXPECT_TRUE(dictionary.Contains("c"));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_FALSE(dictionary.Contains("a"));
}

// Plain ASCII keys are matched letter by letter, others through their full upper-case form; both must
// meet the same stored entries.
struct CaseFoldingCase {
    const char16_t* added;
    const char16_t* asked;
    bool found;
};

class StringDictionaryCaseFolding : public testing::TestWithParam<CaseFoldingCase> {};

TEST_P(StringDictionaryCaseFolding, FindsAndRemovesTheKeyInAnyCase) {
    const CaseFoldingCase& c = GetParam();
    TStringDictionary dictionary;
    dictionary.Add(QString::fromUtf16(c.added), 5);
    // A second entry shows that Remove takes out no more than the asked key, and nothing at all
    // when that key does not match.
    dictionary.Add(QStringLiteral("Other"), 6);
    const QString asked = QString::fromUtf16(c.asked);
    EXPECT_EQ(dictionary.Contains(asked), c.found);
    dictionary.Remove(asked);
    EXPECT_EQ(dictionary.Count(), c.found ? 1 : 2);
    EXPECT_TRUE(dictionary.Contains(QStringLiteral("OTHER")));
}

// "@" and "`" differ by 0x20, just as "A" and "a" do, so folding by that bit alone would wrongly
// join them. "Straße" has six characters and its upper-case form "STRASSE" seven, so keys of
// unequal length can still match.
INSTANTIATE_TEST_SUITE_P(
    Keys, StringDictionaryCaseFolding,
    testing::Values(CaseFoldingCase{u"ElectricalConnector12", u"electricalconnector12", true},
                    CaseFoldingCase{u"Text_1-A", u"TEXT_1-a", true},
                    CaseFoldingCase{u"Text1", u"Text12", false}, CaseFoldingCase{u"Text1", u"Text2", false},
                    CaseFoldingCase{u"[a]", u"[A]", true}, CaseFoldingCase{u"@`{", u"@`{", true},
                    CaseFoldingCase{u"@", u"`", false}, CaseFoldingCase{u"Stra\u00dfe", u"STRASSE", true},
                    CaseFoldingCase{u"Stra\u00dfe", u"strasse", true},
                    CaseFoldingCase{u"\u00e4rger", u"\u00c4RGER", true},
                    CaseFoldingCase{u"\u00e4rger", u"aRGER", false}));

TEST(StringDictionaryTest, ElfHash) {
    struct Case {
        const char* key;
        uint32_t hash;
    };
    // Each step shifts the hash left by four bits and adds the character. For "ABCDEFG" the last
    // step gives 0x456789A7; the top nibble, moved down 24 bits, is XORed in as 0x40 and then
    // cleared, leaving 0x056789E7.
    const Case cases[] = {
        {"", 0},
        {"A", 0x41},
        {"AB", 0x41 * 16 + 0x42},
        // The seventh character pushes bits into the top nibble, which is folded back.
        {"ABCDEFG", 0x056789E7},
        {"ABCDEFGHIJKLMNOP", 0x068009E0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TStringDictionary::Hash(QString::fromLatin1(c.key)), c.hash) << c.key;
}

// A value that is already prime is returned unchanged. 25 is the square of a prime, so a divisor
// search that stopped short of the root would accept it.
TEST(StringDictionaryTest, NextPrime) {
    for (auto [value, prime] : {std::pair{1993, 1993}, {1994, 1997}, {3985, 3989}, {2, 2}, {8, 11}, {25, 29}})
        EXPECT_EQ(TStringDictionary::NextPrime(value), prime) << value;
}

TEST(StringDictionaryTest, The799thKeyGrowsTheTable) {
    TStringDictionary dictionary;
    for (int i = 1; i <= 798; ++i)
        dictionary.Add(QStringLiteral("Key%1").arg(i), i);
    EXPECT_EQ(dictionary.BucketCount(), 997);
    // Growth needs the count to pass the threshold, not just reach it: 798 keys still fit in 997
    // buckets.
    dictionary.Add(QStringLiteral("Key799"), 799);
    EXPECT_EQ(dictionary.BucketCount(), 1993);
    EXPECT_EQ(dictionary.GrowthThreshold(), 1594);
    for (int i = 1; i <= 799; ++i) {
        int32_t value = 0;
        // Asking in lower case after the growth shows that each entry moved to a bucket where its
        // folded key still finds it.
        ASSERT_TRUE(dictionary.Find(QStringLiteral("key%1").arg(i), value)) << i;
        EXPECT_EQ(value, i);
    }
}

} // namespace
