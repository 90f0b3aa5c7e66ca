// The main window's answers to the active draft's events: the shapes of the drawing tools, the lines
// between link points, loaded elements, double clicks, and parts dropped or pasted into the drawing.

#include "cad/core/ClassList.h"
#include "cad/editing/UndoChange.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Enumerations.h"
#include "cad/shapes/Arc.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "model/grafcet/GrafcetSteps.h"
#include "ui/ColorButton.h"
#include "ui/MainForm.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>

namespace {

// The default box of a new line, rectangle, ellipse, arc or picture, and the arrow heads of lines.
constexpr int defaultSize = 40000000;
constexpr int arrowHeadLength = 2000000;

// Calls the window's tr(), because a free function has no translation context of its own.
QString pictureFilter() {
    return TZelMainForm::tr(
        "Alle (*.jpg *.jpeg *.png *.bmp);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;"
        "Portable Network Graphics (*.png);;Bitmaps (*.bmp)");
}

// The picture dialog; empty when cancelled.
QString choosePicture(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(pictureFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // This mode lets the user choose a single file that exists, so the first entry below is the
    // complete answer.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The format name is the contract between drag source and drop target: DraftDragOver tests for it
// and insertDroppedPart reads the part's text under it.
QString TZelMainForm::DrawingMimeType() {
    return QStringLiteral("ZEL drawing");
}

// Null when no draft is active or the draft has no such layer.
TLLayer* TZelMainForm::drawingLayer() const {
    const TLZelDraft* draft = ActiveDraft();
    return draft ? draft->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName)) : nullptr;
}

// Makes the shape for a finished gesture of a drawing tool and returns it to the draft, or null
// when the layer is missing, the kind is unknown or the user cancels a dialog. Lines, boxes, link
// points and texts are placed at x and y; the polygon kinds ignore that position and take the
// collected points instead.
TLShape* TZelMainForm::DraftInsertShape(TLDraft* sender, int x, int y, int kind,
                                        const QList<TPoint>& points) {
    TLShape* shape = nullptr;
    // The draft returns to the select tool also when no shape came about or making it failed.
    struct BackToSelect {
        TZelMainForm* window;
        TLDraft* draft;
        ~BackToSelect() {
            draft->SetMouseMode(TLDraft::mmIdle);
            // Only the check is moved and nothing is triggered, so the dispatcher does not run and
            // the re-arming noted for DraftInsertFinished survives.
            window->Action(QStringLiteral("SelectAction"))->setChecked(true);
        }
    } backToSelect{this, sender};
    TLLayer* layer = sender->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName));
    if (!layer)
        return nullptr;
    // The second corner lies one default size away in both directions: x = 5000000 gives x2 =
    // 45000000.
    const int x2 = x + defaultSize;
    const int y2 = y + defaultSize;
    switch (kind) {
    case TLDraft::ikLine: {
        TLLine* line = TLLine::CreateAt(layer, sender, x, y, x2, y2);
        line->SetArrowStyle(static_cast<Cad::TArrowStyle>(ArrowStyleValue()));
        line->SetArrowHeadLength(arrowHeadLength);
        shape = line;
        break;
    }
    case TLDraft::ikRectangle:
        shape = TLRectangle::CreateAt(layer, sender, x, y, x2, y2);
        break;
    case TLDraft::ikEllipse:
        shape = TLEllipse::CreateAt(layer, sender, x, y, x2, y2);
        break;
    case TLDraft::ikArc: {
        TLArc* arc = TLArc::CreateAt(layer, sender, x, y, x2, y2);
        arc->SetArrowStyle(static_cast<Cad::TArrowStyle>(ArrowStyleValue()));
        arc->SetArrowHeadLength(arrowHeadLength);
        shape = arc;
        break;
    }
    case TLDraft::ikLinkPoint:
        shape = TLLinkPoint::CreateAt(layer, sender, x, y, Cad::ldBottom);
        break;
    case TLDraft::ikPicture: {
        const QString fileName = choosePicture(this);
        // A cancelled dialog yields an empty name; the shape then stays null and nothing is
        // inserted.
        if (!fileName.isEmpty())
            shape = TLBitMap::CreateAt(layer, sender, x, y, x2, y2, fileName);
        break;
    }
    case TLDraft::ikText: {
        QString text;
        const auto& input = UiServices().MainWindow.InputText;
        // A text of nothing to see would be a shape the user cannot find again.
        if (input && input(this, text) && !text.trimmed().isEmpty()) {
            // Font, height and colour come from the window's current choices. The text is stored
            // as entered, since trimming serves only the test above.
            auto* textShape = TLText::CreateAt(layer, sender, x, y);
            textShape->SetText(text);
            textShape->SetTextColor(TextColor());
            textShape->SetFontName(m_fontBox->currentText());
            textShape->SetTextHeight(DisplayStrToLength(m_textSizeBox->currentText()));
            shape = textShape;
        }
        break;
    }
    case TLDraft::ikPolyLine:
    case TLDraft::ikPolygon:
    case TLDraft::ikManualLinkLine: {
        // The three kinds differ only in their class; each is created empty and then receives the
        // same points.
        TLPolyShape* poly = nullptr;
        if (kind == TLDraft::ikPolyLine)
            poly = TLBase::Create<TLPolyLine>(layer, sender, QString());
        else if (kind == TLDraft::ikPolygon)
            poly = TLBase::Create<TLPolygone>(layer, sender, QString());
        else
            poly = TLBase::Create<TLZELLinkLine>(layer, sender, QString());
        poly->AddPoints(points);
        shape = poly;
        break;
    }
    default:
        break;
    }
    // Also reached with a null shape, which styleNewShape accepts.
    styleNewShape(shape);
    return shape;
}

// Gives a new shape the pen and brush currently chosen in the window. qobject_cast returns null
// for a null pointer as well as for a shape that is no TLDrawingShape, so both are left alone.
void TZelMainForm::styleNewShape(TLShape* shape) {
    auto* drawing = qobject_cast<TLDrawingShape*>(shape);
    if (!drawing)
        return;
    drawing->SetPenStyle(static_cast<Cad::TPenStyle>(PenStyleValue()));
    drawing->SetPenColor(PenColor());
    drawing->SetBrushColor(BrushColor());
    drawing->SetPenWidth(PenWidthValue());
    if (TLZelCAD* document = ActiveDocument())
        document->update();
}

// Connects two link points with a line whose class depends on the start point alone: if its
// connector belongs to a Grafcet, a Grafcet line is made, otherwise the general one. A start point
// that is null or not owned by a connector leaves the medium at etNone and so leads to the general
// line.
TLShape* TZelMainForm::DraftCreateLinkLine(TLDraft* sender, TLLinkPoint* startPoint, TLLinkPoint* endPoint) {
    TLLayer* layer = sender->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName));
    if (!layer)
        return nullptr;
    Cad::TElementType medium = Cad::etNone;
    if (startPoint) {
        if (auto* connector = qobject_cast<TLBaseConnector*>(startPoint->GetOwner()))
            medium = connector->GetElementType();
    }
    // The Grafcet line is found by name in the class list. If it is not registered or has no
    // factory, the general line class takes its place, so a connection can still be made.
    const TLClass* lineClass =
        medium == Cad::etGrafcet ? TLClassList::FindClass(QStringLiteral("TLGrafcetLinkLine")) : nullptr;
    auto* line = qobject_cast<TLLinkLine*>(lineClass && lineClass->createShape
                                               ? lineClass->createShape(layer, sender, QString())
                                               : TLBase::Create<TLZELLinkLine>(layer, sender, QString()));
    if (!line)
        return nullptr;
    line->ConnectPoints(startPoint, endPoint);
    line->SetPenStyle(static_cast<Cad::TPenStyle>(PenStyleValue()));
    line->SetPenColor(PenColor());
    line->SetPenWidth(PenWidthValue());
    if (TLZelCAD* document = ActiveDocument())
        document->update();
    return line;
}

// Replaces the identification of a loaded element by the name the system library gives for it.
// Other shapes, and elements loaded without that library, keep what they have.
void TZelMainForm::DraftShapeLoaded(TLShape* shape) {
    auto* element = qobject_cast<TLSimulatableElement*>(shape);
    if (element && ZelSystemLibraryDataModule)
        element->SetIdentification(ZelSystemLibraryDataModule->TranslateName(element->GetIdentification()));
}

// Shared by the double click on a shape and by PropertyActionExecute. The draft is repainted only
// when the hook reports true; without a hook nothing happens.
void TZelMainForm::EditShape(TLDraft* sender, TLShape* shape) {
    if (!shape)
        return;
    if (UiServices().MainWindow.EditShape && UiServices().MainWindow.EditShape(this, shape))
        sender->update();
}

void TZelMainForm::DraftDblClick() {
    SheetPropertiesActionExecute();
}

// --- Drag and drop ---

void TZelMainForm::SetCatalogueGrids(QObject* systemGrid, QObject* userGrid) {
    // The grids serve only as identities to compare with the source of a drag in DraftDragOver;
    // they are not accessed through these pointers there.
    m_systemGrid = systemGrid;
    m_userGrid = userGrid;
}

// Decides whether a drag may be dropped: it must carry the drawing format and come from one of the
// two catalogue grids or from the active draft while it places a part.
bool TZelMainForm::DraftDragOver(QObject* source, const QMimeData* mime) {
    // A null source has to be refused first, because it would otherwise equal a catalogue grid
    // that has not been set.
    if (!source || !mime || !mime->hasFormat(DrawingMimeType()))
        return false;
    // The active draft is a source only while it places a part; an element dragged out of a drawing is
    // meant for the diagram window, and inserting it here would copy it.
    const TLZelDraft* draft = ActiveDraft();
    if (source == draft)
        return draft && !draft->IsElementDragPending() && m_placing;
    return source == m_systemGrid || source == m_userGrid;
}

// Applies the rule of DraftDragOver once more at the drop, so that nothing is inserted which the
// drag would have refused.
void TZelMainForm::DraftDragDrop(QObject* source, const QMimeData* mime, int x, int y) {
    if (!ActiveDraft() || !DraftDragOver(source, mime))
        return;
    insertDroppedPart(mime, x, y);
}

// Expects an active draft and checked data, both ensured by DraftDragDrop.
void TZelMainForm::insertDroppedPart(const QMimeData* mime, int x, int y) {
    TLZelDraft* draft = ActiveDraft();
    const QString text = QString::fromUtf8(mime->data(DrawingMimeType()));
    // The drop position is in screen units, while InsertPart expects model units.
    InsertPart(text, draft->ScreenToModelX(x), draft->ScreenToModelY(y));
    // Ends the placing mode, so the next click selects instead of placing the part again.
    draft->SetMouseMode(TLDraft::mmIdle);
    Action(QStringLiteral("SelectAction"))->setChecked(true);
    draft->update();
    if (TLZelCAD* document = ActiveDocument())
        document->setFocus();
}

// Inserts the shapes described by the text at a model position and returns the first of them, or
// null without a draft. The position snaps to the grid if the draft is set to do so.
TLShape* TZelMainForm::InsertPart(const QString& text, int x, int y) {
    TLZelDraft* draft = ActiveDraft();
    if (!draft)
        return nullptr;
    TLShape* first = draft->InsertFromText(QLatin1String(TLZelDraft::DrawingLayerName), text,
                                           draft->GetSnapToGrid(), x, y);
    // Only the first shape takes over the frame switch, and only if it is a simulatable element.
    if (auto* element = qobject_cast<TLSimulatableElement*>(first))
        element->SetPartNumberFramed(Action(QStringLiteral("PartNumberFramedAction"))->isChecked());
    // Numbers the steps that are selected at this point, so it has to follow the insertion.
    NumberDroppedGrafcetSteps();
    return first;
}

// Gives the selected Grafcet steps consecutive numbers when the draft has automatic numbering
// switched on. The order is that of the layer's children, not the position on the sheet.
void TZelMainForm::NumberDroppedGrafcetSteps() {
    TLZelDraft* draft = ActiveDraft();
    const TLLayer* layer = drawingLayer();
    if (!draft || !layer || !draft->GetGrafcetAutoNumbering())
        return;
    // By type: only the concrete step kinds are registered with the class list, never their base.
    for (TLShape* shape : layer->GetChildren()) {
        auto* step = qobject_cast<TLGrafcetBaseStep*>(shape);
        if (!step || !step->GetSelected())
            continue;
        // The counter lives in the draft, so numbering continues with the next part. With a next
        // step of 10 and a difference of 10, three selected steps become 10, 20 and 30, and the
        // counter stands at 40.
        step->SetSerialNumberText(QString::number(draft->GetGrafcetNextStep()));
        draft->SetGrafcetNextStep(draft->GetGrafcetNextStep() + draft->GetGrafcetStepDifference());
    }
}

// --- Wiring of the active document ---

void TZelMainForm::wireDrawingEvents(TLZelCAD* document) {
    // Each call needs a later unwireDrawingEvents for the same document before another one is
    // wired: the handlers work on the active draft, and m_popupConnection has room for one
    // connection only.
    TLZelDraft* draft = document->GetZelDraft();
    draft->OnInsertShape = [this](TLDraft* sender, int x, int y, int kind, const QList<TPoint>& points) {
        return DraftInsertShape(sender, x, y, kind, points);
    };
    draft->OnCreateLinkLine = [this](TLDraft* sender, TLLinkPoint* start, TLLinkPoint* end) {
        return DraftCreateLinkLine(sender, start, end);
    };
    draft->OnInsertFinished = [this](TLDraft*) { DraftInsertFinished(); };
    draft->OnShapeLoaded = [this](TLShape* shape) { DraftShapeLoaded(shape); };
    draft->OnShapeDblClick = [this](TLDraft* sender, TLShape* shape) { EditShape(sender, shape); };
    draft->OnDblClick = [this](TLDraft*) { DraftDblClick(); };
    draft->OnDragOver = [this](TLDraft*, QObject* source, const QMimeData* mime, int, int) {
        return DraftDragOver(source, mime);
    };
    draft->OnDragDrop = [this](TLDraft*, QObject* source, const QMimeData* mime, int x, int y) {
        DraftDragDrop(source, mime, x, y);
    };
    // Keeps the Undo action in step with each reported change, without a full UpdateActions.
    SetUndoChangeHandler(draft->GetUndoManager(), [this] { UndoActionUpdate(); });
    document->OnZoomChanged = [this](TLCad*, int percent) { DocumentZoomChanged(percent); };
    // Qt emits customContextMenuRequested only under this policy, so the connection below depends
    // on it.
    draft->setContextMenuPolicy(Qt::CustomContextMenu);
    m_popupConnection = connect(draft, &QWidget::customContextMenuRequested, this,
                                [this] { m_cadPopupMenu->popup(QCursor::pos()); });
    // The handler reports later changes only, so the state at the moment of wiring is fetched once
    // here.
    UndoActionUpdate();
}

// Takes back what wireDrawingEvents installed, so a draft in the background can no longer cause
// changes in the one that is active. An event added there must be cleared here too.
void TZelMainForm::unwireDrawingEvents(TLZelCAD* document) {
    TLZelDraft* draft = document->GetZelDraft();
    draft->OnInsertShape = nullptr;
    draft->OnCreateLinkLine = nullptr;
    draft->OnInsertFinished = nullptr;
    draft->OnShapeLoaded = nullptr;
    draft->OnShapeDblClick = nullptr;
    draft->OnDblClick = nullptr;
    draft->OnDragOver = nullptr;
    draft->OnDragDrop = nullptr;
    SetUndoChangeHandler(draft->GetUndoManager(), {});
    document->OnZoomChanged = nullptr;
    // Has to happen before the next document is wired, as that overwrites the stored connection
    // and this one could no longer be released through it.
    disconnect(m_popupConnection);
}
