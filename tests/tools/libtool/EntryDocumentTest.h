#pragma once

// A fluid test document into which library entries (or symbols made of them) are dropped as the library's
// drop inserts them, with the open ports piped to the shipped exhaust or tank, so they can be started.

#include "tests/model/fluid/FluidDocumentTest.h"
#include "tests/tools/libtool/LibraryData.h"

#include "model/document/ZelDraft.h"

#include <gtest/gtest.h>

class EntryDocumentTest : public FluidDocumentTest {
protected:
    static constexpr int Mm = 1000000;

    // The drawing text inserted at (x, y) on the drawing layer; answers the first inserted shape.
    TLShape* dropText(const QString& text, int x, int y) {
        return draft->InsertFromText(layer->GetName(), text, false, x, y);
    }
    // The entry as the library's drop inserts it, at (x, y) on the drawing layer.
    TLShape* drop(const TManifestEntry& entry, int x, int y) {
        return dropText(QString::fromUtf8(ShippedEntryBytes(entry)), x, y);
    }
    // The named entry dropped in a row: each one `pitch` mm right of the one before, 20 mm down.
    TLShape* dropInRow(const char* german, int pitch) {
        const TManifestEntry* entry = ShippedManifest().FindEntry(QString::fromUtf8(german));
        EXPECT_NE(entry, nullptr) << german;
        return entry ? drop(*entry, (m_dropped++) * pitch * Mm, 20 * Mm) : nullptr;
    }
    // The shipped entry that takes up what flows out of an open port of the medium: the exhaust for air,
    // the tank for oil; none for other media.
    static const TManifestEntry* sinkFor(Cad::TElementType medium) {
        if (medium == Cad::etPneumatic)
            return ShippedManifest().FindEntry(QStringLiteral("Abluft, Schalldämpfer"));
        if (medium == Cad::etHydraulic)
            return ShippedManifest().FindEntry(QStringLiteral("Tank"));
        return nullptr;
    }
    // Every fluid port without a pipe (sink ports need none) gets an exhaust or a tank of its own, every
    // other port a closed end.
    void pipeOpenPortsToSinks() {
        TLShapeList ports;
        layer->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        int placed = 0;
        for (TLShape* shape : ports) {
            auto* port = static_cast<TLConnector*>(shape);
            if (port->IsConnected() || qobject_cast<TLSinkConnector*>(port))
                continue;
            const TManifestEntry* sinkEntry = sinkFor(port->GetElementType());
            if (!sinkEntry) {
                circuit->join(port,
                              closedEnd({-100 * Mm, (placed++) * Mm}, Cad::ldLeft, port->GetElementType()));
                continue;
            }
            TLShape* sink = drop(*sinkEntry, (placed++) * 10 * Mm, 80 * Mm);
            TLShapeList sinkPorts;
            sink->CollectShapesOfClass(sinkPorts, &TLConnector::staticMetaObject, true);
            ASSERT_EQ(sinkPorts.size(), 1);
            circuit->join(port, static_cast<TLConnector*>(sinkPorts.first()));
        }
    }

private:
    int m_dropped = 0;
};
