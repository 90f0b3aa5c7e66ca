/*
 * Edits the bands and the time scale of one document's diagram in a modal dialog. Load copies the
 * bands into grid rows: the shape sits in the item under ShapeRole, the colour in a button in the
 * cell beside it. The delegate swaps a row's shape for one of the candidates, and Apply rebuilds
 * the bands from the rows, so until then edits live only in the grid. The user can drag rows, so
 * the row methods take visual positions and translate them, while setRowShape and the grid's own
 * calls work on logical rows.
 */
#include "ui/diagram/SettingsStateDiagramForm.h"

#include "cad/widgets/ExceptionGuard.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDiagram.h"
#include "model/document/ZelDraft.h"
#include "model/electric/Contacts.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"
#include "ui/ColorButton.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"
#include "ui/diagram/StateDiagramForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <memory>

namespace {

// The item keeps the shape itself beside its text, because two elements may show the same text. It
// is stored as a QObject pointer, the type that shapeOf reads back.
constexpr int ShapeRole = Qt::UserRole;

// A null shape also ends here with an empty text, since qobject_cast passes null through.
QString sortText(const TLShape* shape) {
    const auto* element = qobject_cast<const TLSimulatableElement*>(shape);
    return element ? element->GetPartNumber() + QStringLiteral(", ") + element->GetIdentification()
                   : QString();
}

// Two contacts of one relay that are both normally open or both normally closed switch together.
bool switchesAlike(const TLShape* a, const TLShape* b) {
    const auto* first = qobject_cast<const TLContact*>(a);
    const auto* second = qobject_cast<const TLContact*>(b);
    // The relay must be there: without that test, two contacts that both have no relay would
    // compare equal and pass for duplicates.
    return first && second && first->GetRelay() && first->GetRelay() == second->GetRelay() &&
           first->IsNormallyClosed() == second->IsNormallyClosed();
}

bool recordsAlike(const TLShape* a, const TLShape* b) {
    return a == b || switchesAlike(a, b);
}

// Gives null for a variant that holds no QObject, so a row without an element needs no special
// case in the callers.
TLShape* shapeOf(const QVariant& value) {
    return qobject_cast<TLShape*>(value.value<QObject*>());
}

// The element column edits with a drop-down of the dialog's candidates.
class PartNumberColumnDelegate : public QStyledItemDelegate {
public:
    explicit PartNumberColumnDelegate(TSettingsStateDiagramForm* form)
        : QStyledItemDelegate(form), m_form(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        // The entries follow the order of the candidates, so an index in the box is an index into
        // Candidates(). setEditorData and setModelData rely on this.
        for (TLShape* shape : m_form->Candidates())
            box->addItem(StateDiagramDisplayText(shape));
        // Only the popup list is widened (240 against the column's 180, before scaling), so long
        // texts can be read while the cell keeps its size.
        box->view()->setMinimumWidth(
            ScaledWidth(TSettingsStateDiagramForm::PickListWidth, box->fontMetrics()));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // indexOf gives -1 for an empty row and for a shape that thinning took out of the
        // candidates. If a band holds the second of two contacts that switch alike, only the first
        // is a candidate, and the box opens with nothing chosen.
        box->setCurrentIndex(static_cast<int>(m_form->Candidates().indexOf(shapeOf(index.data(ShapeRole)))));
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const int chosen = static_cast<QComboBox*>(editor)->currentIndex();
        // Leaving the editor without a choice keeps the row's present element, also one that is
        // not among the candidates.
        if (chosen < 0)
            return;
        GuardEvent([&] {
            // The model index is logical but SelectPart expects a visual position, so the row is
            // translated here and back again there. Passing index.row() directly would change the
            // wrong row once rows have been dragged.
            const int row = m_form->ElementGrid()->verticalHeader()->visualIndex(index.row());
            m_form->SelectPart(row, chosen);
        });
    }

private:
    TSettingsStateDiagramForm* m_form;
};

} // namespace

// --- Comparison and thinning ---

TSettingsStateDiagramForm::TPartNumberComparer::TPartNumberComparer() : m_collator(QLocale()) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int TSettingsStateDiagramForm::TPartNumberComparer::Compare(const TLShape* a, const TLShape* b) const {
    return m_collator.compare(sortText(a), sortText(b));
}

bool ThinShapeList(TLShapeList& shapes) {
    // The stable sort leaves shapes with equal text in their incoming order, so of several that
    // record alike the one that came first is kept.
    std::stable_sort(shapes.begin(), shapes.end(), TSettingsStateDiagramForm::TPartNumberComparer());
    TLShapeList kept;
    for (TLShape* shape : shapes)
        if (std::none_of(kept.begin(), kept.end(),
                         [shape](const TLShape* k) { return recordsAlike(shape, k); }))
            kept.append(shape);
    // Has to be taken before shapes is overwritten, as the sizes are equal afterwards. For A, B, A
    // the kept list is A, B, and 2 against 3 answers true.
    const bool removed = kept.size() != shapes.size();
    shapes = kept;
    return removed;
}

QString StateDiagramDisplayText(const TLShape* shape) {
    // The interface is reached by dynamic_cast from the shape. Sorting does not use this text but
    // sortText, which asks for a simulatable element instead.
    if (const auto* recordable = dynamic_cast<const IStateDiagram*>(shape))
        return recordable->GetPartNumber() + QStringLiteral(", ") + recordable->GetIdentification();
    return sortText(shape);
}

// --- Dialog ---

TSettingsStateDiagramForm::TSettingsStateDiagramForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("SettingsStateDiagramForm"));
    setWindowTitle(tr("Einstellungen Weg-Zeit-Diagramm"));
    buildControls();
    fillProjects();
}

void TSettingsStateDiagramForm::ShowSettings(QWidget* owner, TLZelCAD* document) {
    // The guarded pointer turns null if the dialog is destroyed while exec runs its event loop,
    // for example together with its parent. The delete then does nothing instead of freeing it
    // twice.
    const QPointer<TSettingsStateDiagramForm> dialog(TBaseForm::Create<TSettingsStateDiagramForm>(owner));
    const auto freeDialog = [&dialog] { delete dialog.data(); };
    try {
        dialog->Load(document);
        dialog->exec();
    } catch (...) {
        // Frees the dialog also when Load or exec throws, then hands the exception on to the
        // caller.
        freeDialog();
        throw;
    }
    freeDialog();
}

void TSettingsStateDiagramForm::buildControls() {
    auto* grid = new QGridLayout(MainPanel());
    grid->addWidget(new QLabel(tr("Projekt:"), MainPanel()), 0, 0);
    m_projectComboBox = new QComboBox(MainPanel());
    m_projectComboBox->setObjectName(QStringLiteral("ProjectComboBox"));
    grid->addWidget(m_projectComboBox, 0, 1, 1, 2);
    // currentIndexChanged also fires for changes made in code. fillProjects and selectProject
    // therefore block the box's signals; otherwise Load would reach itself again through
    // selectProject.
    connect(m_projectComboBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { GuardEvent([this, index] { projectChanged(index); }); });

    grid->addWidget(new QLabel(tr("X-Teilung Weg-Zeit-Diagramm"), MainPanel()), 1, 0);
    m_widthPerSecondEdit = CreateWidthPerSecondEdit(MainPanel(), QStringLiteral("WidthPerSecondEdit"));
    grid->addWidget(m_widthPerSecondEdit, 1, 1);
    grid->addWidget(new QLabel(tr("mm/s"), MainPanel()), 1, 2);

    buildElementGrid();
    grid->addWidget(m_elementGrid, 2, 0, 1, 3);
    m_addButton = new QPushButton(tr("Hinzufügen"), MainPanel());
    m_addButton->setObjectName(QStringLiteral("AddMarkerButton"));
    m_deleteButton = new QPushButton(tr("Löschen"), MainPanel());
    m_deleteButton->setObjectName(QStringLiteral("DeleteMarkerButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(m_addButton, &QPushButton::clicked, this,
            [this] { GuardEvent([this] { AddMarkerButtonClick(); }); });
    connect(m_deleteButton, &QPushButton::clicked, this,
            [this] { GuardEvent([this] { DeleteMarkerButtonClick(); }); });
}

void TSettingsStateDiagramForm::buildElementGrid() {
    m_elementGrid = new QTableWidget(0, 2, MainPanel());
    m_elementGrid->setObjectName(QStringLiteral("ElementGrid"));
    m_elementGrid->setHorizontalHeaderLabels({tr("Bauteil"), tr("Farbe")});
    for (const auto& [column, width] :
         {std::pair{PartNumberColumn, PartNumberColumnWidth}, std::pair{ColorColumn, ColorColumnWidth}})
        m_elementGrid->setColumnWidth(column,
                                      FittedColumnWidth(m_elementGrid->horizontalHeader(), column, width));
    // Dragging a header changes only the visual order and leaves the logical rows as they are.
    // Apply reads by visual position, which is how dragging reorders the bands.
    m_elementGrid->verticalHeader()->setSectionsMovable(true);
    m_elementGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_elementGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not own its delegate; the form is its parent and frees it.
    m_elementGrid->setItemDelegateForColumn(PartNumberColumn, new PartNumberColumnDelegate(this));
}

void TSettingsStateDiagramForm::fillProjects() {
    // The first item added to an empty box becomes current by itself, which would load that
    // document while the list is still being filled.
    const QSignalBlocker quiet(m_projectComboBox);
    m_projectComboBox->clear();
    for (int i = 0; i < CadManager().GetCount(); ++i) {
        TLZelCAD* document = CadManager().GetCad(i);
        m_projectComboBox->addItem(document->GetFileNameOnly(), QVariant::fromValue<QObject*>(document));
    }
}

void TSettingsStateDiagramForm::selectProject(TLZelCAD* document) {
    // By the document itself: two open documents may have one file name.
    const QSignalBlocker quiet(m_projectComboBox);
    // A document that is not in the list gives -1, and the box then shows no project.
    m_projectComboBox->setCurrentIndex(m_projectComboBox->findData(QVariant::fromValue<QObject*>(document)));
}

void TSettingsStateDiagramForm::projectChanged(int index) {
    // An index of -1 yields an invalid variant and so a null document, for which Load just empties
    // the list.
    Load(qobject_cast<TLZelCAD*>(m_projectComboBox->itemData(index).value<QObject*>()));
}

void TSettingsStateDiagramForm::Load(TLZelCAD* document) {
    m_document = document;
    selectProject(document);
    // Removes the rows together with their colour buttons. Choosing another project thus drops row
    // edits that were not applied.
    m_elementGrid->setRowCount(0);
    m_candidates.clear();
    TLZelDiagram* diagram = document ? document->GetZelDraft()->GetDiagram() : nullptr;
    if (!diagram)
        return;
    m_candidates = diagram->GetStateDiagramShapes();
    ThinShapeList(m_candidates);
    // The bands are listed as they are, without thinning; duplicates among them are left for
    // Validate to report. A band without a shape gets no row.
    for (int i = 0; i < diagram->GetBandCount(); ++i)
        if (TLShape* shape = diagram->GetBand(i)->GetShape())
            appendRow(shape, diagram->GetBand(i)->GetColor());
    m_widthPerSecondEdit->SetAsFloat(diagram->GetMMperSec());
}

void TSettingsStateDiagramForm::appendRow(TLShape* shape, TColor color) {
    const int row = m_elementGrid->rowCount();
    m_elementGrid->insertRow(row);
    // The item must exist before setRowShape, which writes into it without a check.
    m_elementGrid->setItem(row, PartNumberColumn, new QTableWidgetItem);
    setRowShape(row, shape);
    auto* colorButton = new TColorButton(color, {}, tr("Weitere Farben.."));
    colorButton->setPopupMode(QToolButton::InstantPopup);
    // The table takes ownership of the button, so removing the row frees it too.
    m_elementGrid->setCellWidget(row, ColorColumn, colorButton);
}

void TSettingsStateDiagramForm::setRowShape(int logicalRow, TLShape* shape) {
    QTableWidgetItem* item = m_elementGrid->item(logicalRow, PartNumberColumn);
    // Shape and text are set together, so the display cannot drift from the stored element. Null
    // leaves an empty row, which rowShapes and Apply pass over.
    item->setData(ShapeRole, QVariant::fromValue<QObject*>(shape));
    item->setText(shape ? StateDiagramDisplayText(shape) : QString());
}

int TSettingsStateDiagramForm::logicalRow(int row) const {
    // With three rows and the first dragged to the bottom, the visual positions 0, 1, 2 give the
    // logical rows 1, 2, 0.
    return m_elementGrid->verticalHeader()->logicalIndex(row);
}

int TSettingsStateDiagramForm::RowCount() const {
    return m_elementGrid->rowCount();
}

void TSettingsStateDiagramForm::SelectPart(int row, int pickIndex) {
    if (row < 0 || row >= RowCount() || pickIndex < 0 || pickIndex >= m_candidates.size())
        return;
    setRowShape(logicalRow(row), m_candidates.at(pickIndex));
}

TLShape* TSettingsStateDiagramForm::RowShape(int row) const {
    // The row must lie between 0 and RowCount() - 1, since the item is used without a check.
    return shapeOf(m_elementGrid->item(logicalRow(row), PartNumberColumn)->data(ShapeRole));
}

TColorButton* TSettingsStateDiagramForm::RowColorButton(int row) const {
    // The cast holds because appendRow puts nothing but a TColorButton into this column.
    return static_cast<TColorButton*>(m_elementGrid->cellWidget(logicalRow(row), ColorColumn));
}

void TSettingsStateDiagramForm::AddMarkerButtonClick() {
    appendRow(nullptr, clBlack);
    m_elementGrid->selectRow(m_elementGrid->rowCount() - 1);
}

void TSettingsStateDiagramForm::DeleteMarkerButtonClick() {
    const QModelIndexList selected = m_elementGrid->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_elementGrid->removeRow(selected.first().row());
}

TLShapeList TSettingsStateDiagramForm::rowShapes() const {
    TLShapeList shapes;
    for (int row = 0; row < RowCount(); ++row)
        if (TLShape* shape = RowShape(row))
            shapes.append(shape);
    return shapes;
}

bool TSettingsStateDiagramForm::Validate() {
    // A copy is sorted and thinned, so the grid keeps the user's rows and order; only the answer
    // whether something was removed counts.
    TLShapeList shapes = rowShapes();
    if (!ThinShapeList(shapes))
        return true;
    MessageBoxes().Inform(this, tr("Bitte entfernen Sie die doppelten Elemente aus der Liste"));
    return false;
}

void TSettingsStateDiagramForm::Apply() {
    if (!m_document)
        return;
    // The window is bound first, so its handlers are already on the diagram when the bands change.
    // With another kind of parent, or none, only the diagram is updated.
    if (auto* window = qobject_cast<TStateDiagramForm*>(parent()))
        window->BindDocument(m_document);
    TLZelDiagram* diagram = m_document->GetZelDraft()->GetDiagram();
    diagram->ClearBands();
    // Walks the visual positions, so the bands are added in the order the user sees. Shape and
    // colour are fetched with the same position and stay paired.
    for (int row = 0; row < RowCount(); ++row)
        if (TLShape* shape = RowShape(row))
            diagram->AddBand(shape, RowColorButton(row)->GetColor());
    diagram->SetMMperSec(static_cast<double>(m_widthPerSecondEdit->GetAsFloat()));
}

TFormatEdit* CreateWidthPerSecondEdit(QWidget* parent, const QString& name) {
    auto* edit = new TFormatEdit(parent);
    edit->setObjectName(name);
    edit->BeginLoad();
    edit->SetTypeFormat(tfFixed);
    edit->SetDecimalPlaces(2);
    edit->SetMin(TLZelDiagram::MinMMperSec);
    edit->SetMax(TLZelDiagram::MaxMMperSec);
    edit->EndLoad();
    return edit;
}
