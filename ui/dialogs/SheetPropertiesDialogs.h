#pragma once

// The sheet settings of a drawing: TBasePropertiesForm holds the page "Neue Zeichnung" (paper, unit, grid
// and snap, title block, part-number frames, GRAFCET step numbering), which the program settings use for the
// defaults of new drawings; TActualSheetPropertiesForm, the dialog "Seite einrichten", edits them for one
// document and adds the system-file mark.
//
// A derived dialog fills the page from a TSheetSettings (LoadSheetSettings), reads it back
// (StoredSheetSettings) and reaches the controls directly.

#include "cad/routines/Enumerations.h"
#include "ui/BaseDialog.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QTabWidget;
class TFormatEdit;
class TLZelCAD;

// The values that the page shows.
struct TSheetSettings {
    Cad::TPaperFormat paperFormat = Cad::A4;
    Cad::TPrinterOrientation orientation = Cad::poLandscape;
    int paperWidth = 297;  // mm
    int paperHeight = 210; // mm
    Cad::TScale scale = Cad::scMM;
    double gridSize = 10.0; // display units
    bool gridVisible = true;
    double snapSize = 2.5; // display units
    bool snapToGrid = true;
    bool textBoxVisible = true;
    bool partNumberFramed = false;
    bool grafcetAutoNumbering = false;
    int grafcetNextStep = 1;
    int grafcetStepDifference = 1;
};

class TBasePropertiesForm : public TBaseDialogForm {
    Q_OBJECT
public:
    static constexpr int MinPaperSide = 100;
    static constexpr int MaxPaperSide = 1200;

    explicit TBasePropertiesForm(QWidget* owner = nullptr);

    // The message that refuses a grid and snap size, in the order of the checks; empty when both fit. A
    // snap size that rounds to no hundredth is refused like one of 0, so that the multiple check never
    // divides by zero.
    static QString GridSnapError(double gridSize, double snapSize);

    // Fills the page: sizes first, then the format and the orientation (the sizes follow a format other than
    // User), the unit, and the remaining fields.
    void LoadSheetSettings(const TSheetSettings& settings);
    // The values the page shows.
    TSheetSettings StoredSheetSettings() const;

    // The handlers of the page's controls.
    void PaperFormatChange();
    void PaperSizeChange();
    void PaperUnitComboBoxChange();
    void GrafcetStepAutoNumberingCheckboxClick();

protected:
    // Shows the first page.
    void Initialize() override;
    // Grid and snap size: greater than 0, the grid a multiple of the snap in hundredths.
    bool Validate() override;

    Cad::TPaperFormat SelectedPaperFormat() const;
    QTabWidget* PageControl() const { return m_pageControl; }
    QWidget* DrawingPage() const { return m_drawingPage; }
    // The layout of the page; a derived dialog adds its rows below those of the page.
    QGridLayout* DrawingPageLayout() const { return m_pageLayout; }

    QComboBox* m_paperFormatComboBox = nullptr;
    QRadioButton* m_landscapeRadioButton = nullptr;
    QRadioButton* m_portraitRadioButton = nullptr;
    QComboBox* m_paperUnitComboBox = nullptr;
    QLabel* m_paperWidthLabel = nullptr;
    TFormatEdit* m_paperWidthEdit = nullptr;
    QLabel* m_paperHeightLabel = nullptr;
    TFormatEdit* m_paperHeightEdit = nullptr;
    QCheckBox* m_gridVisibleCheckBox = nullptr;
    TFormatEdit* m_gridSizeEdit = nullptr;
    QLabel* m_gridUnitLabel = nullptr;
    QCheckBox* m_snapToGridCheckBox = nullptr;
    TFormatEdit* m_snapSizeEdit = nullptr;
    QLabel* m_snapUnitLabel = nullptr;
    QCheckBox* m_textBoxVisibleCheckBox = nullptr;
    QCheckBox* m_partNumberFramedCheckBox = nullptr;
    QCheckBox* m_grafcetStepAutoNumberingCheckbox = nullptr;
    QLabel* m_grafcetNextStepLabel = nullptr;
    TFormatEdit* m_grafcetNextStepEdit = nullptr;
    QLabel* m_grafcetStepDifferenceLabel = nullptr;
    TFormatEdit* m_grafcetStepDifferenceEdit = nullptr;

private:
    void buildPaperRows();
    void buildGridGroup();
    void buildGrafcetGroup();
    TFormatEdit* newIntegerEdit(const QString& name, int min, int max);
    TFormatEdit* newFixedEdit(const QString& name);

    QTabWidget* m_pageControl = nullptr;
    QWidget* m_drawingPage = nullptr;
    QGridLayout* m_pageLayout = nullptr;
};

class TActualSheetPropertiesForm : public TBasePropertiesForm {
    Q_OBJECT
public:
    TActualSheetPropertiesForm(QWidget* owner, TLZelCAD* document);

    // Shows the dialog for the document; Ok applies the settings.
    static void EditSheet(QWidget* owner, TLZelCAD* document);

    // The document's sheet settings.
    static TSheetSettings SettingsOf(const TLZelCAD* document);
    // Writes the settings into the document: paper, unit (which resets grid and snap), then grid and snap,
    // part-number frames, title-block layer, the system-file mark and the GRAFCET numbering.
    static void ApplySettings(TLZelCAD* document, const TSheetSettings& settings, bool systemFile);

    TLZelCAD* Document() const { return m_document; }

protected:
    void Initialize() override;
    void Apply() override;

    QCheckBox* m_systemFileCheckBox = nullptr;

private:
    TLZelCAD* m_document;
};
