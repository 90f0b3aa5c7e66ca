/*
 * Extends the framework's drawing read with two kinds of object that live outside the shape tree:
 * internal connections and diagram bands. Either one is created under the current anchor, handed
 * to that anchor and then made the anchor itself. Diagrams that receive a band are noted during
 * the read and told at its end that loading is over.
 */
#include "model/document/ZelReader.h"

#include "model/document/ZelDiagram.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ElementReader.h"
#include "model/elements/ModelServices.h"

TLReaderClass ZelReaderClass() {
    return readerClassOf<TLZelReader>();
}

TLZelReader::TLZelReader(bool fileMode) : TLCadReader(fileMode) {}

void TLZelReader::Read(QObject* root, TLTextLines& lines) {
    m_loadedDiagrams.clear();
    try {
        TLCadReader::Read(root, lines);
    } catch (...) {
        // Ends the loads before the exception travels on, so a failed read does not leave diagrams
        // in the loading state.
        endDiagramLoads();
        throw;
    }
    endDiagramLoads();
}

bool TLZelReader::CreateObject(const TLClass& objectClass, const QString& name) {
    if (TLCadReader::CreateObject(objectClass, name))
        return true;
    // The module that defines internal connections installs their maker
    // (ModelServices().InternalConnections).
    const TLInternalConnectionMaker& maker = ModelServices().InternalConnections;
    // Without an installed maker this branch is passed over, so nothing is called through an empty
    // entry.
    if (maker.baseClass && maker.make && objectClass.InheritsFrom(maker.baseClass))
        return createInternalConnection(objectClass);
    if (objectClass.InheritsFrom<TLZelDiagramBand>())
        return createBand(objectClass);
    return false;
}

bool TLZelReader::createInternalConnection(const TLClass& connectionClass) {
    auto* holder = dynamic_cast<InternalConnectionAnchor*>(Anchor());
    if (!holder)
        Error(tr("TLValvePart als Anker erwartet"));
    const TLMadeConnection made = ModelServices().InternalConnections.make(connectionClass, Anchor());
    if (!made.object)
        return false;
    holder->AppendInternalConnection(made.connection);
    SetAnchor(made.object);
    return true;
}

bool TLZelReader::createBand(const TLClass& bandClass) {
    auto* diagram = qobject_cast<TLZelDiagram*>(Anchor());
    if (!diagram)
        Error(tr("TLZelDiagram als Anker erwartet"));
    TLOwned<TLZelDiagramBand> band = CreateBandOfClass(bandClass, diagram);
    if (!band)
        return false;
    // Ownership goes to the diagram in the next step; the plain pointer is kept for the anchor.
    TLZelDiagramBand* created = band.get();
    diagram->AddLoadedBand(std::move(band));
    // One entry per diagram: five bands in one diagram still lead to a single EndLoad.
    if (!m_loadedDiagrams.contains(diagram))
        m_loadedDiagrams.append(diagram);
    SetAnchor(created);
    return true;
}

void TLZelReader::endDiagramLoads() {
    // An entry is null when its diagram was destroyed during the read.
    for (const QPointer<TLZelDiagram>& diagram : std::as_const(m_loadedDiagrams))
        if (diagram)
            diagram->EndLoad();
    m_loadedDiagrams.clear();
}
