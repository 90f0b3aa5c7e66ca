/*
 * Supplies a shape that reports values through a callback and a draft that owns a diagram and a
 * layer for such shapes. AddRecordable places each shape on the layer made in the constructor.
 */
#include "tests/support/model/RecordableTestShape.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/document/ZelDiagram.h"

void RegisterRecordableTestShapes() {
    TLClassList::RegisterModule("recordable test shapes", {&TLClass::Of<TLRecordableTestShape>()});
}

void TLRecordableTestShape::Report(double value) {
    // Without a callback the value is dropped.
    if (m_onStateChange)
        m_onStateChange(this, value);
}

void TLRecordableTestShape::WriteCustomProperties(TLCadWriter& writer) {
    // The inherited properties are written first, then the two of this class.
    TLSimulatableElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Digital"));
    writer.WriteBoolean(m_digital);
    writer.WritePropName(QStringLiteral("MaxValue"));
    writer.WriteInteger(m_maxValue);
}

namespace {
constexpr int testDpi = 96;
} // namespace

TLDiagramTestDraft::TLDiagramTestDraft()
    : TLDraft(nullptr, testDpi, testDpi), m_diagram(CreateOwned<TLZelDiagram>(this)) {
    m_drawing = AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
}

TLRecordableTestShape* TLDiagramTestDraft::AddRecordable(const QString& name, bool digital) {
    auto* shape = TLBase::Create<TLRecordableTestShape>(m_drawing, this, name);
    // The name serves both as the object's name and as its identification.
    shape->SetIdentification(name);
    shape->SetDigital(digital);
    return shape;
}
