/*
 * Registers the test shape classes and writes their properties as key and value pairs. Each writer
 * calls a base class version first, so inherited keys precede its own, and every key must be
 * followed directly by its value. The receiver creates and frees its sheets in the construction
 * and destruction hooks.
 */
#include "TestShapes.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"

void RegisterTestShapes() {
    // The static initialiser runs once per process, so repeated calls, such as one per fuzz input,
    // do not register the classes again.
    static const bool registered = [] {
        TLClassList::RegisterClass<TLTestPolyShape>();
        TLClassList::RegisterClass<TLTestPartnerShape>();
        TLClassList::RegisterClass<TLTestSheet>();
        return true;
    }();
    (void)registered;
}

void TLTestPolyShape::WriteCustomProperties(TLCadWriter& writer) {
    // The shape keys only: this test class writes its own pen keys, not those of a drawing shape.
    TLShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("PenColor"));
    writer.WriteColor(m_penColor);
    writer.WritePropName(QStringLiteral("PenWidth"));
    writer.WriteInteger(m_penWidth);
    writer.WritePropName(QStringLiteral("PenStyle"));
    writer.WriteIdent(PenStyleToStr(m_penStyle));
    writer.WritePropName(QStringLiteral("Size"));
    writer.WriteFloat(m_size);
    writer.WritePropName(QStringLiteral("Filled"));
    writer.WriteBoolean(m_filled);
    writer.WritePropName(QStringLiteral("Text"));
    writer.WriteString(m_text);
    // An empty picture leaves out key and value together, whereas the keys above are written even
    // at their defaults, such as a PenWidth of 0.
    if (!m_picture.isEmpty()) {
        writer.WritePropName(QStringLiteral("Picture"));
        writer.WriteBinary(m_picture);
    }
}

void TLTestPartnerShape::WriteCustomProperties(TLCadWriter& writer) {
    TLShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Scale"));
    writer.WriteIdent(ScaleToStr(m_scale));
    if (IsAttached()) {
        writer.WritePropName(QStringLiteral("#Partner"));
        writer.WriteReference(GetPartner());
    }
}

void TLTestSheet::WriteCustomProperties(TLCadWriter& writer) {
    TLBase::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Caption"));
    writer.WriteString(m_caption);
    // Without a target the key is left out too, so no null reference is written.
    if (m_target) {
        writer.WritePropName(QStringLiteral("#Target"));
        writer.WriteReference(m_target);
    }
}

void TLTestReceiver::CreateAuxSheet() {
    // A repeated call keeps the existing sheet, so pointers already taken from GetAuxSheet stay
    // valid.
    if (!m_auxSheet)
        m_auxSheet = CreateOwned<TLTestSheet>();
}

TLLayer* TLTestReceiver::AddLayer(const TLClass& layerClass, const QString& name) {
    // The result is null when the class creates something other than a layer.
    return qobject_cast<TLLayer*>(layerClass.createShape(this, this, name));
}

void TLTestReceiver::AfterConstruction() {
    TLHelpShape::AfterConstruction();
    // Until this hook has run, GetSheet returns null.
    m_sheet = CreateOwned<TLTestSheet>();
}

void TLTestReceiver::BeforeDestruction() {
    // Undoes the construction in reverse: the sheets go first, then the base class tears down its
    // part.
    m_sheet.reset();
    m_auxSheet.reset();
    TLHelpShape::BeforeDestruction();
}
