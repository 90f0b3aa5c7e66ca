#pragma once

// TLZELLinkLine: the drawn pipe or wire between two connectors. A link line of the framework that also
// holds the simulation values of a fluid line (its level, the flow sum, an auxiliary value), saves and
// restores its pen colour around a run and offers one context-menu command: inserting a T-connector (a
// junction part of the system library) at the clicked point. Beside it: IsSimulatableShape, the
// classification of the shapes that the simulation steps, and TLNamedStringList, the form in which a
// named-object provider hands out a list of texts.

#include "cad/links/LinkLine.h"
#include "model/elements/ElementInterfaces.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class TLConnector;

// A list of texts that a named-object provider can hand out as an object (the main window registers the
// drawing texts of the system library's junction parts as "CONNECTIONLIST").
class TLNamedStringList : public QObject {
    Q_OBJECT
public:
    explicit TLNamedStringList(const QStringList& strings = {}) : m_strings(strings) {}

    const QStringList& GetStrings() const { return m_strings; }
    void SetStrings(const QStringList& strings) { m_strings = strings; }

private:
    QStringList m_strings;
};

class TLZELLinkLine : public TLLinkLine, public IShapeCommands {
    Q_OBJECT
public:
    // The name under which the named-object provider holds the junction parts.
    static constexpr const char* ConnectionListName = "CONNECTIONLIST";
    // The distance NearestPointOnLine gives for a line without a segment.
    static constexpr double NoDistance = 2147483647.0;

    // Every simulation value is 0 until a run resets it.
    TLZELLinkLine(TLShape* owner, ILDraft* draft, const QString& name);
    // A line of this class routed between start and end and bound to them.
    static TLZELLinkLine* CreateBetween(TLShape* owner, ILDraft* draft, TLLinkPoint* start, TLLinkPoint* end);

    // --- Simulation values ---
    // FirstConnector empty, FlowSum 0, AuxiliaryValue 1.0, Level 10.0 (the atmosphere); then the first
    // end (start, then end) whose link point belongs to a TLConnector gives FirstConnector.
    void ResetSimulationValues();
    // 10 x the absolute pressure in bar.
    double GetLevel() const { return m_level; }
    // When connector is FirstConnector, the change is added to FlowSum; then Level := value.
    void SetLevel(const TLConnector* connector, double value);
    // Level / 10: bar, absolute.
    double GetPressure() const { return m_level / 10; }
    static double LevelFromPressure(double pressure) { return pressure * 10; }
    // The running sum of the level changes made through FirstConnector; the flow meter reads and clears it.
    double GetFlowSum() const { return m_flowSum; }
    void SetFlowSum(double value) { m_flowSum = value; }
    double GetAuxiliaryValue() const { return m_auxiliaryValue; }
    void SetAuxiliaryValue(double value) { m_auxiliaryValue = value; }
    TLConnector* GetFirstConnector() const;
    void SavePenColor() { m_savedPenColor = GetPenColor(); }
    void RestorePenColor() { SetPenColor(m_savedPenColor); }
    TColor GetSavedPenColor() const { return m_savedPenColor; }

    // --- Geometry ---
    // The nearest point on the segment nearest to (x, y) (the first of equally near ones) and its
    // distance; (0, 0) and NoDistance for a line of fewer than two nodes.
    void NearestPointOnLine(int x, int y, TPoint& point, double& distance) const;
    // The X of the first vertical segment, counted by the route's orientation flag; -1 when none.
    int GetFirstVerticalX() const;
    // How a junction at (x, y) is turned: the CornerKind of a corner node there, 0 inside a horizontal run
    // or on a node it runs straight through, 1 likewise for a vertical run, 0 elsewhere.
    int OrientationAt(int x, int y) const;
    // The ends: 1 when the end segment runs vertically, else 0. An inner node: 2 to 5 by the directions
    // in which the line leaves the corner.
    int CornerKind(int index) const;
    // Splits the line at (x, y), an inner node or a point inside a segment: this line ends there
    // unattached and the returned new line of the same class starts there unattached and takes over this
    // line's far end. Empty, with nothing changed, when (x, y) lies on no segment or on an end node.
    TLZELLinkLine* SplitAt(int x, int y);
    // A line between two points on one axis gets inner nodes at their midpoint up to 4 nodes, any other
    // a corner node (first X, last Y) up to 3 nodes; then the orientation flag is updated and the draft
    // told.
    void EnsureMinimumNodes();
    // When the link point lies exactly on the line: the first end, else the last end, that is a free
    // registered node attaches to it.
    void ConnectFreeEndTo(TLLinkPoint* linkPoint);
    // Inserts the first of parts (drawing texts) that is a junction of the line's medium at the line
    // point nearest to the client pixel (x, y), turns it to the line's course there, splits the line at
    // it and attaches both halves to the junction's free link points.
    void InsertTConnector(int x, int y, const QStringList& parts);

    // --- IShapeCommands ---
    int GetCommandCount() const override { return 1; }
    void GetCommandCaption(int index, QString& caption) const override;
    // Command 0 inserts a T-connector from the provider's ConnectionListName list.
    void ExecuteCommand(INamedObjectProvider* provider, int index, int x, int y) override;

private:
    // Where SplitAt and OrientationAt find (x, y): the segment and whether the point is its first node,
    // its second node or strictly inside it.
    enum class SegmentPlace { None, FirstNode, SecondNode, Inside };
    struct SegmentHit {
        int segment = -1;
        SegmentPlace place = SegmentPlace::None;
    };
    SegmentHit findOnSegments(TPoint point) const;
    int nodeOrientation(int index) const;
    TLZELLinkLine* createEmptySibling() const;
    void copyNodesInto(TLZELLinkLine* target, TPoint start, int from) const;
    void cutAfter(int keep, TPoint end);
    QString chooseJunctionPart(const QStringList& parts) const;
    bool isEndPosition(TPoint point) const;
    void attachToFreeLinkPoints(TLShape* junction, TLZELLinkLine* other);

    double m_level = 0;
    double m_flowSum = 0;
    double m_auxiliaryValue = 0;
    QPointer<QObject> m_firstConnector;
    TColor m_savedPenColor = clBlack;
};

// Whether the simulation steps shapes of this class: the class inherits from TlSimulateableFluidElement,
// TLElectricalElement, TLGrafcetSimulatableElement or TLGrafcetVariableDisplay and is neither exactly
// TLElectricalElement nor exactly TLProximitySwitch. The classes are recognised by name, so the media
// modules need not be linked to ask.
bool IsSimulatableShape(const QObject* shape);
