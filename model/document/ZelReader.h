#pragma once

// The program's drawing reader: the framework's reader, which also creates the circuit objects that live
// outside the shape tree: the bands of the recorded diagram (under the diagram) and the internal
// connections of valve positions and switch states (under the object that holds them). After the read,
// the diagrams drop the bands whose shape the read could not bind.

#include "cad/drawingtext/CadReader.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <functional>

class TLInternalConnection;
class TLZelDiagram;

class TLZelReader : public TLCadReader {
    Q_DECLARE_TR_FUNCTIONS(TLZelReader)

public:
    explicit TLZelReader(bool fileMode);

    // The inherited read; then every diagram that received bands ends its load, also when the read failed.
    void Read(QObject* root, TLTextLines& lines) override;
    // The inherited creation first; else an internal connection under its holder or a band under its
    // diagram, which becomes the anchor. False for any other class.
    bool CreateObject(const TLClass& objectClass, const QString& name) override;

private:
    bool createInternalConnection(const TLClass& connectionClass);
    bool createBand(const TLClass& bandClass);
    void endDiagramLoads();

    QList<QPointer<TLZelDiagram>> m_loadedDiagrams;
};
