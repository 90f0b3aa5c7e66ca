#pragma once

// TSettingsStateDiagramForm: the settings of the path-time diagram ("Einstellungen Weg-Zeit-Diagramm"). The
// user chooses one of the open documents, the recorded elements of its drawing with their colours (one row
// a band, in the order of the rows) and the time scale. Ok refuses a list that names one element twice, or
// two contacts of one relay that switch alike (the diagram would record them as one band); otherwise the
// diagram window moves to the chosen document and its diagram takes the rows.

#include "cad/core/Shape.h"
#include "cad/core/Types.h"
#include "ui/BaseDialog.h"

#include <QCollator>
#include <QString>

class QComboBox;
class QPushButton;
class QTableWidget;
class TColorButton;
class TFormatEdit;
class TLZelCAD;

class TSettingsStateDiagramForm : public TBaseDialogForm {
    Q_OBJECT
public:
    // Orders recorded elements by their part number and identification ("PartNumber, Identification") as the
    // user's locale compares them, ignoring case. Shapes that are no simulatable elements have no such text
    // and sort before the others, all alike.
    class TPartNumberComparer {
    public:
        TPartNumberComparer();
        // Negative, zero or positive as a sorts before, with or after b.
        int Compare(const TLShape* a, const TLShape* b) const;
        bool operator()(const TLShape* a, const TLShape* b) const { return Compare(a, b) < 0; }

    private:
        QCollator m_collator;
    };

    enum TColumn { PartNumberColumn = 0, ColorColumn = 1 };
    static constexpr int PartNumberColumnWidth = 180;
    static constexpr int PickListWidth = 240;
    static constexpr int ColorColumnWidth = 76;

    explicit TSettingsStateDiagramForm(QWidget* owner = nullptr);

    // Creates the dialog (owner: the diagram window), loads document, shows it modally and frees it.
    static void ShowSettings(QWidget* owner, TLZelCAD* document);

    // Shows document: selects it in the project box, lists its recordable elements, one row per band of its
    // diagram, and its time scale.
    void Load(TLZelCAD* document);
    TLZelCAD* GetDocument() const { return m_document; }
    // The recordable elements of the document, sorted and thinned: the pick list of the element column.
    const TLShapeList& Candidates() const { return m_candidates; }

    // The row's element becomes the candidate at pickIndex.
    void SelectPart(int row, int pickIndex);
    // The element of the row at visual position row; empty when it has none.
    TLShape* RowShape(int row) const;
    TColorButton* RowColorButton(int row) const;
    int RowCount() const;

    // "Hinzufügen": a new last row with black, selected. "Löschen": the selected row, when there is one.
    void AddMarkerButtonClick();
    void DeleteMarkerButtonClick();

    QComboBox* ProjectComboBox() const { return m_projectComboBox; }
    TFormatEdit* WidthPerSecondEdit() const { return m_widthPerSecondEdit; }
    QTableWidget* ElementGrid() const { return m_elementGrid; }
    QPushButton* AddMarkerButton() const { return m_addButton; }
    QPushButton* DeleteMarkerButton() const { return m_deleteButton; }

protected:
    bool Validate() override;
    void Apply() override;

private:
    void buildControls();
    void buildElementGrid();
    void fillProjects();
    void selectProject(TLZelCAD* document);
    void projectChanged(int index);
    // Appends a row for shape (may be empty) in color.
    void appendRow(TLShape* shape, TColor color);
    void setRowShape(int logicalRow, TLShape* shape);
    // The logical row shown at visual position row.
    int logicalRow(int row) const;
    // The elements of the rows that have one, in row order.
    TLShapeList rowShapes() const;

    QComboBox* m_projectComboBox = nullptr;
    TFormatEdit* m_widthPerSecondEdit = nullptr;
    QTableWidget* m_elementGrid = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    TLZelCAD* m_document = nullptr;
    TLShapeList m_candidates;
};

// Sorts shapes with the comparer, then removes every entry that records like an entry kept before it (not
// only its neighbour: an element with the same text may sort between): the same shape, or a contact of the
// same relay with the same normally-closed flag. Answers whether it removed any.
bool ThinShapeList(TLShapeList& shapes);

// The text under which an element appears in the dialog: its part number, ", ", its identification.
QString StateDiagramDisplayText(const TLShape* shape);

// A field "X-Teilung" (mm/s) named name: two decimals, within the range in which the diagram paints, so
// that what is typed is what the diagram shows. Also the default of new drawings in the program settings.
TFormatEdit* CreateWidthPerSecondEdit(QWidget* parent, const QString& name);
