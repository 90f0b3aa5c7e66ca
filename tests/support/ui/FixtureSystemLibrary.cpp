/*
 * Builds a small parts library for tests: model objects are created in memory, saved as drawing
 * text and written as rows of an SQLite database. The add functions share one TPartWriter and
 * finish each entry before starting the next, so their call order is the order of the entries. The
 * finished list is built once and serves both the lookups and the writing. An installation object
 * writes the database to its own folder, opens it and puts it behind the global
 * ZelSystemLibraryDataModule until it is destroyed.
 */
#include "tests/support/ui/FixtureSystemLibrary.h"

#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelHelpShape.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "ui/library/LibraryDataModules.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

using namespace Cad;
using namespace Elements;

// Builds the model objects of the parts in a help shape and keeps each one's drawing text.
class TPartWriter {
public:
    TPartWriter() : m_root(CreateOwned<TLZelHelpShape>()) {}

    // Without an owner the part goes under the root, where add() finds it. The part belongs to its
    // owner, so the returned pointer is only for setting it up before add() is called.
    template <class T> T* create(TLShape* owner, const QString& identification, TRect box) {
        auto* part = TLBase::Create<T>(owner ? owner : m_root.get(), m_root.get(), QString());
        part->SetBoundsRect(box);
        // Shapes that are no TLZelElement lack these setters, so for them the block is not
        // compiled and identification is ignored.
        if constexpr (std::is_base_of_v<TLZelElement, T>) {
            part->SetIdentification(identification);
            part->SetReferenceX(0);
            part->SetReferenceY(0);
        }
        return part;
    }
    template <class T> T* create(const QString& identification, TRect box) {
        return create<T>(nullptr, identification, box);
    }
    // Creates a connector with one link point. Callers put link on the edge of box that direction
    // names: with ldBottom its y is the lower edge of the box, with ldTop the upper one.
    template <class T>
    T* port(TLShape* owner, TRect box, TPoint link, TLinkDirection direction, TElementType medium) {
        auto* connector = create<T>(owner, QString(), box);
        connector->SetElementType(medium);
        TLLinkPoint::CreateAt(connector, m_root.get(), link.x, link.y, direction);
        return connector;
    }
    // The drawing text of the root's children, taken as one entry; the root is emptied.
    void add(const QString& partType, const QString& description) {
        QString text;
        for (TLShape* child : m_root->GetChildren())
            text += child->SaveToString();
        m_entries.append({partType, description, text});
        // Without this the next entry's text would begin with this entry's objects again.
        m_root->ClearChildren();
    }
    // Takes the text as given, for content that no model object could save. The root and its
    // children are left alone.
    void addText(const QString& partType, const QString& description, const QString& text) {
        m_entries.append({partType, description, text});
    }
    QList<TFixtureEntry> entries() const { return m_entries; }

private:
    TLOwned<TLZelHelpShape> m_root;
    QList<TFixtureEntry> m_entries;
};

const TRect PartBox{0, 0, 8 * kMillimetre, 8 * kMillimetre};

void addCylinderConnectors(TPartWriter& parts) {
    struct Connector {
        const char* name;
        TElementType medium;
        TMoveDirection direction;
    };
    // "rechts" and "rechts 2" share medium and direction, so the two entries differ in nothing but
    // their name.
    const Connector connectors[] = {{"CC pneumatisch rechts", etPneumatic, mdRight},
                                    {"CC pneumatisch links", etPneumatic, mdLeft},
                                    {"CC pneumatisch rechts 2", etPneumatic, mdRight},
                                    {"CC hydraulisch rechts", etHydraulic, mdRight},
                                    {"CC hydraulisch links", etHydraulic, mdLeft}};
    for (const Connector& entry : connectors) {
        // A right-acting port feeds the left chamber, a left-acting one the right chamber.
        const int x = entry.direction == mdRight ? 1 * kMillimetre : 15 * kMillimetre;
        // For mdRight the box spans x 1 to 3 mm and the link lies at x 2 mm, y 10 mm, the middle
        // of the lower edge. For mdLeft the box spans 15 to 17 mm and the link lies at 16 mm.
        auto* connector = parts.port<TLDirectedConnector>(
            nullptr, {x, 8 * kMillimetre, x + 2 * kMillimetre, 10 * kMillimetre},
            {x + kMillimetre, 10 * kMillimetre}, ldBottom, entry.medium);
        connector->SetIdentification(entry.name);
        connector->SetActionDirection(entry.direction);
        parts.add("CC", entry.name);
    }
}

void addPistons(TPartWriter& parts) {
    struct Piston {
        const char* name;
        TRodPosition rod;
        bool doubleRod;
    };
    const Piston pistons[] = {{"Kolben ohne Stange", rpNone, false},
                              {"Kolben rechts", rpRight, false},
                              {"Kolben durchgehend", rpLeftRight, false},
                              {"Kolben doppelt", rpRight, true},
                              {"Kolben doppelt durchgehend", rpLeftRight, true}};
    for (const Piston& entry : pistons) {
        auto* piston =
            parts.create<TLPiston>(entry.name, {4 * kMillimetre, 0, 6 * kMillimetre, 8 * kMillimetre});
        piston->SetRodPosition(entry.rod);
        piston->SetDoubleRod(entry.doubleRod);
        parts.add("CP", entry.name);
    }
    // A plain shape filed under the piston type, so a reader of CP entries also meets one that
    // holds no piston.
    parts.create<TLRectangle>(QString(), PartBox);
    parts.add("CP", "CP Rechteck");
    // This text names a class TLGibtEsNicht and gives Left no value, so it has to go in raw
    // instead of through create().
    parts.addText("CP", "CP unlesbar", "object Kaputt: TLGibtEsNicht\n  Left = \nend\n");
}

void addSpringsAndMass(TPartWriter& parts) {
    struct Spring {
        const char* name;
        TAnchorKind anchor;
        bool doubleSpring;
    };
    const Spring springs[] = {{"Feder rechts", akRight, false},
                              {"Feder links", akLeft, false},
                              {"Feder rechts doppelt", akRight, true},
                              {"Feder links doppelt", akLeft, true}};
    for (const Spring& entry : springs) {
        auto* spring = parts.create<TLReturnSpring>(
            entry.name, {8 * kMillimetre, 1 * kMillimetre, 17 * kMillimetre, 7 * kMillimetre});
        spring->SetAnchor(entry.anchor);
        spring->SetDoubleSpring(entry.doubleSpring);
        parts.add("CS", entry.name);
    }
    parts.create<TLWeight>("Masse", {0, 0, 3 * kMillimetre, 3 * kMillimetre});
    // CW starts with C like CC, CP and CS, so writeTables() puts the mass into the same folder as
    // those.
    parts.add("CW", "Masse");
}

void addValveConnectors(TPartWriter& parts) {
    struct Connector {
        const char* name;
        TElementType medium;
        TLinkDirection direction;
        const char* connectionText;
    };
    const Connector connectors[] = {{"VC pneumatisch unten", etPneumatic, ldBottom, ""},
                                    {"VC pneumatisch oben", etPneumatic, ldTop, ""},
                                    {"VC hydraulisch unten", etHydraulic, ldBottom, ""},
                                    {"VC hydraulisch oben", etHydraulic, ldTop, ""},
                                    {"VC pneumatisch 3", etPneumatic, ldBottom, "3"},
                                    {"VC pneumatisch 5", etPneumatic, ldBottom, "5"}};
    for (const Connector& entry : connectors) {
        const bool down = entry.direction == ldBottom;
        // The box is centred on x 0 and is 2 mm high, so a downward port links at y 2 mm and an
        // upward one at y 0.
        const TRect box{-kMillimetre, 0, kMillimetre, 2 * kMillimetre};
        const TPoint link{0, down ? 2 * kMillimetre : 0};
        // Entries with a connection text, here "3" and "5", become sink connectors, the others
        // plain valve connectors. TLSinkConnector derives from TLValveConnector, so one pointer
        // serves both for the setters below.
        TLValveConnector* connector =
            QByteArray(entry.connectionText).isEmpty()
                ? parts.port<TLValveConnector>(nullptr, box, link, entry.direction, entry.medium)
                : parts.port<TLSinkConnector>(nullptr, box, link, entry.direction, entry.medium);
        connector->SetIdentification(entry.name);
        connector->SetConnectionText(entry.connectionText);
        parts.add("VC", entry.name);
    }
}

void addValvePositions(TPartWriter& parts) {
    struct Position {
        const char* identification;
        int ports;
        const char* connections;
    };
    // connections lists pairs of port numbers, separated by commas: "1-2,4-3" pairs 1 with 2 and 4
    // with 3. 5-Ventil-A and 5-Ventil-B have the same pairs, as do C and D, so only the
    // identification tells them apart.
    const Position pneumatic[] = {
        {"2-Ventil-A", 2, ""},        {"2-Ventil-C", 2, "1-2"},     {"3-Ventil-A", 3, "2-3"},
        {"3-Ventil-C", 3, "1-2"},     {"3-Ventil-E", 3, ""},        {"4-Ventil-A", 4, "1-2,4-3"},
        {"4-Ventil-C", 4, "4-1,2-3"}, {"4-Ventil-E", 4, ""},        {"5-Ventil-A", 5, "1-2,4-5"},
        {"5-Ventil-B", 5, "1-2,4-5"}, {"5-Ventil-C", 5, "1-4,2-3"}, {"5-Ventil-D", 5, "1-4,2-3"},
        {"5-Ventil-H", 5, ""}};
    // Not a copy of the pneumatic table: 4-Ventil-C is written "1-4,2-3" here and "4-1,2-3" there,
    // five-port positions are pneumatic only and six-port ones hydraulic only.
    const Position hydraulic[] = {
        {"2-Ventil-A", 2, ""},        {"2-Ventil-C", 2, "1-2"}, {"3-Ventil-A", 3, "2-3"},
        {"3-Ventil-C", 3, "1-2"},     {"3-Ventil-E", 3, ""},    {"4-Ventil-A", 4, "1-2,4-3"},
        {"4-Ventil-C", 4, "1-4,2-3"}, {"4-Ventil-E", 4, ""},    {"6-Ventil-H", 6, "1-2,4-3"},
        {"6-Ventil-I", 6, "1-4,2-3"}, {"6-Ventil-J", 6, "5-6"}, {"6-Ventil-K", 6, ""}};
    // The same identification can occur in both tables, as 2-Ventil-A does. The suffix keeps the
    // descriptions distinct, which Text() needs because it returns the first match; the part
    // itself keeps the bare identification.
    auto add = [&](const Position& entry, TFluidElementType medium, const QString& suffix) {
        auto* position =
            parts.create<TLValvePart>(entry.identification, {0, 0, 12 * kMillimetre, 8 * kMillimetre});
        position->SetPortCount(entry.ports);
        position->SetFluidElementType(medium);
        position->AddInternalConnections(entry.connections);
        parts.add("VP", QString::fromLatin1(entry.identification) + suffix);
    };
    for (const Position& entry : pneumatic)
        add(entry, cePneumatic, " pneumatisch");
    for (const Position& entry : hydraulic)
        add(entry, ceHydraulic, " hydraulisch");
}

// An actuator of side ("links" pushes to the right, "rechts" to the left): left ones lie left of the
// reference point, right ones right of it.
TRect actuatorBox(TMoveDirection direction, int offset = 0) {
    // offset moves the box away from the reference point. For mdRight, offset 0 gives x -8 to 0 mm
    // and offset 8 mm gives -16 to -8 mm, so two actuators lie side by side without overlapping.
    return direction == mdRight ? TRect{-8 * kMillimetre - offset, 0, -offset, 8 * kMillimetre}
                                : TRect{offset, 0, 8 * kMillimetre + offset, 8 * kMillimetre};
}

// Creates and sets up one actuator but does not finish the entry; the caller still has to call
// parts.add(). A null owner makes it a part of its own, while a group as owner lets one entry hold
// several actuators.
template <class T>
T* addActuator(TPartWriter& parts, TLShape* owner, const QString& name, TMoveDirection direction,
               TControlType type, TFluidElementType medium, int offset = 0) {
    auto* actuator = parts.create<T>(owner, name, actuatorBox(direction, offset));
    actuator->SetMoveDirection(direction);
    actuator->SetControlType(type);
    actuator->SetControlElementType(medium);
    return actuator;
}

void addActuators(TPartWriter& parts) {
    // Each side yields five entries: manual, mechanical, two fluid ones and electric. With the
    // group after the loop that makes eleven VO entries.
    for (const TMoveDirection direction : {mdRight, mdLeft}) {
        const QString side = direction == mdRight ? "links" : "rechts";
        const QString prefix = "VO " + side + ' ';
        addActuator<TLManualControlElement>(parts, nullptr, prefix + "manuell", direction, ctManual, ceFluid);
        parts.add("VO", prefix + "manuell");
        auto* spring = addActuator<TLSpringControlElement>(parts, nullptr, prefix + "mechanisch", direction,
                                                           ctMechanic, ceFluid);
        spring->SetSpringForce(1);
        parts.add("VO", prefix + "mechanisch");
        for (const TFluidElementType medium : {cePneumatic, ceHydraulic}) {
            const QString name = prefix + (medium == cePneumatic ? "fluid pneumatisch" : "fluid hydraulisch");
            auto* pilot =
                medium == cePneumatic
                    ? addActuator<TLAutomaticControlElement>(parts, nullptr, name, direction, ctFluid, medium)
                    : addActuator<TLHyAutomaticControlElement>(parts, nullptr, name, direction, ctFluid,
                                                               medium);
            // The middle of the actuator's box: for mdRight the box runs from -8 to 0 mm, so x is
            // -4 mm and the port below it spans -5 to -3 mm.
            const int x = direction == mdRight ? -4 * kMillimetre : 4 * kMillimetre;
            // The pilot owns the port, so the port is no child of the root and add() does not save
            // it as a second object beside the pilot.
            parts.port<TLPneumaticConnector>(
                pilot, {x - kMillimetre, 8 * kMillimetre, x + kMillimetre, 10 * kMillimetre},
                {x, 10 * kMillimetre}, ldBottom, medium == cePneumatic ? etPneumatic : etHydraulic);
            parts.add("VO", name);
        }
        addActuator<TLMagneticControlElement>(parts, nullptr, prefix + "elektrisch", direction, ctMagnetic,
                                              ceFluid);
        parts.add("VO", prefix + "elektrisch");
    }
    // The group starts with an empty box because its extent depends on the two actuators that are
    // put into it below.
    auto* group = parts.create<TLZelGroupedShape>("VO Gruppe links", TRect{});
    group->SetControlType(ctManual);
    group->SetControlElementType(ceFluid);
    addActuator<TLManualControlElement>(parts, group, "Gruppe Hebel", mdRight, ctManual, ceFluid);
    addActuator<TLManualControlElement>(parts, group, "Gruppe Raste", mdRight, ctManual, ceFluid,
                                        8 * kMillimetre);
    // Has to come after both actuators are in the group and before add() saves and clears it.
    group->UpdateBounds();
    parts.add("VO", "VO Gruppe links");
}

// The entries hold plain text, so they stay valid after the writer and its model objects are gone.
QList<TFixtureEntry> buildEntries() {
    TPartWriter parts;
    addCylinderConnectors(parts);
    addPistons(parts);
    addSpringsAndMass(parts);
    addValveConnectors(parts);
    addValvePositions(parts);
    addActuators(parts);
    return parts.entries();
}

// Binds values by position, so their number and order must match the question marks in statement.
// Binding lets drawing text with quotes and line breaks go in without escaping.
bool execute(QSqlDatabase& database, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery query(database);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool writeTables(QSqlDatabase& database, const QList<TFixtureEntry>& entries) {
    // The statements run in this order, tables before rows. The folder IDs 2 and 3 are fixed here
    // because the Catalogue rows below refer to them. The two display tables stay empty.
    const QStringList tables{
        "CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, IDParent "
        "INTEGER, "
        "SortOrder INTEGER)",
        "CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL, "
        "Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT, parttype TEXT)",
        "CREATE TABLE TreeDisplay (idTree INTEGER, idlang INTEGER, stringcontent TEXT)",
        "CREATE TABLE CatalogueDisplay (idcatalogue INTEGER, idlang INTEGER, stringcontent TEXT)",
        "INSERT INTO Tree VALUES (1, 'Bauteile', NULL, NULL)",
        "INSERT INTO Tree VALUES (2, 'Zylinderteile', 1, 1)",
        "INSERT INTO Tree VALUES (3, 'Ventilteile', 1, 2)"};
    for (const QString& statement : tables) {
        if (!execute(database, statement))
            return false;
    }
    // The rows go in backwards with ascending sort orders, so only the ordered statement lists them in
    // the fixture's order.
    for (int index = int(entries.size()) - 1; index >= 0; --index) {
        const TFixtureEntry& entry = entries[index];
        // CC, CP, CS and CW go to folder 2, VC, VP and VO to folder 3. A new part type whose name
        // does not start with C lands in folder 3 as well.
        const int folder = entry.partType.startsWith('C') ? 2 : 3;
        // The text goes into ContentW and Content stays NULL. With the 59 built entries, the last
        // one is inserted first and gets ID 1 with SortOrder 59, while the first one gets ID 59
        // with SortOrder 1.
        if (!execute(database,
                     "INSERT INTO Catalogue (IDTRee, Description, Content, ContentW, SortOrder, parttype) "
                     "VALUES (?, ?, NULL, ?, ?, ?)",
                     {folder, entry.description, entry.text, index + 1, entry.partType}))
            return false;
    }
    return true;
}

} // namespace

// The model objects are built on the first call, not at program start. The list then stays
// unchanged, so references to it and its entries remain valid for the rest of the run.
const QList<TFixtureEntry>& TFixtureSystemLibrary::Entries() {
    static const QList<TFixtureEntry> entries = buildEntries();
    return entries;
}

QString TFixtureSystemLibrary::Text(const QString& description) {
    // The whole description must match, suffix included, as in "2-Ventil-A pneumatisch". An
    // unknown one gives an empty string.
    for (const TFixtureEntry& entry : Entries()) {
        if (entry.description == description)
            return entry.text;
    }
    return {};
}

// Keeps the order of the entries, which is also the order by SortOrder in the written database. An
// unknown part type gives an empty list.
QStringList TFixtureSystemLibrary::Descriptions(const QString& partType) {
    QStringList descriptions;
    for (const TFixtureEntry& entry : Entries()) {
        if (entry.partType == partType)
            descriptions.append(entry.description);
    }
    return descriptions;
}

QString TFixtureSystemLibrary::Write(const QString& folder) {
    return Write(folder, Entries());
}

// Returns the path of the database, or an empty string when the folder, the opening, a statement
// or the commit failed.
QString TFixtureSystemLibrary::Write(const QString& folder, const QList<TFixtureEntry>& entries) {
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("Zel_Parts.ABS"));
    // Tables left in the file by an earlier call would make the CREATE TABLE statements fail.
    QFile::remove(path);
    // A name of its own keeps this connection apart from the default one. addDatabase replaces a
    // connection of the same name, so two calls must not overlap.
    const QString connection = QStringLiteral("fixture-system-library");
    bool written = false;
    {
        // The inner block ends the life of this handle before removeDatabase runs, since Qt
        // requires that no QSqlDatabase object still uses a connection that is being removed.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open()) {
            database.transaction();
            written = writeTables(database, entries);
            // commit() stands first so that it also runs after a failed write and the transaction
            // is ended before close(). The result is still false then, and the path is not
            // returned.
            written = database.commit() && written;
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return written ? path : QString();
}

// --- TFixtureSystemLibraryInstallation ---

TFixtureSystemLibraryInstallation::TFixtureSystemLibraryInstallation()
    : TFixtureSystemLibraryInstallation(TFixtureSystemLibrary::Entries()) {}

// m_previous takes the old global before the body replaces it, so the destructor can put it back.
TFixtureSystemLibraryInstallation::TFixtureSystemLibraryInstallation(const QList<TFixtureEntry>& entries)
    : m_previous(ZelSystemLibraryDataModule) {
    if (!TFixtureSystemLibrary::Write(m_folder.path(), entries).isEmpty()) {
        m_library = std::make_unique<TZelSystemLibraryDataModule>(nullptr, m_folder.path());
        m_library->Open(true);
    }
    // When writing failed, m_library is null and so is the global: the previous library does not
    // stay in place. Tests should check IsReady() before they use it.
    ZelSystemLibraryDataModule = m_library.get();
}

// The global is put back first, so it no longer points at this library while that is disconnected.
// Nested installations must end in reverse order, since each restores the pointer it found.
TFixtureSystemLibraryInstallation::~TFixtureSystemLibraryInstallation() {
    ZelSystemLibraryDataModule = m_previous;
    if (m_library)
        m_library->Disconnect();
}

// False both when the database could not be written, which leaves no library, and when opening it
// gave no connection.
bool TFixtureSystemLibraryInstallation::IsReady() const {
    return m_library && m_library->IsConnected();
}
