/*
 * Hosts the diagram of one document in a single tool window and passes painting, resizing, panning
 * and drops on to it. The window holds plain pointers to document and diagram: BindDocument sets
 * them and installs callbacks on the diagram, and releaseDocument takes both away again. The
 * document's destroyed signal covers the case that the document goes first. Changes of size, bands
 * or binding go through LayOut, which gives the diagram its bounds and asks for a repaint. Closing
 * ends in done, which gives up the global pointer and schedules the deletion.
 */
#include "ui/diagram/StateDiagramForm.h"

#include "cad/editing/Layer.h"
#include "cad/widgets/ExceptionGuard.h"
#include "cad/widgets/PanningCursor.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/elements/ElementInterfaces.h"
#include "ui/diagram/SettingsStateDiagramForm.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TStateDiagramForm* StateDiagramForm = nullptr;

// --- Paint box ---

TDiagramPaintBox::TDiagramPaintBox(TStateDiagramForm* form) : QWidget(form), m_form(form) {
    setObjectName(QStringLiteral("DiagramPaintBox"));
    // Qt fills the area with the white palette colour before each paint event, so the window stays
    // plain white when no diagram is bound.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAcceptDrops(true);
}

void TDiagramPaintBox::paintEvent(QPaintEvent*) {
    GuardEvent([this] {
        QPainter canvas(this);
        m_form->PaintDiagram(canvas);
    });
}

void TDiagramPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    GuardEvent([this] { m_form->LayOut(); });
}

void TDiagramPaintBox::mousePressEvent(QMouseEvent* event) {
    GuardEvent([&] { m_form->DiagramMouseDown(event->buttons(), event->position().toPoint().x()); });
}

void TDiagramPaintBox::mouseMoveEvent(QMouseEvent* event) {
    GuardEvent([&] { m_form->DiagramMouseMove(event->buttons(), event->position().toPoint().x()); });
}

void TDiagramPaintBox::mouseReleaseEvent(QMouseEvent*) {
    GuardEvent([this] { m_form->DiagramMouseUp(); });
}

void TDiagramPaintBox::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends move events only after the enter event was accepted, so entering has to pass the
    // same test.
    dragMoveEvent(event);
}

void TDiagramPaintBox::dragMoveEvent(QDragMoveEvent* event) {
    // The source is null for a drag from another application, and DiagramDragOver turns that down.
    if (m_form->DiagramDragOver(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDiagramPaintBox::dropEvent(QDropEvent* event) {
    GuardEvent(
        [&] {
            m_form->DiagramDragDrop(event->source());
            event->acceptProposedAction();
        },
        [event] { event->ignore(); });
}

// --- Window ---

TStateDiagramForm::TStateDiagramForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("StateDiagramForm"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Weg-Zeit-Diagramm"));
    setMinimumSize(MinimumSize);
    setSizeGripEnabled(true);
    SetOkButtonVisible(false);
    buildControls();
}

TStateDiagramForm::~TStateDiagramForm() {
    // The owner can destroy the window without done having run. The callbacks on the diagram
    // capture this window and must be gone before it is.
    retire();
}

void TStateDiagramForm::buildControls() {
    auto* area = new QVBoxLayout(MainPanel());
    area->setContentsMargins(0, 0, 0, 0);
    m_paintBox = new TDiagramPaintBox(this);
    area->addWidget(m_paintBox);

    // Relies on the button panel having a horizontal box layout. Positions 0 and 1 put the new
    // controls ahead of what is already in the row.
    auto* row = static_cast<QHBoxLayout*>(ButtonPanel()->layout());
    m_settingsButton = new QPushButton(tr("&Einstellungen"), ButtonPanel());
    m_settingsButton->setObjectName(QStringLiteral("DiagramSettingsButton"));
    m_autoFeedCheckBox = new QCheckBox(tr("Automatischer Vorschub"), ButtonPanel());
    m_autoFeedCheckBox->setObjectName(QStringLiteral("AutoFeedCheckBox"));
    m_autoFeedCheckBox->setChecked(true);
    row->insertWidget(0, m_settingsButton);
    row->insertWidget(1, m_autoFeedCheckBox);
    connect(m_settingsButton, &QPushButton::clicked, this,
            [this] { GuardEvent([this] { DiagramSettingsButtonClick(); }); });
    // Only the user's click: the diagram's own changes of AutoFeed set the box without coming back.
    connect(m_autoFeedCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_diagram)
            m_diagram->SetAutoFeed(checked);
    });
}

void TStateDiagramForm::ShowDiagram(QWidget* owner, TLZelCAD* document) {
    if (!StateDiagramForm) {
        StateDiagramForm = TBaseForm::Create<TStateDiagramForm>(owner);
        StateDiagramForm->BindDocument(document);
    }
    StateDiagramForm->show();
    StateDiagramForm->raise();
    StateDiagramForm->activateWindow();
}

void TStateDiagramForm::BindDocument(TLZelCAD* document) {
    // Comes first also when the same document is bound again, so there is never more than one
    // watch connection.
    releaseDocument();
    m_document = document;
    m_diagram = document ? document->GetZelDraft()->GetDiagram() : nullptr;
    if (!m_diagram)
        return;
    // Each callback is a single slot that assignment overwrites, and it captures this window;
    // releaseDocument has to clear it before the window dies.
    m_diagram->OnChange = [this](TLZelDiagram*) { m_paintBox->update(); };
    m_diagram->OnAutoFeedChange = [this](TLZelDiagram* sender) {
        m_autoFeedCheckBox->setChecked(sender->GetAutoFeed());
    };
    m_autoFeedCheckBox->setChecked(m_diagram->GetAutoFeed());
    LayOut();
    m_documentWatch = connect(document, &QObject::destroyed, this, [this] { documentDestroyed(); });
}

void TStateDiagramForm::releaseDocument() {
    // Harmless before the first binding: disconnecting an empty connection does nothing.
    disconnect(m_documentWatch);
    if (m_diagram) {
        m_diagram->OnChange = nullptr;
        m_diagram->OnAutoFeedChange = nullptr;
    }
    m_diagram = nullptr;
    m_document = nullptr;
}

void TStateDiagramForm::documentDestroyed() {
    // The diagram was freed with the draft before the document's QObject part reports its end: it must
    // not be touched any more.
    disconnect(m_documentWatch);
    // Cleared before reject, because closing can lead to retire, whose releaseDocument would
    // otherwise write into the freed diagram.
    m_diagram = nullptr;
    m_document = nullptr;
    m_paintBox->update();
    reject();
}

void TStateDiagramForm::retire() {
    releaseDocument();
    // A closed window lives on until its deferred deletion, and ShowDiagram may have made a new
    // one meanwhile. The comparison keeps the old window's destructor from clearing the pointer to
    // the new one.
    if (StateDiagramForm == this)
        StateDiagramForm = nullptr;
}

void TStateDiagramForm::done(int result) {
    TBaseDialogForm::done(result);
    // If the window is still visible after the base class has run, it was not closed and stays
    // bound.
    if (isVisible())
        return;
    // Closed windows are freed; from now on the next command makes a new one.
    retire();
    // Deferred, because done can run inside one of the window's own event handlers, which still
    // needs the object after returning.
    deleteLater();
}

void TStateDiagramForm::showEvent(QShowEvent* event) {
    TBaseDialogForm::showEvent(event);
    // ShowDiagram binds a new window before showing it, so the layout made there may have used a
    // size that is not final.
    LayOut();
}

void TStateDiagramForm::LayOut() {
    if (m_layingOut || !m_diagram)
        return;
    m_layingOut = true;
    // Labels are measured with the paint box's font on an image, since a widget is painted on only while
    // it handles its paint event.
    QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&measure);
    canvas.setFont(m_paintBox->font());
    // The bounds start at 0, 0 and cover the paint box, so the diagram shares the coordinates of
    // the widget.
    m_diagram->SetBounds(&canvas, 0, 0, m_paintBox->width(), m_paintBox->height());
    m_layingOut = false;
    m_paintBox->update();
}

void TStateDiagramForm::PaintDiagram(QPainter& canvas) {
    if (m_diagram)
        m_diagram->Paint(canvas);
}

void TStateDiagramForm::DiagramMouseDown(Qt::MouseButtons buttons, int x) {
    // buttons holds all buttons that are down, so left and right together do not start panning.
    if (buttons != Qt::LeftButton)
        return;
    m_paintBox->setCursor(PanningCursor());
    m_lastMouseX = x;
}

void TStateDiagramForm::DiagramMouseMove(Qt::MouseButtons buttons, int x) {
    if (buttons != Qt::LeftButton || !m_diagram)
        return;
    // Only the step since the last event is passed on. Pressing at 100 and moving to 108, then 105
    // scrolls by 8 and by -3, in sum the 5 pixels the mouse moved.
    m_diagram->ScrollBy(x - m_lastMouseX);
    m_lastMouseX = x;
}

void TStateDiagramForm::DiagramMouseUp() {
    m_paintBox->unsetCursor();
}

bool TStateDiagramForm::DiagramDragOver(const QObject* source) const {
    // Comparing the meta objects excludes derived classes too, and DiagramDragDrop builds its
    // static_cast on this test.
    return source && m_document && source->metaObject() == &TLZelDraft::staticMetaObject &&
           source == m_document->GetZelDraft();
}

void TStateDiagramForm::DiagramDragDrop(QObject* source) {
    if (!DiagramDragOver(source) || !m_diagram)
        return;
    auto* draft = static_cast<TLZelDraft*>(source);
    const TLLayer* layer = draft->FindLayer(QString::fromLatin1(TLZelDraft::DrawingLayerName));
    if (!layer)
        return;
    const TLShapeList& shapes = layer->GetChildren();
    const auto selected =
        std::find_if(shapes.begin(), shapes.end(), [](TLShape* s) { return s->GetSelected(); });
    if (selected == shapes.end())
        return;
    TLShape* shape = *selected;
    // Happens before the test for the interface, so a shape that cannot be recorded loses its
    // selection as well.
    shape->SetSelected(false);
    draft->update();
    if (!Supports<IStateDiagram>(shape))
        return;
    m_diagram->AddBand(shape, clBlack);
    // The new band changes what has to fit into the paint box, so a repaint alone would not do.
    LayOut();
}

void TStateDiagramForm::DiagramSettingsButtonClick() {
    // The dialog runs its own event loop, in which this window can be deleted. It may also have
    // bound another document, and LayOut then works on that one's diagram.
    const QPointer<TStateDiagramForm> self(this);
    TSettingsStateDiagramForm::ShowSettings(this, m_document);
    if (self)
        LayOut();
}
