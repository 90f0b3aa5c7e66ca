/*
 * Identifiers are folded to ASCII lower case both when stored and when looked up, so a plain hash
 * match ignores case. The longest stored size lets a lookup reject longer text before copying it.
 */
#include "cad/routines/IdentifierTable.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

constexpr char asciiLower(char16_t c) {
    return static_cast<char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
}

} // namespace

void TIdentifierTable::Add(QByteArrayView identifier, int64_t value) {
    QByteArray key(identifier.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < identifier.size(); ++i)
        key[i] = asciiLower(static_cast<unsigned char>(identifier[i]));
    if (m_values.contains(key))
        return;
    m_values.insert(key, value);
    m_longest = qMax(m_longest, identifier.size());
}

std::optional<int64_t> TIdentifierTable::Find(QStringView text) const {
    if (text.size() > m_longest)
        return std::nullopt;
    QVarLengthArray<char, 64> lowered(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The cast to char drops the high byte, so without this test U+0161 would turn into 0x61
        // and match the letter a.
        if (c >= 0x80)
            return std::nullopt;
        lowered[i] = asciiLower(c);
    }
    // The key refers to the stack buffer: the lookup allocates nothing.
    const auto it = m_values.constFind(QByteArray::fromRawData(lowered.constData(), lowered.size()));
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

bool TIdentifierTable::IsAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
