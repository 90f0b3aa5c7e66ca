/*
 * Shows the parts of a drawing as a table, detailed or summed, and exports that table as text. A
 * fill runs from the drawing layer's elements through groups owned here to the model's rows, which
 * only point to those groups; rows must therefore go before their groups do. Each fill starts by
 * clearing, and clearing moves the current sort into a remembered one that a refresh applies
 * again. Which columns are hidden is decided before the rows are built, since both the cell texts
 * and the export depend on it.
 */
#include "ui/partslist/PartListManager.h"

#include "cad/editing/Layer.h"
#include "cad/widgets/Cad.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/electric/ElectricalElement.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Joints.h"
#include "model/settings/ZelSettings.h"
#include "ui/DesignWidths.h"
#include "ui/WaitCursor.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int stripHeight = 28;
constexpr int radioTop = stripHeight - 22;
constexpr int detailedButtonLeft = 8;
constexpr int summaryButtonLeft = 150;
constexpr int minimumUserColumnWidth = 80;
// Indexed by column number, so the order must match the model's fixed columns; the same holds for
// the flags below.
constexpr int fixedColumnWidths[] = {50, 50, 50, 80, 300};
// The fixed columns that the summed list shows: all but "Bauteilnummer".
constexpr bool fixedColumnsInSummary[] = {true, true, true, false, true};

const QByteArray utf8Mark("\xEF\xBB\xBF");
const QString exportLineEnd = QStringLiteral("\r\n");

// A cell's text on one line of the export: tabs and line breaks become blanks.
QString exportCell(QString text) {
    // Replaced as a pair first, so that "A\r\nB" becomes "A B" with one blank; the loop alone
    // would leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const char separator : {'\t', '\r', '\n'})
        text.replace(QLatin1Char(separator), QLatin1Char(' '));
    return text;
}

} // namespace

TPartListManager::TPartListManager(QWidget* owner) : QWidget(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("PartListGrid"));
    m_grid->setShowGrid(true);
    m_grid->verticalHeader()->setVisible(true);
    m_model = new TPartListModel(this);
    m_grid->setModel(m_model);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsClickable(true);
    // The header only displays the indicator. Sorting is done by this class in its click handler,
    // which sets the indicator itself.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { headerClicked(column); });
    layout->addWidget(m_grid, 1);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(stripHeight);
    m_detailedButton = new QRadioButton(strip);
    m_detailedButton->move(detailedButtonLeft, radioTop);
    m_detailedButton->setChecked(true);
    m_summaryButton = new QRadioButton(strip);
    m_summaryButton->move(summaryButtonLeft, radioTop);
    // Uses clicked, which only the user's action emits; checking a button from code, as
    // RecreateGrid does, does not fill the list.
    connect(m_detailedButton, &QRadioButton::clicked, this, [this] { listTypeChosen(false); });
    connect(m_summaryButton, &QRadioButton::clicked, this, [this] { listTypeChosen(true); });
    layout->addWidget(strip);

    // Columns have to exist before captions can be set, because the fixed ones are created with
    // empty captions.
    buildColumns();
    UpdateColumnCaptions();
}

TPartListManager::~TPartListManager() = default;

void TPartListManager::SetDocument(TLZelCAD* document) {
    if (document == m_document)
        return;
    // Read before Clear, which resets the flag. Clear in turn runs before the document changes,
    // and a sort it remembers is applied to the new document by Refresh.
    const bool shown = m_hasRows;
    Clear();
    m_document = document;
    if (shown)
        Refresh();
}

// Replaces all columns, which also drops the model's rows. Without settings only the five fixed
// columns remain. A user column's caption is the field's name and serves as the key to the
// elements' user data, so it is not translated.
void TPartListManager::buildColumns() {
    QList<TPartListColumn> columns;
    for (int column = 0; column < TPartListModel::FirstUserColumn; ++column)
        columns.append({QString(), fixedColumnWidths[column], fixedColumnsInSummary[column]});
    if (TZelSettingsFile* settings = ZelSettings()) {
        for (const TPartListUserField& field : settings->GetUserFieldsPartList())
            columns.append(
                {field.name, ScaledWidth(minimumUserColumnWidth, m_grid->fontMetrics()), field.useAsSummary});
    }
    m_model->SetColumns(columns);
    for (int column = 0; column < columns.size(); ++column) {
        // Shows columns again that a summed list may have hidden under the same number.
        m_grid->setColumnHidden(column, false);
        m_grid->setColumnWidth(column, columns.at(column).width);
    }
}

void TPartListManager::UpdateColumnCaptions() {
    const QString captions[] = {tr("Position"), tr("Menge"), tr("Einheit"), tr("Bauteilnummer"),
                                tr("Bezeichnung")};
    for (int column = 0; column < TPartListModel::FirstUserColumn; ++column)
        m_model->SetCaption(column, captions[column]);
    m_detailedButton->setText(tr("detailierte Liste"));
    m_detailedButton->adjustSize();
    m_summaryButton->setText(tr("Summenliste"));
    m_summaryButton->adjustSize();
    // Runs after the captions are set, because each width is fitted to its caption.
    fitFixedColumns();
    // The second button stands where it was designed, in this font, and never over the first one.
    const int summaryLeft = std::max(ScaledWidth(summaryButtonLeft, fontMetrics()),
                                     m_detailedButton->geometry().right() + 1 + detailedButtonLeft);
    // If the first button's right edge lies at 200 and the scaled position stays at 150, the
    // result is 200 + 1 + 8 = 209.
    m_summaryButton->move(summaryLeft, radioTop);
}

void TPartListManager::fitFixedColumns() {
    for (int column = 0; column < TPartListModel::FirstUserColumn; ++column)
        m_grid->setColumnWidth(
            column, FittedColumnWidth(m_grid->horizontalHeader(), column, fixedColumnWidths[column]));
}

void TPartListManager::Refresh() {
    fillList(m_summaryButton->isChecked());
    if (!m_sortRemembered)
        return;
    // The column may be gone when the settings now hold fewer user fields. With two fields the
    // columns run from 0 to 6; if one is removed, a remembered column 6 fails 6 < 6 and the sort
    // is dropped.
    if (m_rememberedColumn < m_model->columnCount())
        SortByColumn(m_rememberedColumn, m_rememberedOrder);
    else
        forgetSort();
}

void TPartListManager::Clear() {
    // Guarded so that a second Clear in a row, such as the one at the start of a refresh, keeps
    // the sort remembered by the first.
    if (m_sortColumn >= 0) {
        m_sortRemembered = true;
        m_rememberedColumn = m_sortColumn;
        m_rememberedOrder = m_sortOrder;
    }
    // The rows hold plain pointers to the groups, so they are emptied before the groups are freed.
    m_model->ClearRows();
    unsort();
    m_groups.clear();
    m_hasRows = false;
}

void TPartListManager::RecreateGrid() {
    // Taken before Clear frees the groups; afterwards the count would be 0 and the list would not
    // be filled again.
    const int groupCount = GroupCount();
    Clear();
    if (m_grid->hasFocus())
        setFocus();
    buildColumns();
    m_detailedButton->setChecked(true);
    // Needed after every buildColumns, which leaves the fixed captions empty.
    UpdateColumnCaptions();
    if (groupCount > 0)
        Refresh();
}

void TPartListManager::listTypeChosen(bool summary) {
    // The order matters: filling clears the old list first, which remembers its sort, and only
    // forgetting afterwards keeps that sort out of the next refresh.
    fillList(summary);
    forgetSort();
}

// Groups appear in the order in which their first element is found on the layer, as m_groups is
// filled during the walk and the hash serves only for lookup.
void TPartListManager::fillList(bool summary) {
    Clear();
    const QList<TPartListColumn>& columns = m_model->Columns();
    for (int column = 0; column < columns.size(); ++column)
        m_grid->setColumnHidden(column, summary && !columns.at(column).inSummary);
    QHash<QStringList, TShapelist*> groupsByKey;
    for (TLSimulatableElement* element : listedElements()) {
        // A reference into the hash, so assigning to it below also registers the new group for
        // later elements with this key.
        TShapelist*& group = groupsByKey[GetGroupKey(element)];
        // The detailed list starts a group for every element, even when the key is known. Three
        // equal valves give three rows of quantity 1 there, and one row of quantity 3 in the
        // summed list.
        if (!summary || !group) {
            m_groups.push_back(std::make_unique<TShapelist>());
            // The address stays valid while m_groups grows, since the vector moves the unique_ptrs
            // and not the groups themselves.
            group = m_groups.back().get();
        }
        group->Add(element);
    }
    // Comes after the columns were hidden or shown, because the cell texts are chosen by that.
    fillRows();
}

void TPartListManager::fillRows() {
    const TWaitCursor waitCursor;
    m_grid->setUpdatesEnabled(false);
    const QList<TPartListColumn>& columns = m_model->Columns();
    QList<TPartListModel::TRow> rows;
    for (const std::unique_ptr<TShapelist>& group : m_groups) {
        TPartListModel::TRow row{group.get(), QStringList()};
        // One text per column in column order, with empty ones for hidden columns, because the
        // model finds a cell by its column number. The part number is left out of the summed list:
        // it is not in the group key, so elements of one group may differ in it.
        row.cells = {QString(), QString::number(group->Count()), tr("Stück"),
                     m_grid->isColumnHidden(TPartListModel::PartNumberColumn) ? QString()
                                                                              : group->GetPartNumber(),
                     group->GetIdentification()};
        for (int column = TPartListModel::FirstUserColumn; column < columns.size(); ++column)
            row.cells.append(
                m_grid->isColumnHidden(column) ? QString() : group->GetUserValue(columns.at(column).caption));
        rows.append(row);
    }
    m_model->SetRows(rows);
    for (int column = TPartListModel::FirstUserColumn; column < columns.size(); ++column) {
        if (m_grid->isColumnHidden(column))
            continue;
        // Fits the column to its texts first; the next step then widens it to the scaled minimum
        // if it came out narrower.
        m_grid->resizeColumnToContents(column);
        m_grid->setColumnWidth(column, std::max(m_grid->columnWidth(column),
                                                ScaledWidth(minimumUserColumnWidth, m_grid->fontMetrics())));
    }
    m_grid->setUpdatesEnabled(true);
    m_hasRows = true;
}

QList<TLSimulatableElement*> TPartListManager::listedElements() const {
    QList<TLSimulatableElement*> elements;
    const TLLayer* layer =
        m_document ? m_document->GetZelDraft()->FindLayer(QString::fromLatin1(TLZelDraft::DrawingLayerName))
                   : nullptr;
    // Without a document or a drawing layer the list is simply empty.
    if (!layer)
        return elements;
    for (TLShape* shape : layer->GetChildren()) {
        auto* element = qobject_cast<TLSimulatableElement*>(shape);
        // Junctions join pipes and wires; they are no parts of their own.
        const QMetaObject* type = shape->metaObject();
        // Compares the exact class, so a class derived from either joint would still be listed.
        // The cast gives null for shapes that are not simulatable elements, and these are skipped
        // too.
        if (element && type != &TLJoint::staticMetaObject && type != &TLElectricalJoint::staticMetaObject)
            elements.append(element);
    }
    return elements;
}

// The parts are compared one by one, so that texts which only run together alike (an identification
// "Ventil1" with the field "2" and "Ventil" with "12") stay apart.
QStringList TPartListManager::GetGroupKey(const TLSimulatableElement* element) const {
    const QString identification = element->GetIdentification().trimmed();
    // Blanks at the ends do not separate parts, and empty texts are replaced by a placeholder. An
    // element named " Pump " with an empty summary field "Size" gets the key {"Pump", "Size"}.
    QStringList key{identification.isEmpty() ? tr("Bezeichnung") : identification};
    const QList<TPartListColumn>& columns = m_model->Columns();
    for (int column = TPartListModel::FirstUserColumn; column < columns.size(); ++column) {
        // A field hidden in the summed list must not split its rows, or rows would look alike for
        // no visible reason.
        if (!columns.at(column).inSummary)
            continue;
        const QString& name = columns.at(column).caption;
        const QString value = element->GetUserData()->GetValue(name).trimmed();
        key.append(value.isEmpty() ? name : value);
    }
    return key;
}

void TPartListManager::headerClicked(int column) {
    if (!TPartListModel::IsSortable(column)) {
        // The header has already moved its indicator to the clicked column, so it is put back to
        // the sort that still applies.
        m_grid->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
        return;
    }
    // A new column starts ascending. Further clicks on it alternate: ascending, descending,
    // ascending.
    const bool ascending = column != m_sortColumn || m_sortOrder == Qt::DescendingOrder;
    SortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TPartListManager::SortByColumn(int column, Qt::SortOrder order) {
    if (!TPartListModel::IsSortable(column) || column >= m_model->columnCount())
        return;
    m_model->SortRows(column, order);
    m_sortColumn = column;
    m_sortOrder = order;
    m_grid->horizontalHeader()->setSortIndicator(column, order);
}

// Resets only the sort in effect; the remembered one stays, which lets Refresh restore it after
// Clear.
void TPartListManager::unsort() {
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Resets only the remembered sort, leaving the order in effect and the header's indicator alone.
void TPartListManager::forgetSort() {
    m_sortRemembered = false;
    m_rememberedColumn = -1;
}

QByteArray TPartListManager::ExportText() {
    const bool shown = m_hasRows;
    // Fills the list for the export with its checked type and remembered sort. The Clear at the
    // end undoes this and remembers the sort again.
    if (!shown)
        Refresh();
    // Collected after the possible fill, since filling decides which columns are hidden.
    QList<int> visible;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!m_grid->isColumnHidden(column))
            visible.append(column);
    }
    QString text;
    QStringList cells;
    for (int column : visible)
        cells.append(exportCell(m_model->Columns().at(column).caption));
    text += cells.join(QLatin1Char('\t')) + exportLineEnd;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        cells.clear();
        for (int column : visible)
            cells.append(exportCell(m_model->CellText(row, column)));
        text += cells.join(QLatin1Char('\t')) + exportLineEnd;
    }
    if (!shown)
        Clear();
    return utf8Mark + text.toUtf8();
}

void TPartListManager::ExportToFile(const QString& fileName) {
    // The text is complete before the file is opened. QSaveFile writes to a temporary file and
    // replaces the target only in commit, so a failed write leaves an existing file as it was.
    const QByteArray bytes = ExportText();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ECadFileError(tr("Datei %1 kann nicht erstellt werden").arg(fileName));
}
