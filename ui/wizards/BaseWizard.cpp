/*
 * Runs a page-by-page dialog in which a subclass assembles a symbol and sees it redrawn as its
 * choices change. Showing a page sets the buttons and calls UpdatePreview, which has BuildSymbol
 * fill the preview root, centres the result and repaints. GetSymbolText builds the symbol once
 * more and writes it out as drawing text. Library parts are tested in the scratch root and
 * inserted for real with InsertPartAt. The stacked widget and m_pageVisible are parallel lists and
 * have to change together. Construction happens in two steps, because the first page may be shown
 * only when the subclass has added its pages.
 */
#include "ui/wizards/BaseWizard.h"

#include "cad/core/Errors.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/ZelElement.h"
#include "model/elements/ZelGroupedShape.h"
#include "ui/DesignWidths.h"
#include "ui/library/LibraryDataModules.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int PreviewWidth = 300;
constexpr int PageWidth = 340;

// Cut toward zero to a whole millimetre.
int32_t cutToMillimetre(int32_t value) {
    return static_cast<int32_t>(value / kMillimetre * kMillimetre);
}

// Raised to the next whole millimetre; a whole millimetre stays.
int32_t raiseToMillimetre(int32_t value) {
    int64_t whole = value / kMillimetre;
    // Division truncates toward zero, so only a positive remainder needs the extra step: 2.5 mm
    // becomes 2 and then 3, while -2.5 mm has already become -2, the next higher whole millimetre.
    if (value % kMillimetre > 0)
        ++whole;
    return static_cast<int32_t>(whole * kMillimetre);
}

// Draws every item of a part list as the part's framed preview, 80 pixels high.
class TPartItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The part's text is kept under Qt::UserRole because the display text is left empty; see
        // SetParts.
        TPartComboBox::DrawPart(painter, option.rect, option.state & QStyle::State_Selected,
                                index.data(Qt::UserRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TPartComboBox::ItemHeight};
    }
};

// The shapes that owner got after it had count children.
TLShapeList childrenFrom(TLShape* owner, int count) {
    // Works because new children are appended: with count 3 and five children now, the shapes at 3
    // and 4 are the new ones. The result is a separate list, so it stays intact while owner's
    // children change.
    TLShapeList added;
    for (int index = count; index < owner->ChildCount(); ++index)
        added.append(owner->GetChild(index));
    return added;
}

void freeShapes(const TLShapeList& shapes) {
    for (TLShape* shape : shapes)
        shape->Free();
}

int referenceOf(const TLShape* shape, const char* property) {
    // A shape without this property yields an invalid QVariant, which reads as 0.
    return shape->property(property).toInt();
}

} // namespace

const QString TBaseWizzardForm::PartListOrder = QStringLiteral("order by idtree, sortorder");

// --- TWizardPreview ---

TWizardPreview::TWizardPreview(TLZelHelpShape* root, QWidget* parent) : QWidget(parent), m_root(root) {
    setObjectName(QStringLiteral("ShapePaintBox"));
    setMinimumSize(PreviewWidth, PreviewWidth);
}

void TWizardPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The root is borrowed from the form, which fills it; painting never changes which symbol is
    // shown.
    if (m_root)
        m_root->Draw(painter, false);
}

// --- TPartComboBox ---

TPartComboBox::TPartComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TPartItemDelegate(this));
    setMinimumHeight(ItemHeight);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TPartComboBox::SetParts(const QStringList& texts, const QString& selectText) {
    // Clearing and refilling would emit index changes for a half-filled list. Since the final
    // selection is silent too, a caller that depends on it has to refresh itself.
    const QSignalBlocker blocker(this);
    clear();
    for (const QString& text : texts)
        addItem(QString(), text);
    const int wanted = texts.indexOf(selectText);
    // A text that is not found gives -1 and falls back to item 0; an empty list keeps -1, meaning
    // no choice. Of duplicate texts the first is selected.
    setCurrentIndex(wanted >= 0 ? wanted : (texts.isEmpty() ? -1 : 0));
}

QStringList TPartComboBox::Parts() const {
    QStringList texts;
    for (int index = 0; index < count(); ++index)
        texts.append(itemData(index).toString());
    return texts;
}

QString TPartComboBox::SelectedPart() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

// Shared by the popup's delegate and the closed box, so both look alike. Without the system
// library module the area is just painted white.
void TPartComboBox::DrawPart(QPainter* painter, const QRect& rect, bool selected, const QString& text) {
    if (ZelSystemLibraryDataModule)
        ZelSystemLibraryDataModule->DrawFramedPreview(painter, rect, selected, false, text);
    else
        painter->fillRect(rect, Qt::white);
}

// Replaces the normal combo box painting entirely, so no frame or arrow appears; keyboard focus is
// shown as the selected state.
void TPartComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawPart(&painter, rect(), hasFocus(), SelectedPart());
}

// --- TBaseWizzardForm ---

TBaseWizzardForm::TBaseWizzardForm(QWidget* owner)
    : TBaseDialogForm(owner), m_previewRoot(CreateOwned<TLZelHelpShape>()),
      m_scratchRoot(CreateOwned<TLZelHelpShape>()) {
    buildForm();
}

TBaseWizzardForm::~TBaseWizzardForm() = default;

void TBaseWizzardForm::buildForm() {
    auto* row = new QHBoxLayout(MainPanel());
    m_pageControl = new QStackedWidget(MainPanel());
    m_pageControl->setObjectName(QStringLiteral("WizzardPageControl"));
    row->addWidget(m_pageControl, 1);
    m_paintBox = new TWizardPreview(m_previewRoot.get(), MainPanel());
    row->addWidget(m_paintBox, 1);

    m_elementTypePage = createPage(QStringLiteral("ElementTypeTabSheet"), &m_elementTypeHeading);
    m_elementTypeBox = new QGroupBox(m_elementTypePage);
    m_elementTypeBox->setObjectName(QStringLiteral("ElementTypeRadioGroup"));
    auto* media = new QVBoxLayout(m_elementTypeBox);
    m_elementTypeGroup = new QButtonGroup(this);
    const QString mediumNames[] = {tr("&pneumatisch"), tr("&hydraulisch")};
    // The button ids are the medium codes 1 and 2, which lets GetMedium compare checkedId
    // directly; the captions are therefore indexed with medium - 1.
    for (int medium = MediumPneumatic; medium <= MediumHydraulic; ++medium) {
        auto* button = new QRadioButton(mediumNames[medium - 1], m_elementTypeBox);
        media->addWidget(button);
        m_elementTypeGroup->addButton(button, medium);
    }
    // Checked before the signal is connected, so the medium handler does not run while the form is
    // still being built.
    m_elementTypeGroup->button(MediumPneumatic)->setChecked(true);
    PageLayout(m_elementTypePage)->addWidget(m_elementTypeBox);
    // A change toggles two buttons, one off and one on; reacting only to the checked one runs the
    // handler once. Unlike a click signal, this one also fires when SetMedium changes the choice.
    connect(m_elementTypeGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            ElementTypeRadioGroupClick();
    });

    m_readyPage = createPage(QStringLiteral("ReadyTabSheet"), nullptr);
    m_readyHint = new QLabel(m_readyPage);
    m_readyHint->setObjectName(QStringLiteral("ReadyLabel"));
    PageLayout(m_readyPage)->addWidget(m_readyHint);
    SetReadyHint(tr("das Symbol"));
    // These two pages stay first and last, since AddPage inserts between them. Each page gets its
    // visibility flag at the same index.
    for (QWidget* page : {m_elementTypePage, m_readyPage}) {
        PageLayout(page)->addStretch(1);
        m_pageControl->addWidget(page);
        m_pageVisible.push_back(true);
    }

    // The cast is unchecked: the button panel's layout has to be a QHBoxLayout.
    auto* buttons = static_cast<QHBoxLayout*>(ButtonPanel()->layout());
    m_previousButton = new QPushButton(tr("&Zurück"), ButtonPanel());
    m_previousButton->setObjectName(QStringLiteral("PreviousPageButton"));
    m_nextButton = new QPushButton(tr("&Weiter"), ButtonPanel());
    m_nextButton->setObjectName(QStringLiteral("NextPageButton"));
    // Starting at 1 leaves the layout's first item in front, followed by the back button and then
    // the next button.
    int position = 1;
    for (QPushButton* button : {m_previousButton, m_nextButton}) {
        FitButton(button);
        buttons->insertWidget(position++, button);
    }
    connect(m_previousButton, &QPushButton::clicked, this, &TBaseWizzardForm::PreviousPageButtonClick);
    connect(m_nextButton, &QPushButton::clicked, this, &TBaseWizzardForm::NextPageButtonClick);
}

// The page is created without a parent; adding it to the stacked widget gives it one. With a null
// heading the layout starts empty.
QWidget* TBaseWizzardForm::createPage(const QString& objectName, QLabel** heading) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    if (heading) {
        *heading = new QLabel(page);
        (*heading)->setObjectName(objectName + QStringLiteral("Label"));
        (*heading)->setWordWrap(true);
        layout->addWidget(*heading);
    }
    return page;
}

QWidget* TBaseWizzardForm::AddPage(const QString& objectName, const QString& heading) {
    QLabel* label = nullptr;
    QWidget* page = createPage(objectName, &label);
    label->setText(heading);
    // With two pages the index is 1, and with three it is 2, so pages appear in the order they
    // were added and the ready page stays last.
    const int index = m_pageControl->count() - 1;
    m_pageControl->insertWidget(index, page);
    // Inserted at the page's own index; otherwise every later page would be judged by its
    // neighbour's flag.
    m_pageVisible.insert(m_pageVisible.begin() + index, true);
    return page;
}

QVBoxLayout* TBaseWizzardForm::PageLayout(QWidget* page) {
    // The cast is unchecked and holds for pages made by createPage, which gives each one a
    // QVBoxLayout.
    return static_cast<QVBoxLayout*>(page->layout());
}

QVBoxLayout* TBaseWizzardForm::ElementTypeLayout() const {
    return PageLayout(m_elementTypePage);
}

void TBaseWizzardForm::SetElementTypeTexts(const QString& heading, const QString& groupCaption) {
    m_elementTypeHeading->setText(heading);
    m_elementTypeBox->setTitle(groupCaption);
}

void TBaseWizzardForm::SetReadyHint(const QString& symbolName) {
    m_readyHint->setText(tr("Wenn Sie %1 in den Schaltplan einfügen wollen, ").arg(symbolName) + '\n' +
                         tr("bestätigen sie mit Ok und klicken mit der linken Maustaste") + '\n' +
                         tr("an der Einfügeposition."));
    // The new text may need more width than the old one.
    fitPageControl();
}

void TBaseWizzardForm::fitPageControl() {
    m_pageControl->setMinimumWidth(0);
    // The larger value wins: if the scaled design width is 340 and the widest page needs 400, the
    // minimum becomes 400.
    m_pageControl->setMinimumWidth(
        std::max(ScaledWidth(PageWidth, fontMetrics()), m_pageControl->minimumSizeHint().width()));
}

void TBaseWizzardForm::AfterConstruction() {
    // Measured again because the subclass constructor may have added wider pages since the base
    // was built.
    fitPageControl();
    TBaseDialogForm::AfterConstruction();
    // Showing a page reaches the virtual BuildSymbol, which would resolve to the base version if
    // this were done in the base constructor.
    ShowPage(m_pageControl->widget(0));
}

// --- Pages ---

QWidget* TBaseWizzardForm::CurrentPage() const {
    return m_pageControl->currentWidget();
}

int TBaseWizzardForm::PageCount() const {
    return m_pageControl->count();
}

bool TBaseWizzardForm::IsPageVisible(const QWidget* page) const {
    const int index = m_pageControl->indexOf(const_cast<QWidget*>(page));
    // Answers the wizard's own flag, not whether the widget is on screen; a page that is not in
    // the stack counts as not visible.
    return index >= 0 && m_pageVisible[index];
}

// Only changes what the navigation skips. A page being shown stays on screen, and the buttons are
// not updated.
void TBaseWizzardForm::SetPageVisible(QWidget* page, bool visible) {
    const int index = m_pageControl->indexOf(page);
    if (index >= 0)
        m_pageVisible[index] = visible;
}

// The visibility flag is not checked here, so a skipped page can still be shown directly. Showing
// the current page again rebuilds the preview.
void TBaseWizzardForm::ShowPage(QWidget* page) {
    if (m_pageControl->indexOf(page) < 0)
        return;
    m_pageControl->setCurrentWidget(page);
    pageChanged();
}

void TBaseWizzardForm::pageChanged() {
    const int index = m_pageControl->currentIndex();
    const bool first = index == 0;
    // First and last go by position in the stack, not by the visibility flags. With four pages, OK
    // is enabled only at index 3.
    const bool last = index == m_pageControl->count() - 1;
    OkButton()->setEnabled(last);
    m_previousButton->setEnabled(!first);
    m_nextButton->setEnabled(!last);
    UpdatePreview();
}

int TBaseWizzardForm::visiblePageFrom(int index, int step) const {
    // Steps before testing, so the starting page is never the answer. With flags true, false,
    // true, going forward from 0 skips 1 and gives 2; from 2 the index reaches 3 and the result is
    // -1.
    for (index += step; index >= 0 && index < m_pageControl->count(); index += step) {
        if (m_pageVisible[index])
            return index;
    }
    return -1;
}

void TBaseWizzardForm::NextPageButtonClick() {
    const int index = visiblePageFrom(m_pageControl->currentIndex(), 1);
    if (index >= 0)
        ShowPage(m_pageControl->widget(index));
}

void TBaseWizzardForm::PreviousPageButtonClick() {
    const int index = visiblePageFrom(m_pageControl->currentIndex(), -1);
    if (index >= 0)
        ShowPage(m_pageControl->widget(index));
}

// --- Medium ---

int TBaseWizzardForm::GetMedium() const {
    // Anything but the hydraulic id, including -1 for no checked button, counts as pneumatic.
    return m_elementTypeGroup->checkedId() == MediumHydraulic ? MediumHydraulic : MediumPneumatic;
}

// Values other than 2 choose pneumatic. Choosing the medium already set toggles nothing, so the
// handler does not run.
void TBaseWizzardForm::SetMedium(int medium) {
    m_elementTypeGroup->button(medium == MediumHydraulic ? MediumHydraulic : MediumPneumatic)
        ->setChecked(true);
}

// --- Symbol ---

TLZelElement* TBaseWizzardForm::BuildSymbol() {
    return nullptr;
}

void TBaseWizzardForm::UpdatePreview() {
    // The root is not emptied here, so an override of BuildSymbol has to call ClearPreview itself
    // or symbols pile up. The returned element is ignored; what counts is the root's first child.
    BuildSymbol();
    TLZelHelpShape* root = m_previewRoot.get();
    if (root->ChildCount() > 0) {
        TLShape* symbol = root->GetChild(0);
        // The widget's size is in pixels and the symbol's in drawing units, so the area is
        // converted first. An area 100 wide and a symbol 40 wide put its left edge at 30; a symbol
        // 140 wide starts at -20 and overhangs equally on both sides.
        const int areaWidth = root->PixelsToLengthX(m_paintBox->width());
        const int areaHeight = root->PixelsToLengthY(m_paintBox->height());
        symbol->MoveTo((areaWidth - symbol->GetWidth()) / 2, (areaHeight - symbol->GetHeight()) / 2);
    }
    m_paintBox->update();
}

QString TBaseWizzardForm::GetSymbolText() {
    TLZelElement* element = BuildSymbol();
    if (!element)
        return {};
    // Makes the text independent of where the symbol lies in the preview.
    element->MoveTo(0, 0);
    TLCadWriter writer;
    for (TLShape* child : m_previewRoot->GetChildren()) {
        // Grab handles are editing aids and must not end up in the drawing text.
        if (!child->IsGrabHandle())
            writer.WriteObject(child);
    }
    return writer.GetText();
}

void TBaseWizzardForm::FitToParts(TLShape* element) {
    bool any = false;
    TRect bounds;
    for (TLShape* child : element->GetChildren()) {
        if (child->IsGrabHandle())
            continue;
        const TRect rect = child->GetBoundsRect();
        // The first child's rectangle starts the union; starting from a rectangle at 0 would
        // wrongly include the origin for children lying away from it.
        if (!any)
            bounds = rect;
        bounds = {std::min(bounds.left, rect.left), std::min(bounds.top, rect.top),
                  std::max(bounds.right, rect.right), std::max(bounds.bottom, rect.bottom)};
        any = true;
    }
    // Without real children the element keeps its present bounds.
    if (!any)
        return;
    // Rounding outward for positive coordinates: a left edge at 2.3 mm becomes 2 mm and a right
    // edge at 7.1 mm becomes 8 mm.
    element->SetBoundsRect({cutToMillimetre(bounds.left), cutToMillimetre(bounds.top),
                            raiseToMillimetre(bounds.right), raiseToMillimetre(bounds.bottom)});
}

void TBaseWizzardForm::ClearPreview() {
    m_previewRoot->ClearChildren();
}

// --- Parts ---

QStringList TBaseWizzardForm::LoadPartList(const QString& prefix) {
    QStringList texts;
    if (ZelSystemLibraryDataModule && ZelSystemLibraryDataModule->IsConnected())
        ZelSystemLibraryDataModule->GetPartTypeContents(prefix, texts, PartListOrder);
    return texts;
}

bool TBaseWizzardForm::InspectPart(const QString& text, const std::function<bool(TLShape*)>& test) {
    TLZelHelpShape* scratch = m_scratchRoot.get();
    // Empties the scratch root on every way out, even when test throws, so the next part is again
    // child 0. For the same reason test must not keep the pointer it is given.
    struct ClearOnExit {
        TLShape* root;
        ~ClearOnExit() { root->ClearChildren(); }
    } clearOnExit{scratch};
    if (text.trimmed().isEmpty())
        return false;
    try {
        InsertShapesFromText(scratch, 0, 0, text);
    } catch (const EZelError&) {
        return false;
    }
    // Called outside the try block, so errors thrown by test reach the caller; only reading errors
    // count as an unsuitable part.
    return scratch->ChildCount() > 0 && test(scratch->GetChild(0));
}

QStringList TBaseWizzardForm::SelectParts(const QStringList& texts,
                                          const std::function<bool(TLShape*)>& test) {
    QStringList selected;
    for (const QString& text : texts) {
        if (InspectPart(text, test))
            selected.append(text);
    }
    return selected;
}

TLShape* TBaseWizzardForm::InsertPartAt(TLShape* owner, const QString& text, const QMetaObject* shapeClass,
                                        TPoint point) {
    if (!owner || text.trimmed().isEmpty())
        return nullptr;
    // Remembered before reading, as it is the only way to tell the new shapes from those owner
    // already had.
    const int count = owner->ChildCount();
    try {
        InsertShapesFromText(owner, point.x, point.y, text);
    } catch (const EZelError&) {
        return nullptr;
    }
    const TLShapeList added = childrenFrom(owner, count);
    if (added.isEmpty())
        return nullptr;
    TLShape* part = added.first();
    // Subclasses of shapeClass pass too. On a mismatch everything read from the text is freed, not
    // just the first shape.
    if (!part->metaObject()->inherits(shapeClass)) {
        freeShapes(added);
        return nullptr;
    }
    for (TLShape* shape : added)
        shape->Deselect();
    // Moves by the distance still missing: with the point at (100, 50) and the reference at (130,
    // 60) the part moves by (-30, -10). Only the first shape is moved.
    part->MoveBy(point.x - referenceOf(part, "ReferenceX"), point.y - referenceOf(part, "ReferenceY"));
    auto* group = qobject_cast<TLZelGroupedShape*>(part);
    if (!group)
        return part;
    // Iterates over a copy, because handing a child to owner changes the group's own list. A group
    // gets this far only when shapeClass is its class or a base of it.
    for (TLShape* child : TLShapeList(group->GetChildren())) {
        if (!child->IsGrabHandle())
            owner->AddChild(child);
    }
    // Freed only after its children have moved to owner; the grab handles stay behind in the
    // group. The empty answer here does not mean that nothing was inserted.
    group->Free();
    return nullptr;
}
