#pragma once

// A small workbench for the electrical elements: elements with connectors, switch states and internal
// paths built in a layer of a fake draft, wires attached to a connector's link point, a run prepared as
// the simulation prepares it, and potentials given to connectors by hand (the flood's part).

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkLineNode.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Text.h"
#include "model/electric/ElectricalElement.h"
#include "model/electric/SwitchState.h"
#include "model/elements/ElementReader.h"
#include "model/elements/MillisecondClock.h"
#include "model/elements/ModelServices.h"
#include "tests/support/cad/FakeDraft.h"

#include <QList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <utility>

class ElectricTest : public testing::Test {
protected:
    using TPath = std::pair<int, int>;

    void TearDown() override { ModelServices().MillisecondClock = {}; }

    template <class T> T* element(TLShape* owner = nullptr) {
        return TLBase::Create<T>(owner ? owner : layer, &draft, QString());
    }

    // A connector of owner with its link point.
    template <class T = TLElectricalConnector> T* connector(TLShape* owner) {
        T* created = element<T>(owner);
        TLLinkPoint::CreateAt(created, &draft, 0, 0, Cad::ldTop);
        return created;
    }

    TLSwitchConnector* switchConnector(TLShape* owner, int number) {
        auto* created = connector<TLSwitchConnector>(owner);
        created->SetReferenceConnection(number);
        return created;
    }

    // A state of owner, shown or hidden, with its Closed flag and its paths.
    TLSwitchState* state(TLShape* owner, bool visible, bool closed = false,
                         std::initializer_list<TPath> paths = {}) {
        auto* created = element<TLSwitchState>(owner);
        created->SetVisible(visible);
        created->SetClosed(closed);
        for (const TPath& path : paths) {
            auto* connection = TLBase::Create<TLInternalConnection>(created);
            connection->SetFromIndex(path.first);
            connection->SetToIndex(path.second);
            created->AppendInternalConnection(connection);
        }
        return created;
    }

    // A part-number label for element.
    TLText* label(TLShape* owner, const QString& text) {
        TLText* created = TLText::CreateAt(owner, &draft, 0, 0);
        created->SetText(text);
        return created;
    }

    // Attaches a new wire to the connector's link point.
    void wire(TLBaseConnector* port) {
        auto* line = TLBase::Create<TLLinkLine>(layer, &draft, QString());
        auto* start = TLBase::Create<TLRegisteredNode>(line, 0, 0);
        line->AddNode(start);
        line->AddNode(TLBase::Create<TLRegisteredNode>(line, 5000000, 5000000));
        start->AttachTo(port->GetLinkPoint());
    }

    // Prepares a run of each element as the simulation does: begin, then reset.
    static void prepare(std::initializer_list<TLZelElement*> elements) {
        for (TLZelElement* each : elements)
            each->BeginSimulation();
        for (TLZelElement* each : elements)
            each->ResetSimulation();
    }

    // The connectors that element joins to port now.
    static QList<TLElectricalConnector*> joined(TLElectricalConnector* port) {
        QList<TLElectricalConnector*> list;
        port->GetConnectedConnectors(list);
        return list;
    }

    // Gives a connector a potential (empty: floating), as the flood does.
    static void potential(TLElectricalConnector* port, std::optional<double> volts) {
        port->BeginStep();
        if (volts)
            port->SetPotential(*volts);
    }

    // Reads text with the program's reader into a new root, after the layer has freed its shapes (so that
    // the shapes read keep their names).
    TLOwned<TLHelpShape> readAfresh(const QString& text) {
        layer->ClearChildren();
        TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
        ZelReaderClass()(false)->ReadFromText(root.get(), text);
        return root;
    }

    // Makes the delay counters read a clock that the test sets.
    void useTestClock() {
        ModelServices().MillisecondClock = [this] { return now; };
    }

    qint64 now = 0;
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
};
