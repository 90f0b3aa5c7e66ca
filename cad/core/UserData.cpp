/*
 * Keeps the fields as plain lines and splits them at the first '=' only when a name is looked up,
 * through indexOfName. SetValue and Remove tell the draft of a change, if there is one; Add and
 * Clear change the lines silently.
 */
#include "cad/core/UserData.h"

#include "cad/core/Shape.h"
#include "cad/drawingtext/CadWriter.h"

ILDraft* TLUserData::GetDraft() const {
    return m_shape ? m_shape->GetDraft() : nullptr;
}

void TLUserData::Add(const QString& line) {
    m_lines.append(line);
}

void TLUserData::Clear() {
    m_lines.clear();
}

qsizetype TLUserData::indexOfName(const QString& name) const {
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        const qsizetype separator = line.indexOf(QLatin1Char('='));
        // A line without '=' counts as a name as a whole.
        const QStringView lineName = separator < 0 ? QStringView(line) : QStringView(line).left(separator);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TLUserData::GetValue(const QString& name) const {
    const qsizetype index = indexOfName(name);
    if (index < 0)
        return {};
    const QString& line = m_lines.at(index);
    const qsizetype separator = line.indexOf(QLatin1Char('='));
    // Only the first '=' separates: "A=b=c" gives "b=c".
    return separator < 0 ? QString() : line.mid(separator + 1);
}

void TLUserData::SetValue(const QString& name, const QString& value) {
    // Replacing a line keeps its position but takes over the spelling of name given here.
    const QString line = name + QLatin1Char('=') + value;
    const qsizetype index = indexOfName(name);
    if (index < 0)
        m_lines.append(line);
    else
        m_lines[index] = line;
    if (ILDraft* draft = GetDraft())
        draft->ShapeChanged(this);
}

void TLUserData::Remove(const QString& name) {
    const qsizetype index = indexOfName(name);
    if (index < 0)
        return;
    m_lines.removeAt(index);
    if (ILDraft* draft = GetDraft())
        draft->ShapeChanged(this);
}

void TLUserData::WriteCustomProperties(TLCadWriter& writer) {
    TLBase::WriteCustomProperties(writer);
    // Without lines nothing is written, not even an empty list.
    if (!m_lines.isEmpty())
        writer.WriteStrings(m_lines);
}
