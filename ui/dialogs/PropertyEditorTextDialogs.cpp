/*
 * Builds the text and picture dialogs on the rows of the base dialog and adds what binding by name
 * does not cover. The memo and the check boxes bind through their object names; the font and size
 * boxes and the colour button have no bound kind, so LoadShape fills them and Apply writes them
 * back. The overrides run the inherited method first, so shape, position and bound fields are
 * handled before their own. Selecting an entry by code raises no activated signal, which is why
 * loading calls the preview handler itself.
 */
#include "ui/dialogs/PropertyEditorTextDialogs.h"

#include "cad/routines/Enumerations.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/LengthComboBox.h"
#include "model/settings/ZelSettings.h"
#include "ui/ColorButton.h"
#include "ui/DesignWidths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The installed scalable families and the names the program's font substitution maps, so that a stored
// "Tahoma" is listed and kept.
QStringList fontNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family))
            names.append(family);
    // Ignoring case keeps a family that is both installed and mapped from being listed twice when
    // the two spellings differ only in case.
    for (const QString& name : QFont::substitutions())
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

TDialogMemo::TDialogMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
}

void TDialogMemo::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::ControlModifier)) {
        // textCursor() returns a copy, but it edits the memo's own document, so the break appears
        // and the visible cursor moves along. A selection is replaced by the break.
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    // Ignoring the event passes it on to the parent widgets; the base class would insert a line
    // break and accept it.
    if (enter) {
        // The dialog's default button takes Enter.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

TTextPropertyEditorDialogForm::TTextPropertyEditorDialogForm(QWidget* owner)
    : TPropertyEditorDialogForm(owner) {
    setObjectName(QStringLiteral("TextPropertyEditorDialogForm"));
    setWindowTitle(tr("Texteigenschaftseditor"));
    resize(ScaledWidth(322, fontMetrics()), 384 + ButtonPanelHeight);

    m_textMemo = new TDialogMemo(PropertiesTabSheet());
    // The base finds the Text property through this name, so renaming the object would cut the
    // memo off from loading and applying.
    m_textMemo->setObjectName(QStringLiteral("TextMemo"));
    AddPropertyRow(tr("Text"), m_textMemo);
    auto* hint = new QLabel(tr("Zeilenumbruch: <Strg>+<Enter>"), PropertiesTabSheet());
    hint->setTextFormat(Qt::PlainText);
    AddPropertyRow(QString(), hint);

    m_fontNameBox = new QComboBox(PropertiesTabSheet());
    m_fontNameBox->setObjectName(QStringLiteral("FontNameComboBox"));
    m_fontNameBox->addItems(fontNames());
    connect(m_fontNameBox, &QComboBox::activated, this, [this] { fontNameComboBoxClick(); });
    AddPropertyRow(tr("Schriftart"), m_fontNameBox);

    m_textSizeBox = new QComboBox(PropertiesTabSheet());
    m_textSizeBox->setObjectName(QStringLiteral("TextSizeComboBox"));
    TZelSettingsFile* settings = ZelSettings();
    FillLengthComboBox(m_textSizeBox, settings ? settings->GetTextSize() : LengthPresets[0], true);
    AddPropertyRow(tr("Textgröße"), m_textSizeBox);

    m_textColorButton = new TColorButton(clDefault, {}, tr("&Other..."), PropertiesTabSheet());
    m_textColorButton->setObjectName(QStringLiteral("TextColorButton"));
    AddPropertyRow(tr("Textfarbe"), m_textColorButton);
}

int TTextPropertyEditorDialogForm::SizeIndexFor(const QComboBox* sizeBox, int textHeight) {
    if (sizeBox->count() == 0)
        return -1;
    const int exact = sizeBox->findText(LengthToShortDisplayStr(true, textHeight));
    if (exact >= 0)
        return exact;
    int nearest = -1;
    double smallest = 1;
    for (int i = 0; i < static_cast<int>(LengthPresets.size()); ++i) {
        // The difference is relative, not absolute: for a height of 250, a preset of 200 gives
        // 0.25 and one of 300 gives about 0.17, so 300 wins although both are 50 away. A height of
        // 0 gives exactly 1 for every preset, matches none and ends at entry 0.
        const double difference = std::abs(1 - static_cast<double>(textHeight) / LengthPresets[i]);
        if (difference < smallest) {
            smallest = difference;
            nearest = i;
        }
    }
    if (nearest >= 0) {
        const int found = sizeBox->findText(LengthToShortDisplayStr(true, LengthPresets[nearest]));
        if (found >= 0)
            return found;
    }
    return 0;
}

void TTextPropertyEditorDialogForm::LoadShape(TLShape* shape) {
    TPropertyEditorDialogForm::LoadShape(shape);
    auto* text = qobject_cast<TLText*>(shape);
    if (!text)
        return;
    const int font = m_fontNameBox->findText(text->GetFontName(), Qt::MatchFixedString);
    // A stored font that is not listed shows the first entry. The mark set next, after the
    // selection, keeps an Ok without an edit from writing that entry into the shape.
    m_fontNameBox->setCurrentIndex(font >= 0 ? font : (m_fontNameBox->count() > 0 ? 0 : -1));
    MarkFieldLoaded(m_fontNameBox, text->GetFontName());
    m_textSizeBox->setCurrentIndex(SizeIndexFor(m_textSizeBox, text->GetTextHeight()));
    MarkFieldLoaded(m_textSizeBox, text->GetTextHeight());
    m_textColorButton->SetColor(text->GetTextColor());
    fontNameComboBoxClick();
}

void TTextPropertyEditorDialogForm::fontNameComboBoxClick() {
    QFont font = m_textMemo->font();
    font.setFamily(m_fontNameBox->currentText());
    m_textMemo->setFont(font);
}

void TTextPropertyEditorDialogForm::Apply() {
    TPropertyEditorDialogForm::Apply();
    auto* text = qobject_cast<TLText*>(Shape());
    if (!text)
        return;
    text->SetFontName(ValueToWrite(m_fontNameBox, m_fontNameBox->currentText(), text->GetFontName()));
    // The box's text is converted even when the field is unedited, because both candidates are
    // evaluated before ValueToWrite chooses. A height of 250 shown as the entry for 300 stays 250
    // unless the user picks an entry.
    text->SetTextHeight(
        ValueToWrite(m_textSizeBox, DisplayStrToLength(m_textSizeBox->currentText()), text->GetTextHeight()));
    text->SetTextColor(m_textColorButton->GetColor());
}

TBitmapPropertyEditorDialogForm::TBitmapPropertyEditorDialogForm(QWidget* owner)
    : TPropertyEditorDialogForm(owner) {
    setObjectName(QStringLiteral("BitmapPropertyEditorDialogForm"));
    setWindowTitle(tr("Bildeigenschafteneditor"));
    m_stretchCheckBox =
        new QCheckBox(tr("Größe des Bildes an Auswahlrechteck anpassen"), PropertiesTabSheet());
    m_stretchCheckBox->setObjectName(QStringLiteral("StretchCheckBox"));
    m_proportionalCheckBox = new QCheckBox(tr("Seitenverhältnis beibehalten"), PropertiesTabSheet());
    m_proportionalCheckBox->setObjectName(QStringLiteral("ProportionalCheckBox"));
    AddPropertyRow(QString(), m_stretchCheckBox);
    AddPropertyRow(QString(), m_proportionalCheckBox);
    // Unlike clicked, toggled also fires when code changes the box, so the second box follows
    // changes made while loading too.
    connect(m_stretchCheckBox, &QCheckBox::toggled, this, [this] { stretchCheckBoxClick(); });
}

void TBitmapPropertyEditorDialogForm::LoadShape(TLShape* shape) {
    TPropertyEditorDialogForm::LoadShape(shape);
    // Needed although toggled is connected: a picture without stretch leaves the box in its
    // initial unchecked state, no signal comes, and the second box would stay enabled.
    stretchCheckBoxClick();
}

void TBitmapPropertyEditorDialogForm::stretchCheckBoxClick() {
    const bool stretched = m_stretchCheckBox->isChecked();
    m_proportionalCheckBox->setEnabled(stretched);
    if (!stretched)
        m_proportionalCheckBox->setChecked(false);
}
