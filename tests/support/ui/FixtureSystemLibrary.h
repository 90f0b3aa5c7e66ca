#pragma once

// A small system library for the wizard tests, written as "Zel_Parts.ABS" (SQLite, the tables of the part
// libraries) into a folder. Its drawing texts are written from model objects, so they read back exactly.
// Every entry's description is the Identification of its first shape.
//
// Entries, in library order ("order by idtree, sortorder"):
//   CC  directed cylinder connectors: pneumatic "CC pneumatisch rechts" (mdRight), "CC pneumatisch links"
//       (mdLeft), a second right-acting one "CC pneumatisch rechts 2" (the last of a direction wins), and
//       hydraulic "CC hydraulisch rechts", "CC hydraulisch links".
//   CP  pistons "Kolben ohne Stange" (rpNone), "Kolben rechts" (rpRight), "Kolben durchgehend"
//       (rpLeftRight), "Kolben doppelt" (rpRight, DoubleRod), "Kolben doppelt durchgehend" (rpLeftRight,
//       DoubleRod); "CP Rechteck", a rectangle that is no piston; and "CP unlesbar", a text that cannot be
//       read.
//   CS  return springs "Feder rechts" (akRight), "Feder links" (akLeft), "Feder rechts doppelt",
//       "Feder links doppelt" (DoubleSpring).
//   CW  a mass "Masse".
//   VC  valve connectors: per medium one with a bottom link point ("VC pneumatisch unten",
//       "VC hydraulisch unten") and one with a top link point ("... oben"); pneumatic exhaust connectors
//       with the connection texts "3" and "5" ("VC pneumatisch 3", "VC pneumatisch 5").
//   VP  valve positions under the default identifications of the valve wizard ("2-Ventil-A" ...
//       "6-Ventil-K"), pneumatic (cePneumatic) for 2 to 5 ports and hydraulic (ceHydraulic) for 2, 3, 4
//       and 6 ports (Descriptions("VP") lists them).
//   VO  actuators "VO <side> <type>" for side "links" (mdRight) and "rechts" (mdLeft) and the control types
//       manuell, mechanisch, fluid, elektrisch, with the fluid ones' ControlElementType ceFluid; and a
//       grouped actuator "VO Gruppe links" (a TLZelGroupedShape of two manual control elements, mdRight).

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
