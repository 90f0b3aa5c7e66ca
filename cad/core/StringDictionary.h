#pragma once

// A chained hash table from strings to integers. Keys are stored and compared in upper case, so lookups
// ignore case. It starts with 997 buckets and grows to the next prime above twice the size when it is
// four fifths full.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

// An entry and its upper-case key in one heap block, with the key's hash, so that a lookup touches one
// block per entry and compares the key only where the hash matches.
struct THashEntry {
    std::unique_ptr<THashEntry> next;
    int32_t value = 0;
    uint32_t hash = 0;
    qsizetype length = 0;

    // A new entry for upperKey, whose hash is hash.
    static std::unique_ptr<THashEntry> Make(QStringView upperKey, uint32_t hash, int32_t value);
    QStringView Key() const { return {reinterpret_cast<const char16_t*>(this + 1), length}; }
    // The block was allocated by Make, with room for the key behind the entry.
    static void operator delete(void* block) { ::operator delete(block); }

private:
    THashEntry() = default;
};

class TStringDictionary {
public:
    TStringDictionary();
    ~TStringDictionary();
    TStringDictionary(const TStringDictionary&) = delete;
    TStringDictionary& operator=(const TStringDictionary&) = delete;

    // Inserts when the key is not present (a present key keeps its value); may grow the table.
    void Add(const QString& key, int32_t value);
    bool Contains(const QString& key) const;
    // False and value 0 when the key is not present.
    bool Find(const QString& key, int32_t& value) const;
    void Remove(const QString& key);
    void Clear();

    int Count() const { return m_count; }
    int BucketCount() const { return static_cast<int>(m_buckets.size()); }
    int GrowthThreshold() const { return m_threshold; }

    // The ELF hash over the UTF-16 code units of an upper-case key (at most $0FFFFFFF).
    static uint32_t Hash(const QString& upperKey);
    // The smallest prime not below value.
    static int NextPrime(int value);

private:
    // The link that holds key's entry, or the empty link at the end of its chain; key in any case.
    std::unique_ptr<THashEntry>* findLink(const QString& key, uint32_t& hash);
    const THashEntry* findEntry(const QString& key) const;
    void grow();
    void setBucketCount(int count);

    std::vector<std::unique_ptr<THashEntry>> m_buckets;
    int m_count = 0;
    int m_threshold = 0;
};
