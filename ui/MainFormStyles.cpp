// The main window's style controls and zoom box: they apply a style to the selection and give new shapes
// their style.

#include "cad/routines/Enumerations.h"
#include "cad/widgets/ExceptionGuard.h"
#include "cad/widgets/LengthComboBox.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/settings/ZelSettings.h"
#include "ui/ColorButton.h"
#include "ui/MainForm.h"
#include "ui/PenWidthPresets.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

const QString cadCategory = QStringLiteral("CAD");
// Popup items and their button both carry the chosen value under this property. fillStylePopup
// writes it, StylePopupClick copies it from item to button, and applyStyleValue and the value
// getters read it from the button; the caption is for display only.
const char* const valueProperty = "styleValue";
const QList<int> penWidths(PenWidthPresets.begin(), PenWidthPresets.end());

// Enter in the zoom box or leaving it sets the zoom; Enter goes no further.
class ZoomBoxFilter : public QObject {
public:
    ZoomBoxFilter(QObject* parent, std::function<void()> apply)
        : QObject(parent), m_apply(std::move(apply)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Returning true keeps the key from the combo box, which could otherwise act on
                // Enter as well. Losing the focus is passed on below, because the box needs that
                // event for its own state.
                GuardEvent(m_apply);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            GuardEvent(m_apply);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_apply;
};

QComboBox* makeComboBox(QWidget* parent, const QString& name, const QString& hint, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setEditable(editable);
    // Typed text is used but never added to the list, so a free entry such as an unusual zoom
    // leaves the choices unchanged.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The installed scalable families and the names that the program's font substitution maps (so a stored
// "Tahoma" is found and kept).
QStringList fontNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isScalable(family))
            names.append(family);
    }
    // Substituted names come second and are compared without case, so a name that is both
    // installed and mapped appears once, in its installed spelling.
    for (const QString& name : QFont::substitutions()) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

// The actions look up their button or box only when triggered, so they can be created before the
// controls. They must exist first, because createStyleControls reads their tool tips and connects
// to them.
void TZelMainForm::createStyleActions() {
    createAction(QStringLiteral("TextColorAction"), tr("Schriftfarbe"), cadCategory, [this] {
        applyColorAction(QStringLiteral("TextColorButton"), &TLDraft::SetSelectionTextColor);
    });
    createAction(QStringLiteral("PenColorAction"), tr("Linienfarbe"), cadCategory, [this] {
        applyColorAction(QStringLiteral("PenColorButton"), &TLDraft::SetSelectionPenColor);
    });
    createAction(QStringLiteral("BrushColorAction"), tr("Füllfarbe"), cadCategory, [this] {
        applyColorAction(QStringLiteral("BrushColorButton"), &TLDraft::SetSelectionBrushColor);
    });
    createAction(QStringLiteral("ArrowStyleAction"), tr("kein"), cadCategory,
                 [this] { applyStyleValue(QStringLiteral("ArrowStyleButton")); });
    createAction(QStringLiteral("PenStyleAction"), tr("durchgezogen"), cadCategory,
                 [this] { applyStyleValue(QStringLiteral("PenStyleButton")); });
    createAction(QStringLiteral("PenWidthAction"), tr("0,20 mm"), cadCategory,
                 [this] { applyStyleValue(QStringLiteral("PenWidthButton")); });
    createAction(QStringLiteral("FontNameAction"), tr("Schriftart setzen"), cadCategory, [this] {
        if (TLZelDraft* draft = ActiveDraft())
            draft->SetSelectionFontName(m_fontBox->currentText());
    });
    createAction(QStringLiteral("TextSizeAction"), tr("Schriftgröße setzen"), cadCategory, [this] {
        // The height is taken from the displayed text, not from a list index, so a typed size
        // works like a chosen one.
        if (TLZelDraft* draft = ActiveDraft())
            draft->SetSelectionTextHeight(DisplayStrToLength(m_textSizeBox->currentText()));
    });
}

void TZelMainForm::createStyleControls() {
    const TColorButton::TEntries none = {{tr("keine Farbe"), clNone}};
    const QString other = tr("Weitere Farben..");
    const struct {
        const char* name;
        TColor start;
        const char* action;
    } colorButtons[] = {{"TextColorButton", clDefault, "TextColorAction"},
                        {"PenColorButton", clDefault, "PenColorAction"},
                        {"BrushColorButton", clNone, "BrushColorAction"}};
    for (const auto& colorButton : colorButtons) {
        auto* button = new TColorButton(colorButton.start, none, other, this);
        button->setObjectName(QLatin1String(colorButton.name));
        // The callback below outlives this loop and its local table, so it captures its own copy
        // of the action name.
        const QString actionName = QLatin1String(colorButton.action);
        button->setToolTip(Action(actionName)->toolTip());
        // The new colour is not passed along: the action reads it back from the button through
        // applyColorAction.
        button->OnColorChange = [this, actionName](TColorButton*) { Action(actionName)->trigger(); };
    }
    buildStylePopupButton(QStringLiteral("ArrowStyleButton"), QStringLiteral("ArrowStyleAction"));
    buildStylePopupButton(QStringLiteral("PenStyleButton"), QStringLiteral("PenStyleAction"));
    buildStylePopupButton(QStringLiteral("PenWidthButton"), QStringLiteral("PenWidthAction"));
    m_fontBox = makeComboBox(this, QStringLiteral("FontNameComboBox"), tr("Schriftart"), true);
    m_fontBox->addItems(fontNames());
    // Qt emits activated only for a choice by the user, so setting the font name in
    // ApplyStyleSettings leaves the selection alone.
    connect(m_fontBox, &QComboBox::activated, this,
            [this] { Action(QStringLiteral("FontNameAction"))->trigger(); });
    m_textSizeBox = makeComboBox(this, QStringLiteral("TextSizeComboBox"), tr("Textgröße"), true);
    // Unlike activated, this signal also fires for each typed character and for changes made by
    // code. ApplyStyleSettings therefore has to block it while it refills the box.
    connect(m_textSizeBox, &QComboBox::currentTextChanged, this,
            [this] { Action(QStringLiteral("TextSizeAction"))->trigger(); });
    m_zoomBox = makeComboBox(this, QStringLiteral("ZoomComboBox"), tr("Vergrößerung/Verkleinerung"), true);
    connect(m_zoomBox, &QComboBox::activated, this, [this] { GuardEvent([this] { ZoomComboBoxClick(); }); });
    // The signal above covers a choice from the list; the filter covers typed text, applied on
    // Enter or when the focus leaves. The box owns the filter, so both go together.
    m_zoomBox->installEventFilter(new ZoomBoxFilter(m_zoomBox, [this] { ZoomComboBoxClick(); }));
}

// Clicking the button itself triggers the action with the value already stored, while the arrow
// beside it opens the menu. The menu must be a child of the button, because StylePopupClick finds
// the button through that parent.
QToolButton* TZelMainForm::buildStylePopupButton(const QString& name, const QString& actionName) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(new QMenu(button));
    connect(button, &QToolButton::clicked, Action(actionName), &QAction::trigger);
    return button;
}

// The lookup goes by object name, so the names set in createStyleControls must match those used
// here. Before the controls exist the result is null, and the colour getters below may not be
// called yet.
TColorButton* TZelMainForm::ColorButton(const QString& name) const {
    return findChild<TColorButton*>(name);
}

QToolButton* TZelMainForm::StyleButton(const QString& name) const {
    return findChild<QToolButton*>(name);
}

TColor TZelMainForm::TextColor() const {
    return ColorButton(QStringLiteral("TextColorButton"))->GetColor();
}

TColor TZelMainForm::PenColor() const {
    return ColorButton(QStringLiteral("PenColorButton"))->GetColor();
}

TColor TZelMainForm::BrushColor() const {
    return ColorButton(QStringLiteral("BrushColorButton"))->GetColor();
}

// Until fillStylePopup has run the property is unset and reads as 0; the same holds for the two
// getters below.
int TZelMainForm::ArrowStyleValue() const {
    return StyleButton(QStringLiteral("ArrowStyleButton"))->property(valueProperty).toInt();
}

int TZelMainForm::PenStyleValue() const {
    return StyleButton(QStringLiteral("PenStyleButton"))->property(valueProperty).toInt();
}

int TZelMainForm::PenWidthValue() const {
    return StyleButton(QStringLiteral("PenWidthButton"))->property(valueProperty).toInt();
}

// Refills the zoom box, the size box and the three popups. Arrow and pen style go back to their
// first entry, while text size, pen width and font name come from the settings. Without settings,
// the first length preset and the first pen width serve, and the font box stays as it is.
void TZelMainForm::ApplyStyleSettings() {
    FillZoomComboBox();
    TZelSettingsFile* settings = ZelSettings();
    // Clearing and refilling the box would otherwise trigger TextSizeAction and change the text
    // height of the selected shapes.
    const QSignalBlocker blocker(m_textSizeBox);
    m_textSizeBox->clear();
    FillLengthComboBox(m_textSizeBox, settings ? settings->GetTextSize() : LengthPresets[0], true);
    QStringList arrows;
    QStringList pens;
    // The caption at position i is paired with the value at position i of the lists {0, 1, 2, 3}
    // below, and applyStyleValue casts that value back to the enumeration. A new enumerator
    // therefore needs a matching entry there.
    for (int i = Cad::asNone; i <= Cad::asBoth; ++i)
        arrows.append(ArrowStyleToDisplayStr(static_cast<Cad::TArrowStyle>(i)));
    for (int i = Cad::psSolid; i <= Cad::psDashDot; ++i)
        pens.append(PenStyleToDisplayStr(static_cast<Cad::TPenStyle>(i)));
    fillStylePopup(StyleButton(QStringLiteral("ArrowStyleButton")), arrows, {0, 1, 2, 3}, 0);
    fillStylePopup(StyleButton(QStringLiteral("PenStyleButton")), pens, {0, 1, 2, 3}, 0);
    QStringList widths;
    for (int width : penWidths)
        widths.append(LengthToDisplayStr(width, true));
    // A stored width that is not among the presets gives -1, as do missing settings, and std::max
    // turns that into 0, the first preset. The third preset gives 2 and is kept.
    const int chosen = settings ? static_cast<int>(penWidths.indexOf(settings->GetPenWidth())) : -1;
    fillStylePopup(StyleButton(QStringLiteral("PenWidthButton")), widths, penWidths, std::max(chosen, 0));
    if (settings)
        m_fontBox->setCurrentText(settings->GetFontName());
}

// The values list must be at least as long as the captions, since both are read by the same index.
// The button is set directly and not clicked, so filling a popup does not restyle the selection.
void TZelMainForm::fillStylePopup(QToolButton* button, const QStringList& captions, const QList<int>& values,
                                  int chosen) {
    QMenu* menu = button->menu();
    // The menu owns its items, so clearing deletes them together with their connections, and a
    // repeated call leaves no old handlers behind.
    menu->clear();
    for (int i = 0; i < captions.size(); ++i) {
        QAction* item = menu->addAction(captions.at(i));
        item->setProperty(valueProperty, values.at(i));
        connect(item, &QAction::triggered, this,
                [this, item] { GuardEvent([this, item] { StylePopupClick(item); }); });
    }
    button->setText(captions.value(chosen));
    button->setProperty(valueProperty, values.value(chosen));
}

void TZelMainForm::StylePopupClick(QAction* item) {
    // The item's parent is the menu and the menu's parent is the button, as buildStylePopupButton
    // arranged it.
    auto* button = qobject_cast<QToolButton*>(item->parent()->parent());
    if (!button)
        return;
    button->setText(item->text());
    button->setProperty(valueProperty, item->property(valueProperty));
    // The click has to come last, because it triggers the action, which reads the property at
    // once. Choosing the pen style item with value 2 stores 2 on the button, then runs
    // PenStyleAction, and applyStyleValue passes 2 to the draft.
    button->click();
}

// The setter is a member pointer, so the three colour actions share this path and differ only in
// button and setter.
void TZelMainForm::applyColorAction(const QString& buttonName, void (TLDraft::*setter)(TColor)) {
    if (TLZelDraft* draft = ActiveDraft())
        (draft->*setter)(ColorButton(buttonName)->GetColor());
}

void TZelMainForm::applyStyleValue(const QString& buttonName) {
    TLZelDraft* draft = ActiveDraft();
    if (!draft)
        return;
    // The value must be the one fillStylePopup stored for this very button: an enumerator for the
    // two styles, the width itself for the pen. Any name other than the two tested below is
    // treated as the pen width.
    const int value = StyleButton(buttonName)->property(valueProperty).toInt();
    if (buttonName == QLatin1String("ArrowStyleButton"))
        draft->SetSelectionArrowStyle(static_cast<Cad::TArrowStyle>(value));
    else if (buttonName == QLatin1String("PenStyleButton"))
        draft->SetSelectionPenStyle(static_cast<Cad::TPenStyle>(value));
    else
        draft->SetSelectionPenWidth(value);
}

// --- Zoom ---

void TZelMainForm::FillZoomComboBox() {
    // DocumentZoomChanged sets a second blocker on the same box; on leaving it restores the
    // blocked state found, so signals stay off until this function ends.
    const QSignalBlocker blocker(m_zoomBox);
    m_zoomBox->clear();
    m_zoomBox->addItems(SplitCommaText(ZoomNames()));
    if (const TLZelCAD* document = ActiveDocument())
        DocumentZoomChanged(static_cast<int>(roundHalfEven(document->GetZoomPercent())));
    else
        m_zoomBox->setCurrentIndex(m_zoomBox->findText(ZoomToStr(100)));
}

// Serves list choice, Enter and loss of focus alike by reading the text, so a typed zoom needs no
// entry in the list. Without a document the text simply stays.
void TZelMainForm::ZoomComboBoxClick() {
    if (TLZelCAD* document = ActiveDocument())
        document->SetZoomPercent(StrToZoom(m_zoomBox->currentText()));
}

// Only displays the zoom and does not set it on the document. The box is editable, so a percentage
// missing from the list can be shown too.
void TZelMainForm::DocumentZoomChanged(int percent) {
    const QSignalBlocker blocker(m_zoomBox);
    m_zoomBox->setCurrentText(ZoomToStr(percent));
}
