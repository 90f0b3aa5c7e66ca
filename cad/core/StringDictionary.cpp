/*
 * Adding, finding and removing all go through findLink, which hashes the key as if upper-cased and
 * follows one bucket's chain to the pointer that owns the entry. Working on that pointer lets
 * Remove unhook an entry without looking for its predecessor. Entries keep their full hash, so
 * setBucketCount can spread them over new buckets without reading their keys. Growing moves
 * entries to other chains, so a link must not be used after it.
 */
#include "cad/core/StringDictionary.h"

#include "cad/core/Types.h"

#include <algorithm>
#include <new>

namespace {

constexpr int initialBucketCount = 997;

// Four fifths of the bucket count, rounded.
int thresholdFor(int bucketCount) {
    // For 997 buckets this is 797.6, rounded to 798, so the 799th entry makes the table grow.
    return static_cast<int>(roundHalfEven(static_cast<long double>(bucketCount) * 4 / 5));
}

bool isPrime(int value) {
    if (value < 2)
        return false;
    // Here 2 and 3 are the only primes. Any other prime is one below or above a multiple of 6, so
    // the loop tries 5 and 7, then 11 and 13, and so on.
    if (value % 2 == 0 || value % 3 == 0)
        return value <= 3;
    // The square is taken in 64 bits, as it could overflow an int for values near the top of the
    // range.
    for (int divisor = 5; static_cast<long long>(divisor) * divisor <= value; divisor += 6) {
        if (value % divisor == 0 || value % (divisor + 2) == 0)
            return false;
    }
    return true;
}

// A key of plain ASCII letters upper-cases letter by letter, which lets lookups compare and hash it
// without building the upper-case copy (every freed shape gives its name back).
bool isAscii(QStringView key) {
    for (const QChar c : key) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

char16_t unchanged(char16_t c) {
    return c;
}

// The ELF hash over the code units of key, each first mapped by fold.
template <class Fold> uint32_t elfHash(QStringView key, Fold&& fold) {
    // The top four bits are cleared after each step, so multiplying by 16 loses nothing. "AB"
    // gives 0x41, then 0x410 + 0x42 = 0x452.
    uint32_t hash = 0;
    for (const QChar c : key) {
        hash = hash * 16 + fold(c.unicode());
        const uint32_t high = hash & 0xF0000000u;
        if (high != 0) {
            hash ^= high >> 24;
            hash &= ~high;
        }
    }
    return hash;
}

bool equalsAsciiUpper(QStringView upperKey, QStringView key) {
    if (upperKey.size() != key.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (upperKey.at(i).unicode() != asciiUpper(key.at(i).unicode()))
            return false;
    }
    return true;
}

// Follows the chain from link to the entry with hash whose key matches (or to the empty link at its end).
template <class Matches>
std::unique_ptr<THashEntry>* followChain(std::unique_ptr<THashEntry>* link, uint32_t hash,
                                         Matches&& matches) {
    while (*link && ((*link)->hash != hash || !matches((*link)->Key())))
        link = &(*link)->next;
    return link;
}

} // namespace

std::unique_ptr<THashEntry> THashEntry::Make(QStringView upperKey, uint32_t hash, int32_t value) {
    // The key lies directly behind the entry, where Key() looks for it. It has no terminator, so
    // length must be set.
    void* block =
        ::operator new(sizeof(THashEntry) + static_cast<size_t>(upperKey.size()) * sizeof(char16_t));
    std::unique_ptr<THashEntry> entry(new (block) THashEntry);
    entry->value = value;
    entry->hash = hash;
    entry->length = upperKey.size();
    std::copy(upperKey.utf16(), upperKey.utf16() + upperKey.size(),
              reinterpret_cast<char16_t*>(entry.get() + 1));
    return entry;
}

TStringDictionary::TStringDictionary() {
    setBucketCount(initialBucketCount);
}

TStringDictionary::~TStringDictionary() {
    // Left to the vector, each chain would be freed recursively through next.
    Clear();
}

uint32_t TStringDictionary::Hash(const QString& upperKey) {
    return elfHash(upperKey, unchanged);
}

int TStringDictionary::NextPrime(int value) {
    if (value <= 2)
        return 2;
    int candidate = value % 2 == 0 ? value + 1 : value;
    while (!isPrime(candidate))
        candidate += 2;
    return candidate;
}

std::unique_ptr<THashEntry>* TStringDictionary::findLink(const QString& key, uint32_t& hash) {
    // Upper-casing beyond ASCII can change the length ("ß" becomes "SS"), so it needs a real copy.
    // Both paths give the same hash for the same upper-case key, so either finds entries added
    // through the other.
    if (!isAscii(key)) {
        const QString upperKey = key.toUpper();
        hash = Hash(upperKey);
        return followChain(&m_buckets[hash % m_buckets.size()], hash,
                           [&](QStringView entryKey) { return entryKey == upperKey; });
    }
    hash = elfHash(key, asciiUpper);
    return followChain(&m_buckets[hash % m_buckets.size()], hash,
                       [&](QStringView entryKey) { return equalsAsciiUpper(entryKey, key); });
}

const THashEntry* TStringDictionary::findEntry(const QString& key) const {
    // findLink changes nothing; it answers a link that the non-const members may change.
    uint32_t hash = 0;
    return const_cast<TStringDictionary*>(this)->findLink(key, hash)->get();
}

void TStringDictionary::Add(const QString& key, int32_t value) {
    uint32_t hash = 0;
    if (*findLink(key, hash))
        return;
    // The hash from findLink is reused; it already belongs to the upper-case key.
    std::unique_ptr<THashEntry> entry = THashEntry::Make(key.toUpper(), hash, value);
    std::unique_ptr<THashEntry>& head = m_buckets[hash % m_buckets.size()];
    entry->next = std::move(head);
    head = std::move(entry);
    ++m_count;
    // Growing comes last, because it rebuilds the buckets that head refers to.
    if (m_count > m_threshold)
        grow();
}

bool TStringDictionary::Contains(const QString& key) const {
    return findEntry(key) != nullptr;
}

bool TStringDictionary::Find(const QString& key, int32_t& value) const {
    const THashEntry* entry = findEntry(key);
    value = entry ? entry->value : 0;
    return entry != nullptr;
}

void TStringDictionary::Remove(const QString& key) {
    uint32_t hash = 0;
    std::unique_ptr<THashEntry>* link = findLink(key, hash);
    // The rest of the chain moves into the link before the old entry is freed, so the entries
    // behind it survive.
    if (*link) {
        *link = std::move((*link)->next);
        --m_count;
    }
}

void TStringDictionary::Clear() {
    // Chains are unlinked one entry at a time, so a long chain does not free itself recursively.
    for (std::unique_ptr<THashEntry>& head : m_buckets) {
        while (head)
            head = std::move(head->next);
    }
    m_count = 0;
}

void TStringDictionary::grow() {
    // From 997 buckets this asks for 2 * 996 + 1 = 1993, which is already prime.
    setBucketCount(NextPrime(2 * (BucketCount() - 1) + 1));
}

void TStringDictionary::setBucketCount(int count) {
    // The new buckets are allocated before any entry moves, so a failed allocation leaves the old
    // chains whole. count must be above 0, since hashes are taken modulo the size.
    std::vector<std::unique_ptr<THashEntry>> buckets(count);
    for (std::unique_ptr<THashEntry>& head : m_buckets) {
        while (head) {
            std::unique_ptr<THashEntry> entry = std::move(head);
            // The rest of the chain must be taken out before next is overwritten below, or it
            // would be lost.
            head = std::move(entry->next);
            std::unique_ptr<THashEntry>& newHead = buckets[entry->hash % buckets.size()];
            entry->next = std::move(newHead);
            newHead = std::move(entry);
        }
    }
    m_buckets = std::move(buckets);
    m_threshold = thresholdFor(count);
}
