#pragma once

// The states of every element of a running drawing, step by step, as lines of text: one line for each
// element whose state changed in a step, "<step> <element>: <state>", plus lines for the presses. The
// numbers are rounded to what a trainer reads off (a tenth of a bar, volt or percent), so that a trace
// does not change with the last bits of a compiler's floating-point code.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TLDraft;
class TLShape;

class CircuitTrace {
public:
    // Follows the simulatable elements on the draft's layers, in drawing order; named by class and part
    // number, with "#2", "#3" ... where the same name comes again.
    explicit CircuitTrace(TLDraft& draft);
    CircuitTrace(const CircuitTrace&) = delete;
    CircuitTrace& operator=(const CircuitTrace&) = delete;

    // Writes a line for each element whose state differs from its last line.
    void record(int step);
    // Writes a line of its own, such as a press.
    void note(int step, const QString& text);
    const QStringList& lines() const { return m_lines; }

    // The step and the element a line of a trace is about; -1 and empty for a heading.
    static int stepOf(const QString& line);
    static QString elementOf(const QString& line);

private:
    struct Followed {
        TLShape* element = nullptr;
        QString name;
        QString lastState;
        // The last value the element reported to the recorded diagram, as text; empty before its first.
        QString reported;
    };
    static QString stateOf(const Followed& followed);

    QList<Followed> m_followed;
    QStringList m_lines;
};
