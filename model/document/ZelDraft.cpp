/*
 * Sets up a circuit drawing with its two fixed layers, title block and diagram, and routes mouse
 * input according to the mouse mode. In run mode presses and releases go to the elements;
 * otherwise an Alt-press arms a drag that later mouse moves start and a release cancels.
 * Visibility flags are not stored here but read from and written to the layers, so the layers must
 * exist before settings are applied. Writing and GRAFCET variable collection walk the same tree of
 * layers and shapes.
 */
#include "model/document/ZelDraft.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/document/DocumentLayers.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLayer.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"
#include "model/grafcet/GrafcetVariables.h"
#include "model/settings/ZelSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>

// The order of the three calls matters: the settings change the text box layer's visibility, and
// the title block is bound to that layer without a null check, so the layers have to be added
// first.
TLZelDraft::TLZelDraft(QWidget* owner, int dpiX, int dpiY)
    : TLDraft(owner, dpiX, dpiY), m_titleBlock(CreateOwned<TLTitleBlock>()),
      m_diagram(CreateOwned<TLZelDiagram>(static_cast<TLDraft*>(this))) {
    addFixedLayers();
    applyNewDrawingSettings();
    bindTitleBlock();
}

TLZelDraft::~TLZelDraft() = default;

void TLZelDraft::addFixedLayers() {
    AddLayer(TLClass::Of<TLZelFrame>(), QString::fromLatin1(FrameLayerName));
    AddLayer(TLClass::Of<TLZelTextbox>(), QString::fromLatin1(TextboxLayerName));
}

// Null when no layer has that name or when the layer found is of another class.
TLZelTextbox* TLZelDraft::textbox() const {
    return qobject_cast<TLZelTextbox*>(FindLayer(QString::fromLatin1(TextboxLayerName)));
}

void TLZelDraft::bindTitleBlock() {
    // A title-block edit marks the document changed like any edit of the drawing.
    m_titleBlock->OnChange = [this](TLBase* sender) { ShapeChanged(sender); };
    // Both sides get a pointer to each other before the first update, so the text box already has
    // its title block to read from.
    TLZelTextbox* box = textbox();
    box->SetTitleBlock(m_titleBlock.get());
    m_titleBlock->SetTextbox(box);
    box->UpdateFromTitleBlock(true);
}

void TLZelDraft::PrepareSave(const QString& fileName) {
    // A number that is already set is kept. completeBaseName cuts only the last suffix:
    // "pump.v2.txt" gives "pump.v2" after the line break.
    if (m_titleBlock->GetDrawingNumber().isEmpty())
        m_titleBlock->SetDrawingNumber(QStringLiteral("\r\n") + QFileInfo(fileName).completeBaseName());
}

void TLZelDraft::applyNewDrawingSettings() {
    const TZelSettingsFile& file = DocumentSettings();
    SetTextBoxVisible(file.GetTextboxVisible());
    TLPaperSize* paper = GetPaperSize();
    paper->SetOrientation(file.GetPaperOrientation());
    paper->SetPaperFormat(file.GetPaperFormat());
    // The stored width and height count only for the user-defined format; for the others they are
    // not applied.
    if (paper->GetPaperFormat() == Cad::User) {
        paper->SetWidth(file.GetPaperWidth());
        paper->SetHeight(file.GetPaperHeight());
    }
    SetPartNumberFramed(file.GetPartNumberFramed());
    m_grafcetAutoNumbering = file.GetNewGrafcetAutoNumbering();
    m_grafcetNextStep = file.GetNewGrafcetNextStep();
    m_grafcetStepDifference = file.GetNewGrafcetStepDifference();
}

// --- Published properties ---

bool TLZelDraft::layerVisible(const char* name) const {
    const TLLayer* layer = FindLayer(QString::fromLatin1(name));
    return layer && layer->GetVisible();
}

void TLZelDraft::setLayerVisible(const char* name, bool value) {
    if (TLLayer* layer = FindLayer(QString::fromLatin1(name)))
        layer->SetVisible(value);
}

void TLZelDraft::SetPartNumberFramed(bool value) {
    // The loop covers direct children of the layers, so an element nested inside another shape
    // keeps its own setting.
    if (value != m_partNumberFramed) {
        m_partNumberFramed = value;
        for (TLLayer* layer : GetLayers())
            for (TLShape* child : layer->GetChildren())
                if (auto* element = qobject_cast<TLSimulatableElement*>(child))
                    element->SetPartNumberFramed(value);
    }
    update();
}

// --- Mouse ---

void TLZelDraft::SetMouseMode(int mode) {
    TLDraft::SetMouseMode(mode);
    if (mode == mmRunning)
        DeselectAll();
}

void TLZelDraft::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                           bool doubleClick) {
    TLDraft::MouseDown(button, shift, x, y, doubleClick);
    // The run-mode branch returns early, so Alt has no drag meaning while the drawing runs.
    if (button == Qt::LeftButton && IsRunMode()) {
        pressManualElement(shift, x, y);
        return;
    }
    if (shift & Qt::AltModifier)
        armElementDrag(x, y);
}

void TLZelDraft::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    m_elementDragPending = false;
    if (button == Qt::LeftButton && IsRunMode()) {
        // The release is not limited to the shape under the pointer, so an element that was
        // pressed and then left by the mouse still hears of it.
        for (TLLayer* layer : GetLayers())
            if (auto* drawingLayer = qobject_cast<TLZelLayer*>(layer))
                drawingLayer->SimulationMouseUpAll();
    }
    TLDraft::MouseUp(button, shift, x, y);
}

void TLZelDraft::DblClick() {
    if (!IsRunMode())
        TLDraft::DblClick();
}

void TLZelDraft::pressManualElement(Qt::KeyboardModifiers shift, int x, int y) {
    // The search is by interface, so a shape that cannot be operated does not hide an operable one
    // from it; the cast then drops a hit that is no TLZelElement.
    TLShape* shape = FindShapeWithInterfaceAtScreen(TLInterfaceId::Of<IManualOperable>(), x, y);
    if (auto* element = qobject_cast<TLZelElement*>(shape))
        element->SimulationMouseDown(ScreenToModelX(x), ScreenToModelY(y), shift);
}

void TLZelDraft::armElementDrag(int x, int y) {
    TLShape* element = FindShapeAtScreen(&TLZelElement::staticMetaObject, x, y, false);
    if (!element)
        return;
    DeselectAll();
    element->Select();
    update();
    m_elementDragPending = true;
    m_elementDragStart = QPoint(x, y);
}

// The element that is about to be dragged out stays where it is: the drawing does not move it.
void TLZelDraft::mouseMoveEvent(QMouseEvent* event) {
    if (m_elementDragPending && event->buttons() != Qt::NoButton) {
        // Manhattan length adds both axes: with a drag distance of 10, a move of 6 right and 4
        // down starts the drag.
        if ((event->position().toPoint() - m_elementDragStart).manhattanLength() >=
            QApplication::startDragDistance()) {
            // Cleared before the drag starts, so that a move event arriving meanwhile cannot start
            // a second one.
            m_elementDragPending = false;
            startElementDrag();
        }
        return;
    }
    TLDraft::mouseMoveEvent(event);
}

// The drag takes the button's release: afterwards the press that began it is over, so later moves of the
// mouse move nothing.
void TLZelDraft::startElementDrag() {
    if (OnElementDrag) {
        OnElementDrag(this);
    } else {
        auto* selection = new QMimeData;
        selection->setText(GetSelectionAsText());
        BeginDrag(selection);
    }
    AbortMouseAction();
}

TLHelpShapeClass TLZelDraft::GetHelpShapeClass() const {
    return helpShapeClassOf<TLZelHelpShape>();
}

// --- Writing ---

void TLZelDraft::ForEachChild(const TLChildProc& proc) {
    proc(m_titleBlock.get());
    proc(m_diagram.get());
    TLDraft::ForEachChild(proc);
}

void TLZelDraft::WriteProperties(TLCadWriter& writer) {
    TLDraft::WriteProperties(writer);
    // The names are looked up through Qt's property system and must match the Q_PROPERTY
    // declarations exactly; a misspelt one would compile and write false, or 0 in the integer loop
    // below.
    for (const char* name : {"FrameVisible", "PartNumberFramed", "TextBoxVisible", "GrafcetAutoNumbering"}) {
        writer.WritePropName(QString::fromLatin1(name));
        writer.WriteBoolean(property(name).toBool());
    }
    for (const char* name : {"GrafcetNextStep", "GrafcetStepDifference"}) {
        writer.WritePropName(QString::fromLatin1(name));
        writer.WriteInteger(property(name).toInt());
    }
}

bool TLZelDraft::CollectGrafcetVariables(TLGrafcetVariableList* list) {
    list->Clear();
    bool allAdded = true;
    // A duplicate name marks its shape and the collection goes on, so that every duplicate is shown.
    const auto add = [&](TLShape* shape) {
        if (!dynamic_cast<IGrafcetVariableProvider*>(shape))
            return;
        try {
            // On a duplicate the first holder of the name stays in the list and the later one is
            // marked: for A, B, A the third shape gets the error text and the result is false.
            list->AddVariable(std::make_unique<TLGrafcetVariable>(shape));
        } catch (const EGrafcetVariableError& error) {
            allAdded = false;
            if (auto* marked = qobject_cast<TLDrawingShape*>(shape)) {
                marked->AddErrorText(QStringLiteral("Doppelter Variablenname: %1").arg(error.message()));
                marked->SetErrorMarked(true);
            }
        }
    };
    // Children come before the shape that holds them.
    const std::function<void(TLShape*)> collectSubtree = [&](TLShape* shape) {
        for (TLShape* child : shape->GetChildren())
            collectSubtree(child);
        add(shape);
    };
    for (TLLayer* layer : GetLayers())
        collectSubtree(layer);
    return allAdded;
}
