#pragma once

// The current-path display: placed over a circuit diagram drawn as vertical current paths, it numbers on
// request the paths below it from left to right, writes the numbers along its top edge, numbers every
// relay contact with the path it lies on, and draws under every path that holds a relay coil a small table
// of the paths where that relay's normally open and normally closed contacts lie. The numbering is a
// snapshot: nothing follows later changes until the command runs again.

#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include <QList>

#include <memory>
#include <vector>

class TLBaseRelay;
class TLLayer;
class TLZELLinkLine;

// One current path: its X (model units), its number (-1 until numbered), its wires and the relay coils on
// it (neither list owns its items).
class TLCurrentPathObject {
public:
    explicit TLCurrentPathObject(int x) : m_x(x) {}

    int GetX() const { return m_x; }
    int GetNumber() const { return m_number; }
    void SetNumber(int value) { m_number = value; }
    QList<TLZELLinkLine*>& Lines() { return m_lines; }
    QList<TLBaseRelay*>& Relays() { return m_relays; }

private:
    int m_x;
    int m_number = -1;
    QList<TLZELLinkLine*> m_lines;
    QList<TLBaseRelay*> m_relays;
};

// Orders paths by X.
struct TLPathObjectComparer {
    bool operator()(const std::unique_ptr<TLCurrentPathObject>& a,
                    const std::unique_ptr<TLCurrentPathObject>& b) const {
        return a->GetX() < b->GetX();
    }
};

// Orders path numbers ascending.
struct TLPathNumberComparer {
    bool operator()(int a, int b) const { return a < b; }
};

// The owning list of the display's paths.
using TLCurrentPathList = std::vector<std::unique_ptr<TLCurrentPathObject>>;

class TLCurrentPathsDisplay : public TLTypedZelElement, public IShapeCommands {
    Q_OBJECT
public:
    // Two vertical wires closer than this (1 mm) lie on one path.
    static constexpr int SamePathDistance = 1000000;

    using TLTypedZelElement::TLTypedZelElement;

    const TLCurrentPathList& GetPaths() const { return m_paths; }

    // Numbers the paths, the relay contacts on them and draws the contact tables; nothing when the display
    // lies in no layer.
    void UpdateCurrentPaths();

    // Hit only where one of its children is hit; the empty inside does not catch the mouse.
    bool HitTest(int x, int y) const override;
    // A grab handle resizes the display about the opposite corner (an element is otherwise only moved).
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // Inherited, then every corner bracket (a direct three-node poly line) gets 4 mm legs again.
    void ScaleNodes(TPoint origin, TPoint from, TPoint to) override;

    // --- IShapeCommands: the one command "Strompfade aktualisieren" ---
    int GetCommandCount() const override { return 1; }
    void GetCommandCaption(int index, QString& caption) const override;
    void ExecuteCommand(INamedObjectProvider* provider, int index, int x, int y) override;

private:
    TLLayer* layer() const;
    void clearGenerated(TLLayer& layer);
    void collectPaths(TLLayer& layer);
    void numberPaths();
    void findRelaysAndContacts(TLCurrentPathObject& path);
    int tableRows() const;
    void drawTable(TLCurrentPathObject& path, int rows);
    void addText(int x, int y, const QString& text);
    void addLine(int x1, int y1, int x2, int y2);

    TLCurrentPathList m_paths;
};
