#pragma once

// A table of ASCII identifiers with their values, looked up without regard to ASCII case and without
// allocating: the reader meets an identifier on nearly every line (property names, colours, enumeration
// keys), so a lookup must cost a hash and one compare, not a walk over every identifier.

#include <QByteArray>
#include <QHash>
#include <QStringView>
#include <cstdint>
#include <optional>

class TIdentifierTable {
public:
    // Adds the identifier with its value; an identifier already there (case ignored) keeps its value.
    void Add(QByteArrayView identifier, int64_t value);
    // The value of the identifier equal to text without regard to ASCII case. Empty when there is none and
    // for a text with a character beyond ASCII: such a text needs the caller's own Unicode compare.
    std::optional<int64_t> Find(QStringView text) const;

    static bool IsAscii(QStringView text);

private:
    QHash<QByteArray, int64_t> m_values; // keys in ASCII lower case
    qsizetype m_longest = 0;
};
