#pragma once

// The "Stückliste" page of a drawing tab: a grid of the drawing's simulatable elements, either one row per
// element (detailed list) or one row per kind of element with its quantity (summed list), with the user
// fields of the parts list as editable columns that write back into the elements' user data.
//
// The rows exist only while the page is shown: the main window calls Refresh when it shows the page and
// Clear when it shows the drawing. A sort by a column is remembered across that, but not across a switch
// between the detailed and the summed list.

#include "ui/partslist/PartListModel.h"

#include <QWidget>

#include <memory>
#include <vector>

class QRadioButton;
class QTableView;
class TLSimulatableElement;
class TLZelCAD;

class TPartListManager : public QWidget {
    Q_OBJECT
public:
    // The page; owner is the page control that holds it.
    explicit TPartListManager(QWidget* owner);
    ~TPartListManager() override;

    TLZelCAD* GetDocument() const { return m_document; }
    // A shown list follows the new document at once; no row keeps an element of the old one.
    void SetDocument(TLZelCAD* document);

    // Fills the rows as the checked list type says, then sorts again by a remembered column.
    void Refresh();
    // Remembers a sort, empties the rows and frees the groups.
    void Clear();
    // Builds the grid again with the user fields of the settings and selects the detailed list.
    void RecreateGrid();
    // The captions of the fixed columns and list types in the current language.
    void UpdateColumnCaptions();

    // The list as a text file: a caption line and one line per row, the visible columns separated by tabs,
    // lines ended by CR LF, UTF-8 with a byte-order mark. A list that is not shown is filled for it.
    QByteArray ExportText();
    // Writes ExportText() to fileName; raises ECadFileError when the file cannot be written.
    void ExportToFile(const QString& fileName);

    bool HasRows() const { return m_hasRows; }
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    QTableView* Grid() const { return m_grid; }
    TPartListModel* Model() const { return m_model; }
    QRadioButton* DetailedListButton() const { return m_detailedButton; }
    QRadioButton* SummaryListButton() const { return m_summaryButton; }
    // The column the rows are sorted by; -1 when unsorted.
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }
    // Sorts by a column as a click on its header does (ascending first, then alternating).
    void SortByColumn(int column, Qt::SortOrder order);

private:
    void buildColumns();
    // The fixed columns at their designed widths in the grid's font, each wide enough for its caption.
    void fitFixedColumns();
    void fillList(bool summary);
    void fillRows();
    void listTypeChosen(bool summary);
    void headerClicked(int column);
    void unsort();
    void forgetSort();
    QList<TLSimulatableElement*> listedElements() const;
    QStringList GetGroupKey(const TLSimulatableElement* element) const;

    TLZelCAD* m_document = nullptr;
    QTableView* m_grid = nullptr;
    TPartListModel* m_model = nullptr;
    QRadioButton* m_detailedButton = nullptr;
    QRadioButton* m_summaryButton = nullptr;
    std::vector<std::unique_ptr<TShapelist>> m_groups;
    bool m_hasRows = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sortRemembered = false;
    int m_rememberedColumn = -1;
    Qt::SortOrder m_rememberedOrder = Qt::AscendingOrder;
};
