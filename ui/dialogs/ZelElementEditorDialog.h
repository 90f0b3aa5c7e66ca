#pragma once

// The bases of the element dialogs.
//   TZelElementDialogForm: the element's Identification (IdentificationEdit, bound by name).
//   TSimulatableBaseEditorDialogForm ("Eigenschaftseditor ZEL-Grundelement"): a scaled preview of the
//     element with one small edit per visible connector for its connection text, and the page
//     "Nutzerdaten" with the part-list user fields.
//   TSimulatableEditorDialogForm ("Eigenschaftseditor ZEL-Element"): the part number (PartNumberEdit) and
//     the pages "Foto" and "Schnitt" from the content database; the cylinder chooser of marker-placed
//     elements.
//   TMarkerReferenceEditorDialogForm: the common base of the dialogs of elements placed on a cylinder by a
//     marker.
// TPartNumberComparer orders elements by part number.

#include "cad/core/Base.h"
#include "cad/core/Types.h"
#include "ui/dialogs/PictureLabel.h"
#include "ui/dialogs/PropertyEditorDialog.h"

#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPaintEvent;
class QTableWidget;
class TLBaseConnector;
class TLLinkPoint;
class TLShape;
class TLZelElement;
class TLZelHelpShape;

class TZelElementDialogForm : public TPropertyEditorDialogForm {
    Q_OBJECT
public:
    explicit TZelElementDialogForm(QWidget* owner = nullptr);

    QLineEdit* IdentificationEdit() const { return m_identificationEdit; }

private:
    QLineEdit* m_identificationEdit = nullptr;
};

// The edit of one visible connector of the preview: its connection text, placed beside the connector's
// link point.
class TConnectionEdit {
public:
    static constexpr int EditWidth = 20;

    // The edit (parent: panel) shows text; connector and linkPoint belong to the preview copy.
    TConnectionEdit(QWidget* panel, TLBaseConnector* connector, TLLinkPoint* linkPoint, int index,
                    const QString& text);
    ~TConnectionEdit();
    TConnectionEdit(const TConnectionEdit&) = delete;
    TConnectionEdit& operator=(const TConnectionEdit&) = delete;

    QLineEdit* Edit() const { return m_edit; }
    TLBaseConnector* Connector() const { return m_connector; }
    TLLinkPoint* LinkPoint() const { return m_linkPoint; }
    // The connector's position among all connectors of the element's subtree, in subtree order.
    int Index() const { return m_index; }
    QString LoadedText() const { return m_loadedText; }
    // The text differs from the one shown after loading.
    bool Changed() const;

private:
    QLineEdit* m_edit = nullptr;
    TLBaseConnector* m_connector = nullptr;
    TLLinkPoint* m_linkPoint = nullptr;
    int m_index = 0;
    QString m_loadedText;
};

// Orders connection edits along one side: by their link points' Left (top and bottom sides) or Top (left
// and right sides).
class TCEComparer {
public:
    explicit TCEComparer(bool byLeft) : m_byLeft(byLeft) {}
    // Negative, 0 or positive.
    int Compare(const TConnectionEdit* left, const TConnectionEdit* right) const;
    bool operator()(const TConnectionEdit* left, const TConnectionEdit* right) const {
        return Compare(left, right) < 0;
    }

private:
    bool m_byLeft;
};

class TSimulatableBaseEditorDialogForm : public TZelElementDialogForm {
    Q_OBJECT
public:
    static constexpr int PaintBoxPanelHeight = 157;
    static constexpr int PreviewMarginX = 44;
    static constexpr int PreviewMarginY = 42;

    explicit TSimulatableBaseEditorDialogForm(QWidget* owner = nullptr);
    ~TSimulatableBaseEditorDialogForm() override;

    // Inherited, then the user-data rows, the preview copy, its scale and the connection edits.
    void LoadShape(TLShape* shape) override;

    QWidget* PaintBoxPanel() const { return m_paintBoxPanel; }
    QWidget* ShapePaintBox() const { return m_shapePaintBox; }
    QWidget* UserDataSheet() const { return m_userDataSheet; }
    // Two columns, name and value; the names are not editable.
    QTableWidget* UserDataEditor() const { return m_userDataEditor; }
    TLZelHelpShape* PreviewRoot() const { return m_previewRoot.get(); }
    const std::vector<std::unique_ptr<TConnectionEdit>>& ConnectionEdits() const { return m_connectionEdits; }
    // The preview's scale (1 at most).
    double PreviewScale() const;

    // The preview's scale for a copy of the given pixel size at scale 1 in a paint box: the smaller of
    // (box width - 44) / width and (box height - 42) / height, never above 1; a copy 0 wide or high limits
    // no scale in that direction.
    static double PreviewScaleFor(QSize paintBox, int widthPixels, int heightPixels);
    // Where an edit of the given size goes beside a link point (pixels) facing direction (TLinkDirection).
    static QPoint EditPosition(int direction, QPoint linkPoint, QSize edit);
    // Moves the copy to the middle of the paint box.
    void CentrePreview();
    // Places the connection edits beside their link points, then spreads those of one side apart: boxes
    // on one side never overlap and spread outwards from the middle of the side.
    void PlaceConnectionEdits();

protected:
    // Inherited, then the user data (shown rows set, emptied rows removed, other entries kept), then the
    // changed connection texts.
    void Apply() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The element being edited (the shape of LoadShape as an element; null for another shape).
    TLZelElement* Element() const;

private:
    void buildControls();
    void loadUserData();
    void applyUserData();
    void loadPreview();
    void updatePreviewScale();
    void createConnectionEdits();
    void applyConnectionTexts();
    void paintPreview();
    void spreadSide(int direction);

    QWidget* m_paintBoxPanel = nullptr;
    QWidget* m_shapePaintBox = nullptr;
    QWidget* m_userDataSheet = nullptr;
    QTableWidget* m_userDataEditor = nullptr;
    TLOwned<TLZelHelpShape> m_previewRoot;
    std::vector<std::unique_ptr<TConnectionEdit>> m_connectionEdits;
    bool m_layoutPending = true;
};

class TSimulatableEditorDialogForm : public TSimulatableBaseEditorDialogForm {
    Q_OBJECT
public:
    explicit TSimulatableEditorDialogForm(QWidget* owner = nullptr);

    // Inherited, then the pages "Foto" (PictureID) and "Schnitt" (SectionalDrawingID): shown only for a
    // JPEG item of the open content database that decodes.
    void LoadShape(TLShape* shape) override;

    // Fills the cylinder chooser of an element placed on a cylinder by a marker: "kein" (no object), then
    // the part number of every cylinder of the element's layer (any depth, tree order) that carries the
    // element's marker or fewer than 4 markers, with the cylinder as item data (TLCylinder*, via
    // QVariant::fromValue<QObject*>); selects the last cylinder carrying the element's marker, else "kein".
    static void FillCylinderComboBox(QComboBox* combo, TLZelElement* element);
    // The cylinder the chooser's current item holds; null for "kein".
    static QObject* SelectedCylinder(const QComboBox* combo);

    QLineEdit* PartNumberEdit() const { return m_partNumberEdit; }
    QWidget* PictureSheet() const { return m_pictureSheet; }
    QWidget* SectionalDrawingSheet() const { return m_sectionalDrawingSheet; }
    TPictureLabel* PictureImage() const { return m_pictureImage; }
    TPictureLabel* SectionalDrawingImage() const { return m_sectionalDrawingImage; }
    // Whether a picture page is currently a page of the page control.
    bool IsPageShown(const QWidget* page) const;

private:
    // Shows the content item id in image, or hides page.
    void loadPicturePage(QWidget* page, TPictureLabel* image, int id);

    QLineEdit* m_partNumberEdit = nullptr;
    QWidget* m_pictureSheet = nullptr;
    QWidget* m_sectionalDrawingSheet = nullptr;
    TPictureLabel* m_pictureImage = nullptr;
    TPictureLabel* m_sectionalDrawingImage = nullptr;
};

class TMarkerReferenceEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    explicit TMarkerReferenceEditorDialogForm(QWidget* owner = nullptr);
};

// Orders shapes by part number: the I/O interface's part number (IIOElement::GetPartNumber) or, for a
// simulatable element, its PartNumber; any other shape has an empty one. Compared with the user's default
// locale, case ignored: a strict weak ordering, so lists mixing any elements sort soundly.
class TPartNumberComparer {
public:
    TPartNumberComparer();
    ~TPartNumberComparer();
    TPartNumberComparer(const TPartNumberComparer& other);
    TPartNumberComparer& operator=(const TPartNumberComparer&) = delete;

    static QString PartNumberOf(const TLShape* shape);
    // -1, 0 or 1.
    int Compare(const TLShape* left, const TLShape* right) const;
    bool operator()(const TLShape* left, const TLShape* right) const { return Compare(left, right) < 0; }
    // Sorts the list stably (equal part numbers keep their order).
    template <class T> static void Sort(QList<T*>& shapes) {
        const TPartNumberComparer comparer;
        std::stable_sort(shapes.begin(), shapes.end(),
                         [&comparer](const T* left, const T* right) { return comparer(left, right); });
    }

private:
    struct TCollator;
    std::unique_ptr<TCollator> m_collator;
};
