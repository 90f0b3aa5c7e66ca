#pragma once

// Test-only shape classes for the drawing text until the framework's own shape kinds exist: a shape
// with nodes and a property of every value kind, a shape that accepts any partner, a non-shape object
// that holds a reference property, and a receiver with a header that creates layers like a draft.
// RegisterTestShapes() adds them to the class registry (once per process).

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadHeader.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/DrawingShape.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

void RegisterTestShapes();

// A drawing shape with a published property of each value kind; writes them in declaration order.
class TLTestPolyShape : public TLDrawingShape {
    Q_OBJECT
    Q_PROPERTY(TColor PenColor READ GetPenColor WRITE SetPenColor)
    Q_PROPERTY(int PenWidth READ GetPenWidth WRITE SetPenWidth)
    Q_PROPERTY(Cad::TPenStyle PenStyle READ GetPenStyle WRITE SetPenStyle)
    Q_PROPERTY(double Size READ GetSize WRITE SetSize)
    Q_PROPERTY(bool Filled READ GetFilled WRITE SetFilled)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    Q_PROPERTY(QByteArray Picture READ GetPicture WRITE SetPicture)
    Q_PROPERTY(QStringList Lines READ GetLines WRITE SetLines)
public:
    TLTestPolyShape(TLShape* owner, ILDraft* draft, const QString& name)
        : TLDrawingShape(owner, draft, name) {}

    TColor GetPenColor() const { return m_penColor; }
    void SetPenColor(TColor value) override { m_penColor = value; }
    int GetPenWidth() const { return m_penWidth; }
    void SetPenWidth(int value) override { m_penWidth = value; }
    Cad::TPenStyle GetPenStyle() const { return m_penStyle; }
    void SetPenStyle(Cad::TPenStyle value) override { m_penStyle = value; }
    double GetSize() const { return m_size; }
    void SetSize(double value) { m_size = value; }
    bool GetFilled() const { return m_filled; }
    void SetFilled(bool value) { m_filled = value; }
    QString GetText() const { return m_text; }
    void SetText(const QString& value) { m_text = value; }
    QByteArray GetPicture() const { return m_picture; }
    void SetPicture(const QByteArray& value) { m_picture = value; }
    // A kind the drawing text has no form for.
    QStringList GetLines() const { return m_lines; }
    void SetLines(const QStringList& value) { m_lines = value; }

    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    TColor m_penColor = clBlack;
    int m_penWidth = 0;
    Cad::TPenStyle m_penStyle = Cad::psSolid;
    double m_size = 0;
    bool m_filled = false;
    QString m_text;
    QByteArray m_picture;
    QStringList m_lines;
};

// A shape that takes any partner and writes it as the reference "#Partner".
class TLTestPartnerShape : public TLShape {
    Q_OBJECT
    Q_PROPERTY(Cad::TScale Scale READ GetScale WRITE SetScale)
public:
    TLTestPartnerShape(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

    Cad::TScale GetScale() const { return m_scale; }
    void SetScale(Cad::TScale value) { m_scale = value; }

    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    Cad::TScale m_scale = Cad::scMM;
};

// An object that is no shape (like a paper size): filled in where it stands, with a reference property.
class TLTestSheet : public TLBase {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(TLShape* Target READ GetTarget WRITE SetTarget)
public:
    TLTestSheet() = default;

    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString& value) { m_caption = value; }
    TLShape* GetTarget() const { return m_target; }
    void SetTarget(TLShape* value) { m_target = value; }

    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    QString m_caption;
    TLShape* m_target = nullptr;
};

// The root of a drawing text in tests: a help shape with a header and two sheets, that creates the
// layers of a text as a draft does. Sheet always exists; AuxSheet (alphabetically first) only on request.
class TLTestReceiver : public TLHelpShape, public ILLayerOwner {
    Q_OBJECT
    Q_PROPERTY(TLCadHeader* Header READ GetHeader)
    Q_PROPERTY(TLTestSheet* Sheet READ GetSheet)
    Q_PROPERTY(TLTestSheet* AuxSheet READ GetAuxSheet)
public:
    TLCadHeader* GetHeader() const { return m_header.get(); }
    TLTestSheet* GetSheet() const { return m_sheet.get(); }
    TLTestSheet* GetAuxSheet() const { return m_auxSheet.get(); }
    void CreateAuxSheet();

    TLLayer* AddLayer(const TLClass& layerClass, const QString& name) override;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    std::unique_ptr<TLCadHeader> m_header = std::make_unique<TLCadHeader>();
    TLOwned<TLTestSheet> m_sheet;
    TLOwned<TLTestSheet> m_auxSheet;
};
