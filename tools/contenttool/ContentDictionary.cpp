/*
 * Turns the dictionary file into a list of checked term pairs, line by line and in file order; the
 * first faulty line ends the reading through FailAtLine.
 */
#include "tools/contenttool/ContentDictionary.h"

TContentDictionary TContentDictionary::Parse(const QByteArray& bytes, const QString& fileName) {
    TContentDictionary dictionary;
    dictionary.m_fileName = fileName;
    for (const TTsvLine& line : ReadTsvLines(bytes, fileName))
        dictionary.add(line);
    return dictionary;
}

void TContentDictionary::add(const TTsvLine& line) {
    if (line.columns.size() != 2)
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("ein Eintrag hat 2 Spalten (deutsch, englisch), nicht %1")
                       .arg(line.columns.size()));
    const TDictionaryPair pair{line.columns[0], line.columns[1], line.number};
    CheckText(pair.german, MaxDictionaryItemLength, QStringLiteral("Der deutsche Begriff"), m_fileName,
              line.number);
    CheckText(pair.english, MaxDictionaryItemLength, QStringLiteral("Der englische Begriff"), m_fileName,
              line.number);
    // Each language has its own map, so "Motor" may stand on both sides of a pair, while "PUMPE"
    // after "Pumpe" in the same column fails.
    for (auto [term, lines] :
         {std::pair{&pair.german, &m_germanLines}, std::pair{&pair.english, &m_englishLines}}) {
        // 0 stands for a term not met before, which requires line numbers above 0.
        const int other = lines->value(term->toUpper());
        if (other != 0)
            FailAtLine(m_fileName, line.number,
                       QStringLiteral("\"%1\" steht schon in Zeile %2").arg(*term).arg(other));
        lines->insert(term->toUpper(), line.number);
    }
    m_pairs.append(pair);
}
