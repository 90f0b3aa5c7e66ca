#pragma once

// The capability interfaces of the circuit elements: other parts of the program ask a shape what it can do
// by querying one of these with dynamic_cast (Supports<I>). None owns or keeps its object alive.
// ILFixedShape, the marker of every element, is the framework's (cad/core/ShapeInterfaces.h).

#include <QString>
#include <functional>

class QObject;
class TLBase;
class TLShape;
class TLZelElement;
class TLInternalConnection;
class TLBaseConnector;

// An element that the user operates with the mouse while the drawing runs.
class IManualOperable {
public:
    static constexpr const char* IID = "{D5C482F2-F343-4654-B192-75851DF03021}";

protected:
    virtual ~IManualOperable() = default;
};

// The callback through which a recordable element reports a new state value.
using TStateChangeEvent = std::function<void(TLBase* sender, double value)>;

// An element whose state the recorded diagram can follow.
class IStateDiagram {
public:
    static constexpr const char* IID = "{E92B67CE-4AFE-46C8-B3FD-AB3DF4DE29A1}";

    virtual int GetStateCount() const = 0;
    virtual QString GetIdentification() const = 0;
    virtual int GetMaxValue() const = 0;
    virtual int GetMinValue() const = 0;
    virtual QString GetPartNumber() const = 0;
    virtual TStateChangeEvent GetOnStateChange() const = 0;
    virtual bool IsDigital() const = 0;
    virtual void SetOnStateChange(const TStateChangeEvent& handler) = 0;

protected:
    virtual ~IStateDiagram() = default;
};

// An element that a GRAFCET chart can read and set as a variable.
class IGrafcetVariableProvider {
public:
    static constexpr const char* IID = "{E5A4818C-1EA6-47DF-AAF4-E500E477EDC1}";

    virtual bool GetBoolValue() const = 0;
    virtual int GetIntValue() const = 0;
    virtual QString GetPreName() const = 0;
    virtual QString GetVarName() const = 0;
    virtual void SetBoolValue(bool value) = 0;
    virtual void SetIntValue(int value) = 0;

protected:
    virtual ~IGrafcetVariableProvider() = default;
};

// The three operations that an I/O channel asks of the element it serves; shared by the input and the
// output side.
class IIOElement {
public:
    // The I/O channel linked to the element; empty when there is none.
    virtual TLZelElement* GetIOBlockPart() const = 0;
    virtual QString GetPartNumber() const = 0;
    virtual TLZelElement* GetElement() = 0;

protected:
    virtual ~IIOElement() = default;
};

// An element that an input channel can drive (switches, feelers, position switches, pressure switches).
class IIOInputElement : public virtual IIOElement {
public:
    static constexpr const char* IID = "{20E1E84F-231F-4A19-A94E-B2A53A8496CA}";

protected:
    ~IIOInputElement() override = default;
};

// An element whose state an output channel reports (magnetic actuators, lamps, relays).
class IIOOutputElement : public virtual IIOElement {
public:
    static constexpr const char* IID = "{D38CAE1D-6F36-414D-91AA-46940F3815B9}";

protected:
    ~IIOOutputElement() override = default;
};

// Gives objects registered under a name (the main window answers "CONNECTIONLIST").
class INamedObjectProvider {
public:
    static constexpr const char* IID = "{1933BF13-9E02-4AC2-8BA6-01DCAE5E8B4C}";

    // The object registered under name; empty when there is none.
    virtual QObject* GetNamedObject(const QString& name) = 0;

protected:
    virtual ~INamedObjectProvider() = default;
};

// A shape that offers commands for the drawing's context menu.
class IShapeCommands {
public:
    static constexpr const char* IID = "{457FDC41-8058-422E-AE6B-9CF6405671DC}";

    virtual int GetCommandCount() const = 0;
    virtual void GetCommandCaption(int index, QString& caption) const = 0;
    // x, y: the pop-up point in client pixels of the draft.
    virtual void ExecuteCommand(INamedObjectProvider* provider, int index, int x, int y) = 0;

protected:
    virtual ~IShapeCommands() = default;
};

// A connector of a switch or valve that takes part in internal connections by its reference number.
class IReferenceConnector {
public:
    static constexpr const char* IID = "{52E13FE6-6CD5-40C8-A651-EB494EA7C5C9}";

    virtual int GetReferenceConnection() const = 0;
    virtual TLBaseConnector* GetConnector() = 0;
    virtual void SetReferenceConnection(int value) = 0;

protected:
    virtual ~IReferenceConnector() = default;
};

// The I/O channel side of a partner link, as the element bases see it: the channel shows its element's
// part number, and an input channel drives its element.
class IOChannelPartner {
public:
    virtual void SetLinkLabel(const QString& value) = 0;
    virtual bool IsInputChannel() const = 0;

protected:
    virtual ~IOChannelPartner() = default;
};

// An object that holds internal connections (a valve position, a switch state): the drawing reader appends
// each connection read under it.
class InternalConnectionAnchor {
public:
    virtual void AppendInternalConnection(TLInternalConnection* connection) = 0;

protected:
    virtual ~InternalConnectionAnchor() = default;
};
