#pragma once

// A small system library for the wizard tests, written as "Zel_Parts.ABS" (SQLite, the tables of the part
// libraries) into a folder. Its drawing texts are written from model objects, so they read back exactly.
// An entry's description is the Identification of its first shape unless said otherwise. Every part has its
// reference point at (0, 0).
//
// Entries, in library order ("order by idtree, sortorder"; the rows are stored in the opposite order):
//   CC  directed cylinder connectors (TLDirectedConnector, link point at the bottom): pneumatic
//       "CC pneumatisch rechts" (mdRight), "CC pneumatisch links" (mdLeft), a second right-acting one
//       "CC pneumatisch rechts 2" (the last of a direction wins), hydraulic "CC hydraulisch rechts",
//       "CC hydraulisch links".
//   CP  pistons "Kolben ohne Stange" (rpNone), "Kolben rechts" (rpRight), "Kolben durchgehend"
//       (rpLeftRight), "Kolben doppelt" (rpRight, DoubleRod), "Kolben doppelt durchgehend" (rpLeftRight,
//       DoubleRod); "CP Rechteck", a rectangle that is no piston; "CP unlesbar", a text that cannot be read.
//   CS  return springs "Feder rechts" (akRight), "Feder links" (akLeft), "Feder rechts doppelt",
//       "Feder links doppelt" (DoubleSpring).
//   CW  a mass "Masse".
//   VC  valve connectors, 2 mm wide, 2 mm high, the link point at the middle of the bottom or top edge:
//       "VC pneumatisch unten", "VC pneumatisch oben", "VC hydraulisch unten", "VC hydraulisch oben"
//       (TLValveConnector, no connection text); "VC pneumatisch 3" and "VC pneumatisch 5" (TLSinkConnector,
//       bottom, connection texts "3" and "5").
//   VP  valve positions (TLValvePart, 12 mm x 8 mm) under the valve wizard's default identifications,
//       described as the identification followed by " pneumatisch" or " hydraulisch": pneumatic
//       (cePneumatic) 2-Ventil-A/C, 3-Ventil-A/C/E, 4-Ventil-A/C/E, 5-Ventil-A/B/C/D/H; hydraulic
//       (ceHydraulic) 2-Ventil-A/C, 3-Ventil-A/C/E, 4-Ventil-A/C/E, 6-Ventil-H/I/J/K. Internal connections:
//       see addValvePositions (pneumatic 4-Ventil-C joins "4-1", so the pressure port is reached by ToIndex).
//   VO  actuators "VO <side> <kind>", side "links" (mdRight, 8 mm left of the reference point) or
//       "rechts" (mdLeft, right of it): "manuell" (TLManualControlElement, ctManual, ceFluid),
//       "mechanisch" (TLSpringControlElement, ctMechanic, ceFluid), "fluid pneumatisch"
//       (TLAutomaticControlElement, ctFluid, cePneumatic, with a port), "fluid hydraulisch"
//       (TLHyAutomaticControlElement, ctFluid, ceHydraulic, with a port), "elektrisch"
//       (TLMagneticControlElement, ctMagnetic, ceFluid); and "VO Gruppe links", a TLZelGroupedShape
//       (ctManual, ceFluid) of the manual control elements "Gruppe Hebel" and "Gruppe Raste" (mdRight).

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TZelSystemLibraryDataModule;

struct TFixtureEntry {
    QString partType;
    QString description;
    QString text;
};

class TFixtureSystemLibrary {
public:
    // The entries in library order (the unreadable one included).
    static const QList<TFixtureEntry>& Entries();
    // The drawing text of the entry with this description; empty when there is none.
    static QString Text(const QString& description);
    // The descriptions of the entries of a part type, in library order.
    static QStringList Descriptions(const QString& partType);
    // Writes "Zel_Parts.ABS" with every entry into folder (made when missing); answers the file's path, or
    // an empty text when it could not be written.
    static QString Write(const QString& folder);
    // Writes the given entries instead of the standard ones.
    static QString Write(const QString& folder, const QList<TFixtureEntry>& entries);
};

// Writes the fixture library into a temporary folder, opens a system library module on it and installs it
// as ZelSystemLibraryDataModule for its lifetime (the previous module is put back after).
class TFixtureSystemLibraryInstallation {
public:
    TFixtureSystemLibraryInstallation();
    explicit TFixtureSystemLibraryInstallation(const QList<TFixtureEntry>& entries);
    ~TFixtureSystemLibraryInstallation();
    TFixtureSystemLibraryInstallation(const TFixtureSystemLibraryInstallation&) = delete;
    TFixtureSystemLibraryInstallation& operator=(const TFixtureSystemLibraryInstallation&) = delete;

    TZelSystemLibraryDataModule* Library() const { return m_library.get(); }
    QString Folder() const { return m_folder.path(); }
    // Whether the library was written and is connected.
    bool IsReady() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TZelSystemLibraryDataModule> m_library;
    TZelSystemLibraryDataModule* m_previous = nullptr;
};
