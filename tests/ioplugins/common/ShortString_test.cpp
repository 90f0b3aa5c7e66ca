/*
 * Tests the conversions between byte strings, UTF-16 text and the length-prefixed short string.
 * Text is stored in Windows-1252, one byte for a character, with '?' for what the code page lacks,
 * and anything beyond 255 bytes is cut off.
 */
#include "ioplugins/common/ShortString.h"

#include <QString>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

std::u16string u16(const char* utf8) {
    return QString::fromUtf8(utf8).toStdU16String();
}

TEST(ShortStringTest, BytesAreCutAt255) {
    const std::string longName(300, 'x');
    const TShortString text = ShortStringFromBytes(longName);
    // Element 0 holds the length in one byte, which is why 255 is the limit.
    EXPECT_EQ(text[0], 255);
    EXPECT_EQ(ShortStringBytes(text), std::string(255, 'x'));
    EXPECT_EQ(ShortStringBytes(ShortStringFromBytes("")), "");
}

TEST(ShortStringTest, TextBecomesWindows1252) {
    const std::pair<const char*, const char*> cases[] = {
        {"KARVO", "KARVO"},
        {"M\xC3\xBCller \xE2\x82\xAC\xE2\x80\x9E\xC3\xA4\xE2\x80\x9C", "M\xFCller \x80\x84\xE4\x93"},
        {"\xCE\xA9 and \xF0\x9F\x98\x80!",
         "? and ?!"}, // no omega, and one '?' for a character beyond 16 bits
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(ShortStringBytes(ShortStringFromUtf16(u16(text))), bytes) << text;

    // The cut counts bytes of the code page: 300 characters become 300 bytes of E4, of which 255
    // stay.
    const TShortString cut = ShortStringFromUtf16(std::u16string(300, u'\u00E4'));
    EXPECT_EQ(ShortStringBytes(cut), std::string(255, '\xE4'));
}

TEST(ShortStringTest, EveryByteDecodesAsTheCodePageSays) {
    QStringDecoder reference("windows-1252");
    ASSERT_TRUE(reference.isValid());
    for (int byte = 1; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        const std::u16string decoded = ShortStringToUtf16(ShortStringFromBytes(bytes));
        const QString expected = reference.decode(QByteArray::fromStdString(bytes));
        // The reference leaves the five undefined bytes undecided; they keep their own number here.
        if (expected != QString(QChar::ReplacementCharacter)) {
            EXPECT_EQ(QString::fromStdU16String(decoded), expected) << byte;
        }
        // The way back is checked for every byte, the undefined ones included, so no byte value
        // from 1 to 255 is lost in a round trip.
        EXPECT_EQ(ShortStringBytes(ShortStringFromUtf16(decoded)), bytes) << byte;
    }
}

} // namespace
