/*
 * Shows a table model as a single-column list whose cells are painted by the owner through a
 * callback. The model's header texts serve as field names: they decide which column stays visible
 * and let the owner read a field of a row, hidden columns included. A new source and each model
 * reset run the same column setup, which restores the remembered width. Mouse moves past the drag
 * distance go to the owner instead of the view, and one flag blocks further reports while a drag
 * started here is running.
 */
#include "ui/library/CatalogueGrid.h"

#include "ui/UiServices.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>

namespace {

// Leaves every cell to the grid's owner.
class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawnDelegate(TCatalogueGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Without a callback the cell stays unpainted, since the base delegate is never called.
        if (!m_grid->OnDrawCell)
            return;
        // Keeps pens, clips or transforms set by the owner from leaking into the next cell.
        painter->save();
        m_grid->OnDrawCell(m_grid, painter, option.rect, index.row(),
                           option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

private:
    TCatalogueGrid* m_grid;
};

// Names the shown column in the user's language; the catalogue keeps its field name "content", by which
// the grid finds the column.
class CatalogueHeader : public QHeaderView {
public:
    explicit CatalogueHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        // The other columns are hidden, so the section is drawn as a lone one whatever its logical
        // index.
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = TCatalogueGrid::ColumnCaption();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
};

} // namespace

QString TCatalogueGrid::ColumnCaption() {
    return tr("Inhalt");
}

TCatalogueGrid::TCatalogueGrid(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new CatalogueHeader(this));
    setItemDelegate(new OwnerDrawnDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setDragEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum section size could otherwise exceed the height of a text row.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeight());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Hiding a column reports width 0, which must not replace the remembered width.
        if (width > 0 && column == ColumnOf(QStringLiteral("content")))
            m_columnWidth = width;
    });
    // The owner paints every row; the rest of the grid shows the window colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
}

int TCatalogueGrid::RowHeight() const {
    QFont rowFont = font();
    rowFont.setPixelSize(RowFontPixels);
    return QFontMetrics(rowFont).height();
}

void TCatalogueGrid::SetSource(QAbstractItemModel* source) {
    // A replaced source that lives on would otherwise keep triggering the column setup through its
    // resets.
    disconnect(m_resetConnection);
    setModel(source);
    if (source)
        m_resetConnection =
            connect(source, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
    applyColumns();
}

void TCatalogueGrid::applyColumns() {
    const QAbstractItemModel* source = model();
    if (!source)
        return;
    // Without a matching column this is -1, which equals no index, so the loop hides every column
    // and no width is set.
    const int content = ColumnOf(QStringLiteral("content"));
    for (int column = 0; column < source->columnCount(); ++column)
        setColumnHidden(column, column != content);
    if (content >= 0)
        setColumnWidth(content, m_columnWidth);
}

void TCatalogueGrid::SetContentColumnWidth(int width) {
    m_columnWidth = width;
    applyColumns();
}

int TCatalogueGrid::ColumnOf(const QString& field) const {
    const QAbstractItemModel* source = model();
    if (!source)
        return -1;
    for (int column = 0; column < source->columnCount(); ++column) {
        // Case is ignored and the first match wins, so "Content" is found for "content".
        if (source->headerData(column, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QVariant TCatalogueGrid::FieldValue(int row, const QString& field) const {
    const int column = ColumnOf(field);
    // ColumnOf also gives -1 when there is no model, so this test must come first to keep model()
    // from being dereferenced when null.
    if (column < 0 || row < 0 || row >= model()->rowCount())
        return {};
    return model()->index(row, column).data();
}

Qt::DropAction TCatalogueGrid::StartDrag(QMimeData* mime, const QPixmap& cursor) {
    auto* drag = new QDrag(this);
    // The drag takes ownership of the MIME data.
    drag->setMimeData(mime);
    if (!cursor.isNull()) {
        drag->setDragCursor(cursor, Qt::CopyAction);
        drag->setDragCursor(cursor, Qt::MoveAction);
    }
    m_dragging = true;
    // Runs after the drag has returned its result, on either path below. The flag is cleared
    // before OnEndDrag, so the owner's handler already sees the drag as finished.
    const auto finish = qScopeGuard([this, drag] {
        m_dragging = false;
        drag->deleteLater();
        if (OnEndDrag)
            OnEndDrag(this);
    });
    const auto& runner = UiServices().CatalogueDragRunner;
    return runner ? runner(drag) : drag->exec(Qt::CopyAction);
}

void TCatalogueGrid::mousePressEvent(QMouseEvent* event) {
    m_pressPoint = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void TCatalogueGrid::mouseMoveEvent(QMouseEvent* event) {
    // Horizontal and vertical travel are added: from (10,10) to (16,14) gives 6 + 4 = 10, which
    // just reaches a start distance of 10.
    const bool pastDistance =
        (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
    if (event->buttons() != Qt::NoButton && pastDistance && !m_dragging && OnMouseMove) {
        OnMouseMove(this, event->buttons(), event->modifiers());
        // Skipping the base class keeps the view from changing the selection during the gesture.
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void TCatalogueGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The owner gets -1 when no row is current, for example after the model was emptied.
    if (OnCurrentRowChanged)
        OnCurrentRowChanged(this, current.isValid() ? current.row() : -1);
}
