/*
 * Checks one stored library drawing against its manifest entry and returns the faults as German
 * phrases, an empty list meaning none. The bytes are read into a temporary root shape; if that
 * fails or does not give exactly one object, the run ends there. Otherwise the object is written
 * back and compared, its class, origin and name are matched with the entry, and each shape of its
 * tree is examined. These later checks only add findings, so one run can report several faults.
 */
#include "tools/libtool/EntryChecks.h"

#include "cad/core/UserData.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/grafcet/GrafcetElement.h"

#include <QRegularExpression>

namespace {

class TEntryChecker {
public:
    explicit TEntryChecker(const TManifestEntry& entry) : m_entry(entry) {}

    QStringList run(const QByteArray& bytes) {
        // A byte order mark is a finding of its own but does not end the run.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            fail(QStringLiteral("beginnt mit einer Bytefolgemarke"));
        const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
        try {
            root->GetReaderClass()(false)->ReadFromText(root.get(), QString::fromUtf8(bytes));
        } catch (const EZelError& error) {
            fail(QStringLiteral("nicht lesbar: %1").arg(error.message()));
            return m_findings;
        }
        // The checks below all start from child 0, so an empty root must not get past this point.
        if (root->ChildCount() != 1) {
            fail(QStringLiteral("enthält %1 statt eines Objekts").arg(root->ChildCount()));
            return m_findings;
        }
        checkRoundTrip(root->GetChild(0), bytes);
        checkTop(root->GetChild(0));
        checkTree(root->GetChild(0));
        return m_findings;
    }

private:
    void fail(const QString& finding) { m_findings.append(finding); }

    void checkRoundTrip(TLShape* top, const QByteArray& bytes) {
        TLCadWriter writer;
        writer.WriteObject(top);
        const QByteArray written = writer.GetText().toUtf8();
        // Compares bytes and not meaning: a different line end or indentation is a finding even if
        // the drawing would read the same.
        if (written == bytes)
            return;
        const QList<QByteArray> stored = bytes.split('\n');
        const QList<QByteArray> back = written.split('\n');
        qsizetype line = 0;
        while (line < stored.size() && line < back.size() && stored[line] == back[line])
            ++line;
        fail(QStringLiteral("schreibt sich nicht Byte für Byte zurück (Zeile %1: \"%2\" statt \"%3\")")
                 .arg(line + 1)
                 .arg(QString::fromUtf8(back.value(line)).trimmed(),
                      QString::fromUtf8(stored.value(line)).trimmed()));
    }

    void checkTop(TLShape* top) {
        // The class name must match exactly; an object of a derived class with its own meta-object
        // is refused too.
        if (QString::fromLatin1(top->metaObject()->className()) != m_entry.firstClass)
            fail(QStringLiteral("erstes Objekt ist %1 statt %2")
                     .arg(QString::fromLatin1(top->metaObject()->className()), m_entry.firstClass));
        const TRect bounds = top->GetBoundsRect();
        if (bounds.left != 0 || bounds.top != 0)
            fail(QStringLiteral("beginnt bei (%1, %2) statt am Ursprung").arg(bounds.left).arg(bounds.top));
        // Only a TLZelElement has an identification to compare; any other top object skips this
        // test.
        const auto* element = qobject_cast<TLZelElement*>(top);
        if (element && element->GetIdentification() != m_entry.german)
            fail(QStringLiteral("heißt \"%1\" statt \"%2\"")
                     .arg(element->GetIdentification(), m_entry.german));
    }

    // Visits the parent before its children, so findings follow the order of the tree.
    void checkTree(TLShape* shape) {
        checkShape(shape);
        for (TLShape* child : shape->GetChildren())
            checkTree(child);
    }

    void checkShape(TLShape* shape) {
        const QString name = QString::fromLatin1(shape->metaObject()->className());
        if (shape->GetLocked())
            fail(name + QStringLiteral(" ist gesperrt"));
        // A user data object that exists but is empty is accepted.
        if (shape->GetUserData() && shape->GetUserData()->Count() > 0)
            fail(name + QStringLiteral(" trägt Benutzerdaten"));
        // The casts from here on are independent of each other, so one shape can collect findings
        // from several of them.
        if (const auto* element = qobject_cast<TLZelElement*>(shape); element && element->GetVersion() != 1)
            fail(name + QStringLiteral(" hat Version %1 statt 1").arg(element->GetVersion()));
        if (const auto* typed = qobject_cast<TLTypedZelElement*>(shape);
            typed && typed->GetElementType() == Cad::etNone)
            fail(name + QStringLiteral(" hat kein Medium"));
        if (const auto* connector = qobject_cast<TLBaseConnector*>(shape))
            checkConnector(connector, name);
        if (const auto* element = qobject_cast<TLSimulatableElement*>(shape))
            checkLabel(element, name);
        // A hydraulic source or pump at the default flow rate of 0 pumps nothing.
        if (const auto* source = qobject_cast<TLHySource*>(shape); source && source->GetVolumeFlowRate() <= 0)
            fail(name + QStringLiteral(" fördert nichts (Volumenstrom %1)").arg(source->GetVolumeFlowRate()));
    }

    void checkConnector(const TLBaseConnector* connector, const QString& name) {
        int linkPoints = 0;
        int labels = 0;
        // Only direct children count; link points or texts nested deeper are not seen here.
        // Exactly one link point is required, while a label may be missing.
        for (TLShape* child : connector->GetChildren()) {
            linkPoints += qobject_cast<TLLinkPoint*>(child) ? 1 : 0;
            labels += qobject_cast<TLText*>(child) ? 1 : 0;
        }
        if (linkPoints != 1)
            fail(name + QStringLiteral(" hat %1 Verbindungspunkte statt einem").arg(linkPoints));
        if (labels > 1)
            fail(name + QStringLiteral(" hat %1 Beschriftungen").arg(labels));
    }

    // The first direct text is the part-number label: a GRAFCET variable name of letters and digits (a
    // voltage's "+24V"), never an empty display text that took its place. A chart element has no part
    // number; its first text is its name or condition.
    void checkLabel(const TLSimulatableElement* element, const QString& name) {
        if (qobject_cast<const TLGrafcetSimulatableElement*>(element))
            return;
        // Anchored at both ends, so the whole text must fit: "1A1" and "+24V" pass, while an empty
        // text, "1 A" and "-K1" do not. An element without a label passes as well.
        static const QRegularExpression partNumber(QStringLiteral("^\\+?[A-Za-z0-9]+$"));
        const TLText* label = element->GetPartNumberLabel();
        if (label && !partNumber.match(label->GetText()).hasMatch())
            fail(name + QStringLiteral(": die erste Beschriftung \"%1\" ist keine Teilenummer")
                            .arg(label->GetText()));
    }

    // A reference, so the entry must outlive the checker. CheckEntry keeps to this by using a
    // temporary that is gone when it returns.
    const TManifestEntry& m_entry;
    QStringList m_findings;
};

} // namespace

QStringList CheckEntry(const TManifestEntry& entry, const QByteArray& bytes) {
    return TEntryChecker(entry).run(bytes);
}
