/*
 * Holds the rows of the parts list as ready texts and carries edits back to the elements behind
 * them. Display reads come from the cached cells and do not touch the elements; an edit of a user
 * column goes through the row's group to all its elements and then updates the cache. Cells are
 * found by column number, so new columns discard the rows, which must then be set again. The
 * groups belong to the caller and must outlive the rows that point to them.
 */
#include "ui/partslist/PartListModel.h"

#include "model/elements/ZelElement.h"

#include <QCollator>

#include <algorithm>

QString TShapelist::GetIdentification() const {
    return m_elements.isEmpty() ? QString() : m_elements.first()->GetIdentification();
}

QString TShapelist::GetPartNumber() const {
    return m_elements.isEmpty() ? QString() : m_elements.first()->GetPartNumber();
}

QString TShapelist::GetUserValue(const QString& name) const {
    return m_elements.isEmpty() ? QString() : m_elements.first()->GetUserData()->GetValue(name);
}

void TShapelist::SetUserValue(const QString& name, const QString& value) {
    // Reading asks only the first element, so writing to all of them keeps the group agreeing with
    // the text its row shows.
    for (TLSimulatableElement* element : m_elements)
        element->GetUserData()->SetValue(name, value);
}

void TPartListModel::SetColumns(const QList<TPartListColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    // The old cells were laid out for the old columns and would appear under the wrong captions.
    m_rows.clear();
    endResetModel();
}

void TPartListModel::SetCaption(int column, const QString& caption) {
    // The column must exist. For a user column the caption is also the key to the user data, so
    // changing it redirects later edits to another field.
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TPartListModel::SetRows(const QList<TRow>& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QString TPartListModel::CellText(int row, int column) const {
    // Computed from the place in the list, not stored: the top row shows "1" after every sort,
    // whichever group it holds.
    if (column == PositionColumn)
        return QString::number(row + 1);
    return m_rows.at(row).cells.value(column);
}

void TPartListModel::SortRows(int column, Qt::SortOrder order) {
    if (!IsSortable(column) || column >= columnCount())
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    const auto compare = [&](const TRow& a, const TRow& b) {
        // Quantities are stored as text but compared as numbers: 10 - 9 = 1 puts 10 after 9, while
        // as text "10" would come before "9".
        if (column == QuantityColumn)
            return a.cells.value(column).toInt() - b.cells.value(column).toInt();
        return collator.compare(a.cells.value(column), b.cells.value(column));
    };
    emit layoutAboutToBeChanged();
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const TRow& a, const TRow& b) {
        const int result = compare(a, b);
        // Both directions use a strict comparison, so equal rows yield false either way and the
        // stable sort leaves their order alone, in descending sorts too.
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    });
    emit layoutChanged();
}

int TPartListModel::rowCount(const QModelIndex& parent) const {
    // Table cells have no children, so a valid parent has no rows; Qt expects this of table
    // models.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TPartListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TPartListModel::data(const QModelIndex& index, int role) const {
    // Answering the edit role as well lets the cell editor open with the current text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return CellText(index.row(), index.column());
}

QVariant TPartListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Row headers stay blank, because the position column already numbers the rows.
    if (orientation == Qt::Vertical)
        return QString();
    return section < m_columns.size() ? QVariant(m_columns.at(section).caption) : QVariant();
}

Qt::ItemFlags TPartListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() >= FirstUserColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

// Neither sorts nor groups again: an edited row keeps its place until the next sort, and two
// summed rows that become equal stay separate until the list is filled anew.
bool TPartListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() < FirstUserColumn)
        return false;
    TRow& row = m_rows[index.row()];
    const QString text = value.toString();
    row.group->SetUserValue(m_columns.at(index.column()).caption, text);
    // The cached text has to follow the elements, as the view reads only the cache.
    row.cells[index.column()] = text;
    emit dataChanged(index, index);
    return true;
}
