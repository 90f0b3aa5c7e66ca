#pragma once

// data/content/dictionary.tsv: one German term and its English term per line, tab-separated. Each term is
// at most 100 characters and appears once in its language (without regard to case), so that every row of
// the dictionary has exactly one translation.

#include "tools/contenttool/ContentTsv.h"

#include <QHash>
#include <QList>
#include <QString>

struct TDictionaryPair {
    QString german;
    QString english;
    int line = 0;
};

class TContentDictionary {
public:
    static TContentDictionary Parse(const QByteArray& bytes, const QString& fileName);
    static TContentDictionary Read(const QString& path) { return Parse(ReadWholeFile(path), path); }

    const QList<TDictionaryPair>& Pairs() const { return m_pairs; }

private:
    void add(const TTsvLine& line);

    QString m_fileName;
    QList<TDictionaryPair> m_pairs;
    // The line of each term so far, by its upper-case form.
    QHash<QString, int> m_germanLines;
    QHash<QString, int> m_englishLines;
};
