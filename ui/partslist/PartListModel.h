#pragma once

// The data behind a drawing's parts list: TShapelist is one row's group of elements, TPartListModel the
// table of columns and rows that the list's grid shows. The model keeps, for every row, its group and the
// texts filled in from the group's first element; "Position" is the row's number as shown.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class TLSimulatableElement;

// The elements of one row (not owned); the first one stands for all of them.
class TShapelist {
public:
    void Add(TLSimulatableElement* element) { m_elements.append(element); }
    int Count() const { return static_cast<int>(m_elements.size()); }
    const QList<TLSimulatableElement*>& Elements() const { return m_elements; }

    QString GetIdentification() const;
    QString GetPartNumber() const;
    // The first element's user-data value of that name.
    QString GetUserValue(const QString& name) const;
    // Sets the user-data value on every element; each reports the change to its drawing.
    void SetUserValue(const QString& name, const QString& value);

private:
    QList<TLSimulatableElement*> m_elements;
};

// One column of the parts list: its caption, its initial width and whether the summed list shows it. The
// columns from FirstUserColumn on are the user fields, named by their caption.
struct TPartListColumn {
    QString caption;
    int width = 80;
    bool inSummary = true;
};

class TPartListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn {
        PositionColumn,
        QuantityColumn,
        UnitColumn,
        PartNumberColumn,
        DescriptionColumn,
        FirstUserColumn
    };

    struct TRow {
        TShapelist* group = nullptr;
        QStringList cells; // one text per column; the Position cell stays empty
    };

    using QAbstractTableModel::QAbstractTableModel;

    void SetColumns(const QList<TPartListColumn>& columns);
    const QList<TPartListColumn>& Columns() const { return m_columns; }
    void SetCaption(int column, const QString& caption);

    void SetRows(const QList<TRow>& rows);
    void ClearRows() { SetRows({}); }
    TShapelist* GroupAt(int row) const { return m_rows.at(row).group; }
    // The row's text of a column as shown (the Position its number).
    QString CellText(int row, int column) const;

    // "Position" does not sort; "Menge" sorts as numbers, text columns with the user locale's comparison
    // (case counts). Rows of equal value keep their order.
    static bool IsSortable(int column) { return column != PositionColumn; }
    void SortRows(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the text of a user column into every element of the row's group; other columns take no edits.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QList<TPartListColumn> m_columns;
    QList<TRow> m_rows;
};
