/*
 * Edits an element in dialogs that build on each other: a preview with a line edit at each
 * connector that shows a link point, user data, then part number and picture pages. The preview is
 * a private copy of the shape under m_previewRoot; its connection texts move into the edits, and
 * Apply writes changed ones to the real shape by connector index. Loading and resizing set the
 * scale, but the edits are placed in the next paint, once the copy is centred; m_layoutPending
 * carries that request. The edits point into the copy and must be dropped before it.
 * TPartNumberComparer orders shapes by part number.
 */
#include "ui/dialogs/ZelElementEditorDialog.h"

#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Enumerations.h"
#include "cad/routines/PictureRoutines.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Cylinders.h"
#include "model/settings/ZelSettings.h"
#include "ui/DesignWidths.h"
#include "ui/content/MainDataModule.h"

#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Every shape below root (root itself not), depth first, in child order.
void forEachDescendant(const TLShape* root, const std::function<void(TLShape*)>& visit) {
    // The child is used again after the visit, so a visitor must not delete it or change the child
    // list under the loop.
    for (TLShape* child : root->GetChildren()) {
        visit(child);
        forEachDescendant(child, visit);
    }
}

// The connectors of the subtree of root in subtree order (root itself first when it is one).
QList<TLBaseConnector*> connectorsOf(TLShape* root) {
    // The position in this list identifies a connector: createConnectionEdits counts through the
    // copy and applyConnectionTexts through the real shape, so both must use this same order.
    QList<TLBaseConnector*> connectors;
    if (auto* own = qobject_cast<TLBaseConnector*>(root))
        connectors.append(own);
    forEachDescendant(root, [&connectors](TLShape* shape) {
        if (auto* connector = qobject_cast<TLBaseConnector*>(shape))
            connectors.append(connector);
    });
    return connectors;
}

// The first link point below shape, at any depth.
TLLinkPoint* firstLinkPoint(const TLShape* shape) {
    TLLinkPoint* found = nullptr;
    // The walk cannot be stopped early, so the test on found keeps later link points from
    // replacing the first.
    forEachDescendant(shape, [&found](TLShape* child) {
        if (!found)
            found = qobject_cast<TLLinkPoint*>(child);
    });
    return found;
}

// Horizontal sides order and spread their edits by Left, vertical ones by Top.
bool isHorizontalSide(int direction) {
    return direction == Cad::ldTop || direction == Cad::ldBottom;
}

} // namespace

// --- TZelElementDialogForm ---

TZelElementDialogForm::TZelElementDialogForm(QWidget* owner) : TPropertyEditorDialogForm(owner) {
    // The derived constructors run later and replace this name with their own.
    setObjectName(QStringLiteral("ZelElementDialogForm"));
    m_identificationEdit = new QLineEdit(PropertiesTabSheet());
    m_identificationEdit->setObjectName(QStringLiteral("IdentificationEdit"));
    AddPropertyRow(tr("Bezeichnung"), m_identificationEdit);
}

// --- TConnectionEdit ---

TConnectionEdit::TConnectionEdit(QWidget* panel, TLBaseConnector* connector, TLLinkPoint* linkPoint,
                                 int index, const QString& text)
    : m_edit(new QLineEdit(panel)), m_connector(connector), m_linkPoint(linkPoint), m_index(index),
      m_loadedText(text) {
    m_edit->setText(text);
    // The size is fixed here because EditPosition and spreadSide calculate with it before any
    // layout could set it; the edit belongs to no layout.
    m_edit->resize(EditWidth, m_edit->sizeHint().height());
    // The paint box is a sibling in the same panel and would otherwise be able to cover the edit.
    m_edit->raise();
}

TConnectionEdit::~TConnectionEdit() {
    // Deleting a child widget also takes it out of its parent, so the panel does not delete it
    // again. This object has to go before the panel, which would otherwise delete the edit first.
    delete m_edit;
}

bool TConnectionEdit::Changed() const {
    // Compares with the text at loading, so a text that was changed and typed back counts as
    // unchanged.
    return m_edit->text() != m_loadedText;
}

// Compares the link points, not the edits, whose positions spreadSide shifts. Testing with < and >
// instead of subtracting cannot overflow.
int TCEComparer::Compare(const TConnectionEdit* left, const TConnectionEdit* right) const {
    const TLLinkPoint* a = left->LinkPoint();
    const TLLinkPoint* b = right->LinkPoint();
    const int first = m_byLeft ? a->GetLeft() : a->GetTop();
    const int second = m_byLeft ? b->GetLeft() : b->GetTop();
    return first < second ? -1 : (first > second ? 1 : 0);
}

// --- TSimulatableBaseEditorDialogForm ---

TSimulatableBaseEditorDialogForm::TSimulatableBaseEditorDialogForm(QWidget* owner)
    : TZelElementDialogForm(owner), m_previewRoot(CreateOwned<TLZelHelpShape>()) {
    setObjectName(QStringLiteral("SimulatableBaseEditorDialogForm"));
    setWindowTitle(tr("Eigenschaftseditor ZEL-Grundelement"));
    buildControls();
}

TSimulatableBaseEditorDialogForm::~TSimulatableBaseEditorDialogForm() {
    // The edits go first, as they hold pointers to connectors and link points of the copy. Both
    // are released here, before the base destructor deletes the panel that the edits lie on.
    m_connectionEdits.clear();
    m_previewRoot.reset();
}

void TSimulatableBaseEditorDialogForm::buildControls() {
    m_paintBoxPanel = new QWidget(PropertiesTabSheet());
    m_paintBoxPanel->setObjectName(QStringLiteral("PaintBoxPanel"));
    m_paintBoxPanel->setFixedHeight(PaintBoxPanelHeight);
    m_paintBoxPanel->setAutoFillBackground(true);
    QPalette white = m_paintBoxPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_paintBoxPanel->setPalette(white);
    auto* panelLayout = new QVBoxLayout(m_paintBoxPanel);
    // Without margins the paint box and the panel share one origin. PlaceConnectionEdits relies on
    // this: it works out positions in the paint box but moves edits that are children of the
    // panel.
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_shapePaintBox = new QWidget(m_paintBoxPanel);
    m_shapePaintBox->setObjectName(QStringLiteral("ShapePaintBox"));
    m_shapePaintBox->setAutoFillBackground(true);
    m_shapePaintBox->setPalette(white);
    // The paint box is a plain QWidget, so its drawing is done in eventFilter instead of in a
    // subclass.
    m_shapePaintBox->installEventFilter(this);
    m_paintBoxPanel->installEventFilter(this);
    panelLayout->addWidget(m_shapePaintBox);
    PropertiesLayout()->addWidget(m_paintBoxPanel);

    m_userDataSheet = new QWidget(NxPageControl1());
    m_userDataSheet->setObjectName(QStringLiteral("UserDataTabSheet"));
    auto* userLayout = new QVBoxLayout(m_userDataSheet);
    m_userDataEditor = new QTableWidget(0, 2, m_userDataSheet);
    m_userDataEditor->setObjectName(QStringLiteral("UserDataEditor"));
    m_userDataEditor->setHorizontalHeaderLabels({tr("Name"), tr("Wert")});
    m_userDataEditor->verticalHeader()->hide();
    m_userDataEditor->setColumnWidth(0, FittedColumnWidth(m_userDataEditor->horizontalHeader(), 0, 111));
    m_userDataEditor->setColumnWidth(1, FittedColumnWidth(m_userDataEditor->horizontalHeader(), 1, 199));
    m_userDataEditor->horizontalHeader()->setStretchLastSection(true);
    userLayout->addWidget(m_userDataEditor);
    InsertPage(m_userDataSheet, tr("Nutzerdaten"), 1);
}

TLZelElement* TSimulatableBaseEditorDialogForm::Element() const {
    return qobject_cast<TLZelElement*>(Shape());
}

// The base class runs first because both loaders read Shape() and not the parameter.
void TSimulatableBaseEditorDialogForm::LoadShape(TLShape* shape) {
    TZelElementDialogForm::LoadShape(shape);
    loadUserData();
    loadPreview();
}

// The rows come from the part-list fields of the settings, not from the element. A value stored
// under another name gets no row, and applyUserData leaves it untouched. Without settings the
// table stays empty.
void TSimulatableBaseEditorDialogForm::loadUserData() {
    m_userDataEditor->setRowCount(0);
    TZelSettingsFile* settings = ZelSettings();
    if (!settings)
        return;
    const TLUserData* userData = Shape()->GetUserData();
    for (const TPartListUserField& field : settings->GetUserFieldsPartList()) {
        const int row = m_userDataEditor->rowCount();
        m_userDataEditor->insertRow(row);
        auto* name = new QTableWidgetItem(field.name);
        // The name is read-only because applyUserData uses it as the key of the value.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_userDataEditor->setItem(row, 0, name);
        m_userDataEditor->setItem(
            row, 1, new QTableWidgetItem(userData ? userData->GetValue(field.name) : QString()));
    }
}

void TSimulatableBaseEditorDialogForm::loadPreview() {
    // The old edits point into the old copy, so they are dropped before its shapes are cleared.
    m_connectionEdits.clear();
    m_previewRoot->ClearChildren();
    m_previewRoot->SetScale(1.0);
    // Copying through the text form gives the preview shapes of its own, which it can move and
    // strip of their texts without touching the document.
    InsertShapesFromText(m_previewRoot.get(), 0, 0, Shape()->SaveToString());
    updatePreviewScale();
    createConnectionEdits();
    // The link points reach their final place only when paintPreview centres the copy, so placing
    // the edits waits for that.
    m_layoutPending = true;
}

double TSimulatableBaseEditorDialogForm::PreviewScaleFor(QSize paintBox, int widthPixels, int heightPixels) {
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    // The smaller ratio wins so that the part fits both ways: with 300 x 200 pixels left after the
    // margins, a part of 600 x 250 gives 0.5 and 0.8, hence 0.5. An extent of 0 sets no limit, and
    // if both are 0 the infinite result is cut to 1 below.
    const double sx = widthPixels > 0 ? double(paintBox.width() - PreviewMarginX) / widthPixels : unlimited;
    const double sy =
        heightPixels > 0 ? double(paintBox.height() - PreviewMarginY) / heightPixels : unlimited;
    const double scale = std::min(sx, sy);
    // A part is never enlarged; a paint box smaller than its margins still shows a trace of it.
    if (scale > 1)
        return 1;
    return scale > 0 ? scale : 0.01;
}

void TSimulatableBaseEditorDialogForm::updatePreviewScale() {
    if (m_previewRoot->ChildCount() == 0)
        return;
    const TLShape* copy = m_previewRoot->GetChild(0);
    // The copy's extent in pixels at scale 1.
    m_previewRoot->SetScale(1.0);
    // The measurement depends on the scale in force, hence the reset above. With 300 pixels
    // available, a part 600 wide already shown at 0.5 would measure 300 and wrongly be judged to
    // fit at 1.
    const int width = m_previewRoot->LengthToPixelsX(copy->GetWidth());
    const int height = m_previewRoot->LengthToPixelsX(copy->GetHeight());
    m_previewRoot->SetScale(PreviewScaleFor(m_shapePaintBox->size(), width, height));
}

double TSimulatableBaseEditorDialogForm::PreviewScale() const {
    return m_previewRoot->GetScale();
}

void TSimulatableBaseEditorDialogForm::createConnectionEdits() {
    if (m_previewRoot->ChildCount() == 0)
        return;
    const QList<TLBaseConnector*> connectors = connectorsOf(m_previewRoot->GetChild(0));
    // The index counts skipped connectors too, so that it matches the list of the real shape: if
    // the second of three has no visible link point, the edits carry 0 and 2.
    for (int index = 0; index < connectors.size(); ++index) {
        TLBaseConnector* connector = connectors.at(index);
        TLLinkPoint* linkPoint = firstLinkPoint(connector);
        if (!linkPoint || !linkPoint->GetVisible())
            continue;
        // The text is read into the edit before the next step empties it in the copy; emptied, it
        // is not drawn a second time beneath the edit.
        m_connectionEdits.push_back(std::make_unique<TConnectionEdit>(m_paintBoxPanel, connector, linkPoint,
                                                                      index, connector->GetConnectionText()));
        connector->SetConnectionText(QString());
    }
}

bool TSimulatableBaseEditorDialogForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_shapePaintBox && event->type() == QEvent::Paint) {
        paintPreview();
        // Answering true ends the paint event here, so the widget's own handler does not run after
        // the preview is drawn.
        return true;
    }
    if ((watched == m_paintBoxPanel || watched == m_shapePaintBox) && event->type() == QEvent::Resize) {
        // Resizing only requests a new placement and updates the scale; the event then goes on to
        // the base class as usual.
        m_layoutPending = true;
        updatePreviewScale();
    }
    return TZelElementDialogForm::eventFilter(watched, event);
}

void TSimulatableBaseEditorDialogForm::CentrePreview() {
    if (!m_previewRoot || m_previewRoot->ChildCount() == 0)
        return;
    TLShape* copy = m_previewRoot->GetChild(0);
    // The box is converted to lengths at the current scale, so the scale must be set before. A box
    // 400 units wide and a copy of 300 put the copy at 50. The move takes the link points along,
    // which PlaceConnectionEdits reads afterwards.
    const int boxWidth = m_previewRoot->PixelsToLengthX(m_shapePaintBox->width());
    const int boxHeight = m_previewRoot->PixelsToLengthY(m_shapePaintBox->height());
    copy->MoveTo((boxWidth - copy->GetWidth()) / 2, (boxHeight - copy->GetHeight()) / 2);
}

void TSimulatableBaseEditorDialogForm::paintPreview() {
    if (!m_previewRoot)
        return;
    // Painting on a widget is allowed only while its paint event is being handled; eventFilter
    // calls this method from within that event.
    QPainter painter(m_shapePaintBox);
    painter.fillRect(m_shapePaintBox->rect(), Qt::white);
    CentrePreview();
    m_previewRoot->Draw(painter, false);
    // Placed once per load or resize, after the centring. Moving widgets in every paint would
    // cause further paints.
    if (m_layoutPending) {
        PlaceConnectionEdits();
        m_layoutPending = false;
    }
}

// Answers the top left corner at which the edit touches the link point from outside, centred on
// it. For a link point at (100, 50) and an edit of 40 x 20 this is (60, 40) on the left, (80, 30)
// on top, (100, 40) on the right and (80, 50) at the bottom.
QPoint TSimulatableBaseEditorDialogForm::EditPosition(int direction, QPoint linkPoint, QSize edit) {
    const int x = linkPoint.x();
    const int y = linkPoint.y();
    switch (direction) {
    case Cad::ldLeft:
        return {x - edit.width(), y - edit.height() / 2};
    case Cad::ldTop:
        return {x - edit.width() / 2, y - edit.height()};
    case Cad::ldRight:
        return {x, y - edit.height() / 2};
    case Cad::ldBottom:
        return {x - edit.width() / 2, y};
    default:
        return {0, 0};
    }
}

void TSimulatableBaseEditorDialogForm::PlaceConnectionEdits() {
    for (const auto& connectionEdit : m_connectionEdits) {
        const TLLinkPoint* point = connectionEdit->LinkPoint();
        const QPoint pixels(m_previewRoot->LengthToPixelsX(point->GetLeft()),
                            m_previewRoot->LengthToPixelsX(point->GetTop()));
        QLineEdit* edit = connectionEdit->Edit();
        edit->move(EditPosition(point->GetLinkDirection(), pixels, edit->size()));
    }
    // Spreading compares the pixel positions of neighbours, so it starts only after every edit has
    // its first place.
    for (int direction : {Cad::ldLeft, Cad::ldTop, Cad::ldRight, Cad::ldBottom})
        spreadSide(direction);
}

// Pushes overlapping edits of one side apart, outwards from the one nearest the mean, which stays
// in place. Three edits 40 wide at link points 100, 110 and 120 start at 80, 90 and 100; the
// middle one keeps 90, the right one moves to 130 and the left one to 50.
void TSimulatableBaseEditorDialogForm::spreadSide(int direction) {
    QList<TConnectionEdit*> edits;
    for (const auto& connectionEdit : m_connectionEdits)
        if (connectionEdit->LinkPoint()->GetLinkDirection() == direction)
            edits.append(connectionEdit.get());
    if (edits.isEmpty())
        return;
    const bool horizontal = isHorizontalSide(direction);
    // The stable sort keeps edits with equal positions in connector order.
    std::stable_sort(edits.begin(), edits.end(), TCEComparer(horizontal));
    const auto along = [horizontal](const TConnectionEdit* edit) {
        return horizontal ? edit->LinkPoint()->GetLeft() : edit->LinkPoint()->GetTop();
    };
    // Summed in 64 bits so that adding many int coordinates cannot overflow. The division below is
    // valid because an empty side has already returned.
    int64_t sum = 0;
    for (const TConnectionEdit* edit : edits)
        sum += along(edit);
    const int64_t mean = sum / edits.size();
    qsizetype middle = 0;
    // The strict comparison keeps the earlier edit on a tie: with link points at 100 and 200 the
    // mean is 150 and the first one stays fixed.
    for (qsizetype i = 1; i < edits.size(); ++i)
        if (std::llabs(along(edits.at(i)) - mean) < std::llabs(along(edits.at(middle)) - mean))
            middle = i;
    const auto start = [horizontal](const QLineEdit* edit) { return horizontal ? edit->x() : edit->y(); };
    const auto extent = [horizontal](const QLineEdit* edit) {
        return horizontal ? edit->width() : edit->height();
    };
    const auto moveTo = [horizontal](QLineEdit* edit, int position) {
        edit->move(horizontal ? QPoint(position, edit->y()) : QPoint(edit->x(), position));
    };
    // Each edit is compared with its neighbour's position after that one was moved, so a push
    // carries on to the end. Edits with enough room keep their place.
    for (qsizetype i = middle + 1; i < edits.size(); ++i) {
        const QLineEdit* previous = edits.at(i - 1)->Edit();
        QLineEdit* edit = edits.at(i)->Edit();
        if (start(edit) < start(previous) + extent(previous))
            moveTo(edit, start(previous) + extent(previous));
    }
    // The same towards the start, going backwards, so that the neighbour nearer the middle is
    // already settled.
    for (qsizetype i = middle - 1; i >= 0; --i) {
        const QLineEdit* following = edits.at(i + 1)->Edit();
        QLineEdit* edit = edits.at(i)->Edit();
        if (start(edit) + extent(edit) > start(following))
            moveTo(edit, start(following) - extent(edit));
    }
}

void TSimulatableBaseEditorDialogForm::Apply() {
    TZelElementDialogForm::Apply();
    // Both steps below use the shape without testing it themselves.
    if (!Shape())
        return;
    applyUserData();
    applyConnectionTexts();
}

void TSimulatableBaseEditorDialogForm::applyUserData() {
    TLUserData* userData = Shape()->GetUserData();
    if (!userData)
        return;
    for (int row = 0; row < m_userDataEditor->rowCount(); ++row) {
        const QTableWidgetItem* name = m_userDataEditor->item(row, 0);
        const QTableWidgetItem* value = m_userDataEditor->item(row, 1);
        if (!name)
            continue;
        // A missing cell counts as empty. An empty value removes the entry instead of storing an
        // empty text, and a value that did not change is not set again.
        const QString text = value ? value->text() : QString();
        if (text.isEmpty())
            userData->Remove(name->text());
        else if (text != userData->GetValue(name->text()))
            userData->SetValue(name->text(), text);
    }
}

void TSimulatableBaseEditorDialogForm::applyConnectionTexts() {
    const QList<TLBaseConnector*> connectors = connectorsOf(Shape());
    for (const auto& connectionEdit : m_connectionEdits) {
        // The bounds test covers a real shape with fewer connectors than the copy had. Unchanged
        // edits are passed over, so their connectors are not written to.
        if (connectionEdit->Index() < connectors.size() && connectionEdit->Changed())
            connectors.at(connectionEdit->Index())->SetConnectionText(connectionEdit->Edit()->text());
    }
}

// --- TSimulatableEditorDialogForm ---

TSimulatableEditorDialogForm::TSimulatableEditorDialogForm(QWidget* owner)
    : TSimulatableBaseEditorDialogForm(owner) {
    setObjectName(QStringLiteral("SimulatableEditorDialogForm"));
    setWindowTitle(tr("Eigenschaftseditor ZEL-Element"));
    resize(ScaledWidth(502, fontMetrics()), 558 + ButtonPanelHeight);
    m_partNumberEdit = new QLineEdit(PropertiesTabSheet());
    m_partNumberEdit->setObjectName(QStringLiteral("PartNumberEdit"));
    AddPropertyRow(tr("Bauteilnummer"), m_partNumberEdit);

    // The image label is handed back through the reference, since loadPicturePage needs it later
    // along with the page.
    const auto makePicturePage = [this](const QString& pageName, const QString& imageName,
                                        TPictureLabel*& image) {
        auto* page = new QWidget(NxPageControl1());
        page->setObjectName(pageName);
        auto* layout = new QVBoxLayout(page);
        image = new TPictureLabel(page);
        image->setObjectName(imageName);
        layout->addWidget(image);
        return page;
    };
    m_pictureSheet =
        makePicturePage(QStringLiteral("PictureTabSheet"), QStringLiteral("PictureImage"), m_pictureImage);
    InsertPage(m_pictureSheet, tr("Foto"));
    m_sectionalDrawingSheet =
        makePicturePage(QStringLiteral("SectionalDrawingTabSheet"), QStringLiteral("SectionalDrawingImage"),
                        m_sectionalDrawingImage);
    InsertPage(m_sectionalDrawingSheet, tr("Schnitt"));
}

void TSimulatableEditorDialogForm::LoadShape(TLShape* shape) {
    TSimulatableBaseEditorDialogForm::LoadShape(shape);
    const auto* element = qobject_cast<TLSimulatableElement*>(shape);
    // A shape of another class gets the ID -1, which hides the picture page.
    loadPicturePage(m_pictureSheet, m_pictureImage, element ? element->GetPictureID() : -1);
    loadPicturePage(m_sectionalDrawingSheet, m_sectionalDrawingImage,
                    element ? element->GetSectionalDrawingID() : -1);
}

void TSimulatableEditorDialogForm::loadPicturePage(QWidget* page, TPictureLabel* image, int id) {
    QImage picture;
    // The picture stays null, and the page hidden, unless there is an ID, a connected data module,
    // an entry of type JPEG and data that decode.
    if (id >= 0 && MainDataModule && MainDataModule->IsConnected()) {
        QByteArray bytes;
        int type = 0;
        QString itemName;
        // Data that do not decode hide the page like a missing item.
        try {
            if (MainDataModule->LoadContent(id, bytes, type, itemName) && type == TMainDataModule::ctJpeg)
                picture = DecodePictureBytes(bytes, QByteArrayLiteral("JPEG"));
        } catch (const EPictureError&) {
            picture = QImage();
        }
    }
    // Set even without a picture, so that the one of a shape loaded before does not remain in the
    // label.
    image->SetPicture(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    // Hiding only the tab keeps the page in the tab widget, so a later load can show it again.
    NxPageControl1()->setTabVisible(NxPageControl1()->indexOf(page), !picture.isNull());
}

bool TSimulatableEditorDialogForm::IsPageShown(const QWidget* page) const {
    // indexOf takes a non-const pointer but does not change the page. A page that is not in the
    // tab widget gives -1 and counts as not shown.
    const int index = NxPageControl1()->indexOf(const_cast<QWidget*>(page));
    return index >= 0 && NxPageControl1()->isTabVisible(index);
}

void TSimulatableEditorDialogForm::FillCylinderComboBox(QComboBox* combo, TLZelElement* element) {
    combo->clear();
    // The first entry carries a null pointer, so SelectedCylinder answers null for "kein" just as
    // for an empty combo box.
    combo->addItem(tr("kein"), QVariant::fromValue<QObject*>(nullptr));
    int selected = 0;
    TLShape* layer = element ? element->GetLayer() : nullptr;
    if (layer) {
        forEachDescendant(layer, [&](TLShape* shape) {
            auto* cylinder = qobject_cast<TLCylinder*>(shape);
            if (!cylinder)
                return;
            // A cylinder with four or more markers is left out, except when one of them belongs to
            // this element; otherwise the current assignment would be missing from the list. If
            // several cylinders carry the element, the last one found is selected.
            const bool carries = cylinder->HasMarkerFor(element);
            if (!carries && cylinder->GetMarkerCount() >= 4)
                return;
            // The entry holds a bare pointer, so the list is usable only as long as these
            // cylinders exist.
            combo->addItem(cylinder->GetPartNumber(), QVariant::fromValue<QObject*>(cylinder));
            if (carries)
                selected = combo->count() - 1;
        });
    }
    combo->setCurrentIndex(selected);
}

QObject* TSimulatableEditorDialogForm::SelectedCylinder(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? nullptr : combo->currentData().value<QObject*>();
}

TMarkerReferenceEditorDialogForm::TMarkerReferenceEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setObjectName(QStringLiteral("MarkerReferenceEditorDialogForm"));
}

// --- TPartNumberComparer ---

struct TPartNumberComparer::TCollator {
    QCollator collator;
};

TPartNumberComparer::TPartNumberComparer() : m_collator(std::make_unique<TCollator>()) {
    // "k1" and "K1" compare as equal. Numeric mode stays off, so digits are compared one by one
    // and "K10" comes before "K2".
    m_collator->collator.setCaseSensitivity(Qt::CaseInsensitive);
}

// Defined here, where TCollator is complete, because unique_ptr needs the full type to delete it.
TPartNumberComparer::~TPartNumberComparer() = default;

// A unique_ptr cannot be copied, so the copy gets a collator of its own with the same settings.
// Standard algorithms take comparers by value and need this.
TPartNumberComparer::TPartNumberComparer(const TPartNumberComparer& other)
    : m_collator(std::make_unique<TCollator>(*other.m_collator)) {}

QString TPartNumberComparer::PartNumberOf(const TLShape* shape) {
    // The interface is asked first, so it decides for a shape that is both. A null pointer or a
    // shape of another kind yields an empty text, and all of these compare as equal.
    if (const auto* io = dynamic_cast<const IIOElement*>(shape))
        return io->GetPartNumber();
    if (const auto* element = qobject_cast<const TLSimulatableElement*>(shape))
        return element->GetPartNumber();
    return {};
}

int TPartNumberComparer::Compare(const TLShape* left, const TLShape* right) const {
    const int result = m_collator->collator.compare(PartNumberOf(left), PartNumberOf(right));
    // The collator promises only the sign of its result, which is reduced here to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
