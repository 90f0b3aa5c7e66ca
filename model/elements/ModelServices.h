#pragma once

// The circuit model's process-wide services, kept together in one object: the hooks through which one
// module of the model lets another decide (the electrical module ranks its solenoid and admits its
// contacts), the program's windows serve the model (the conversion dialogs), and a test replaces the clock
// or the simulation manager. Each member is empty by default, which means the model's own behaviour; the
// modules fill theirs when they register their classes. A test replaces one for its own run only
// (TScopedValue from cad/utils/ScopedValue.h puts the earlier value back).

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class IConversionDialogs;
class QMetaObject;
class QObject;
class QString;
class TLBaseShape;
class TLClass;
class TLControlElement;
class TLInternalConnection;
class TLShape;
class TLSimulationManager;
class TLZelCAD;
enum class TControlRank;

// Makes the simulation manager of a new document.
using TLSimulationManagerFactory = std::function<std::unique_ptr<TLSimulationManager>(TLZelCAD* document)>;

// Ranks control elements of other modules in a valve's control order (the solenoid ranks first); an empty
// answer leaves the kind "other".
using TControlRankHook = std::function<std::optional<TControlRank>(const TLControlElement&)>;

// Decides which partners a pressure switch may link to.
using TPartnerAcceptance = std::function<bool(const TLBaseShape* partner)>;

// Whether shape records the same as recorded, a shape that has a band already, so that shape gets none of
// its own (contacts of one relay with the same normally-closed state record alike).
using TSameRecordingRule = std::function<bool(const TLShape* shape, const TLShape* recorded)>;

// Which shapes are GRAFCET steps and how a step takes its serial number.
struct TStepNumbering {
    std::function<bool(const TLShape* shape)> isStep;
    std::function<void(TLShape* step, const QString& number)> setNumber;
};

// An internal connection as its maker hands it to the reader: the object that becomes the anchor of the
// following lines, and the same object as the connection its anchor holds.
struct TLMadeConnection {
    QObject* object = nullptr;
    TLInternalConnection* connection = nullptr;
};

// How the reader makes internal connections: the connection base class and a maker that creates a
// connection of a class derived from it with anchor as its owner.
struct TLInternalConnectionMaker {
    const QMetaObject* baseClass = nullptr;
    std::function<TLMadeConnection(const TLClass& connectionClass, QObject* anchor)> make;
};

struct TModelServices {
    // Milliseconds of a monotonic clock by which the delay counters measure wall-clock time during a run;
    // empty: the steady system clock.
    std::function<qint64()> MillisecondClock;
    // Empty: every document makes the model's own manager.
    TLSimulationManagerFactory SimulationManagerFactory;
    // Empty: the kinds of other modules rank "other".
    TControlRankHook ControlRank;
    // Empty: a pressure switch accepts no partner.
    TPartnerAcceptance PressureSwitchPartners;
    // Empty: every recorded shape gets a band of its own.
    TSameRecordingRule SameRecording;
    // Empty: a layer numbers no steps.
    TStepNumbering StepNumbering;
    // Empty: the reader creates no internal connections.
    TLInternalConnectionMaker InternalConnections;
    // The dialogs that the layer's conversion commands ask; not owned; null: the commands do nothing.
    IConversionDialogs* ConversionDialogs = nullptr;
};

TModelServices& ModelServices();
