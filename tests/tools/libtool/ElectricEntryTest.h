#pragma once

// A document for the electrical entries of the shipped library: entries dropped by their German names and
// wired into current paths as a trainer wires them, fluid lines piped between their ports, the delay
// counters on a test clock, and bounded stepping until something has happened.

#include "model/elements/ModelServices.h"
#include "tests/tools/libtool/EntryDocumentTest.h"
#include "tests/tools/libtool/LibraryData.h"

#include "model/document/ZelDraft.h"
#include "model/electric/ElectricalElement.h"
#include "model/elements/MillisecondClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

class ElectricEntryTest : public EntryDocumentTest {
protected:
    static constexpr int Mm = 1000000;

    void SetUp() override {
        EntryDocumentTest::SetUp();
        ModelServices().MillisecondClock = [this] { return m_now; };
    }
    void TearDown() override {
        ModelServices().MillisecondClock = {};
        EntryDocumentTest::TearDown();
    }

    TLShape* drop(const char* german) { return dropInRow(german, 20); }
    template <class T> T* dropAs(const char* german) {
        auto* element = qobject_cast<T*>(drop(german));
        EXPECT_NE(element, nullptr) << german;
        return element;
    }
    // The shape of class T below owner (at any depth) that comes first.
    template <class T> static T* firstBelow(TLShape* owner) {
        TLShapeList found;
        owner->CollectShapesOfClass(found, &T::staticMetaObject, true);
        found.removeAll(owner);
        return found.isEmpty() ? nullptr : static_cast<T*>(found.first());
    }

    // The element's terminals in child order: the top one first (a changeover's common, NC, NO).
    static QList<TLElectricalConnector*> terminals(TLShape* element) {
        QList<TLElectricalConnector*> found;
        for (TLShape* child : element->GetChildren())
            if (auto* terminal = qobject_cast<TLElectricalConnector*>(child))
                found.append(terminal);
        return found;
    }
    // The fluid port of the element labelled text; the first port when no text is given.
    static TLBaseConnector* port(TLShape* element, const QString& text = {}) {
        TLShapeList connectors;
        element->CollectShapesOfClass(connectors, &TLBaseConnector::staticMetaObject, true);
        for (TLShape* shape : connectors) {
            auto* connector = static_cast<TLBaseConnector*>(shape);
            if (text.isEmpty() || connector->GetConnectionText() == text)
                return connector;
        }
        ADD_FAILURE() << "no port " << text.toStdString();
        return nullptr;
    }

    // One element of a current path: entered by its first terminal, left by terminal `out`.
    struct TLeg {
        TLShape* element;
        int out = 1;
    };
    // A current path: +24 V, the legs in series, 0 V.
    void path(std::initializer_list<TLeg> legs) {
        TLElectricalConnector* from = terminals(drop("Spannungsversorgung +24 V")).value(0);
        for (const TLeg& leg : legs) {
            circuit->join(from, terminals(leg.element).value(0));
            from = terminals(leg.element).value(leg.out);
        }
        circuit->join(from, terminals(drop("Masse 0 V")).value(0));
    }

    // Advances the delay counters' clock.
    void wait(qint64 milliseconds) { m_now += milliseconds; }
    // Steps until done holds, at most bound steps; answers whether it held.
    bool stepUntil(const std::function<bool()>& done, int bound = 3000) {
        for (int i = 0; i < bound; ++i) {
            if (done())
                return true;
            circuit->step();
        }
        return done();
    }

private:
    qint64 m_now = 0;
};
