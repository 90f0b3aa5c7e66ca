/*
 * Lists dictionary entries with their translations, chosen by direction, letter tab or search
 * text. The three change handlers end in runQuery(), which replaces the content of the model
 * m_query that the grid shows. Handlers also change each other's controls, and m_busy keeps the
 * signals of such changes from starting a second query. m_available is settled before the controls
 * are built; once it is false, runQuery() only empties the list.
 */
#include "ui/windows/DictionaryDialog.h"

#include "cad/utils/Utils.h"
#include "cad/widgets/ExceptionGuard.h"
#include "ui/DatabaseMessages.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"
#include "ui/SqlUpperFunction.h"
#include "ui/content/MainDataModule.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int tabCount = 27;
// Puts A to N in the first row and O to Z with "*" in the second: tab 14, "O", gets row 1, column
// 0.
constexpr int tabsPerRow = 14;
constexpr int columnWidth = 270;

// Letters follow from the tab's number, so tab 2 is "C"; the number is also the button's id in
// m_tabs.
QString tabCaption(int tab) {
    return tab == TDictionaryDialogForm::AllEntriesTab ? QStringLiteral("*") : QString(QChar(u'A' + tab));
}

// Restores a flag when the scope ends, also by an exception.
class FlagSetter {
public:
    explicit FlagSetter(bool& flag) : m_flag(flag) { m_flag = true; }
    // Sets the flag to false rather than to its former value. A second setter on the same flag
    // inside the first would release it too early, so the handlers test m_busy before they make
    // one.
    ~FlagSetter() { m_flag = false; }
    // A copy would clear the flag at its own end while the first setter is still in use.
    FlagSetter(const FlagSetter&) = delete;
    FlagSetter& operator=(const FlagSetter&) = delete;

private:
    bool& m_flag;
};

} // namespace

TDictionaryDialogForm::TDictionaryDialogForm(QWidget* owner, TMainDataModule* content)
    : TBaseDialogForm(owner), m_content(content ? content : MainDataModule) {
    setObjectName(QStringLiteral("DictionaryDialogForm"));
    setWindowTitle(tr("Wörterbuch"));
    resize(ScaledWidth(596, fontMetrics()), 475);
    // The model belongs to the content module; only without one does the window make an empty
    // model of its own, so that the grid and runQuery() have a model in either case.
    m_query = m_content ? m_content->DictionaryQuery() : new QSqlQueryModel(this);
    m_available =
        m_content && m_content->IsConnected() &&
        HasTables(m_content->Database(), {QStringLiteral("dictionary"), QStringLiteral("crossdictionary")});
    if (!m_available)
        MessageBoxes().ShowError(owner, UnavailableMessage());
    buildControls();
    // FormCreate
    SetOkButtonVisible(false);
    {
        // The first addItem() moves the current index from -1 to 0 and so emits
        // currentIndexChanged. The flag holds the handler back until both directions are there and
        // the right one is selected; the call after this block then loads the list once.
        FlagSetter busy(m_busy);
        m_languageComboBox->addItem(tr("Deutsch - Englisch"), 7);
        m_languageComboBox->addItem(tr("Englisch - Deutsch"), 9);
        m_languageComboBox->setCurrentIndex(GetPrimaryLanguage() == 7 ? 0 : 1);
    }
    LanguageComboBoxChange();
}

TDictionaryDialogForm::~TDictionaryDialogForm() {
    // The model can belong to the content module, so the window only detaches it from the grid and
    // does not delete it.
    m_grid->setModel(nullptr);
}

void TDictionaryDialogForm::buildControls() {
    auto* layout = new QVBoxLayout(MainPanel());
    layout->addWidget(buildTabs());
    auto* strip = new QHBoxLayout;
    m_languageComboBox = new QComboBox(MainPanel());
    m_languageComboBox->setObjectName(QStringLiteral("LanguageComboBox"));
    strip->addWidget(m_languageComboBox);
    auto* label = new QLabel(tr("Suche:"), MainPanel());
    strip->addWidget(label);
    m_searchEdit = new QLineEdit(MainPanel());
    m_searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    label->setBuddy(m_searchEdit);
    strip->addWidget(m_searchEdit, 1);
    layout->addLayout(strip);
    m_grid = new QTableView(MainPanel());
    m_grid->setObjectName(QStringLiteral("DictionaryDBGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setModel(m_query);
    m_grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    layout->addWidget(m_grid, 1);
    // currentIndexChanged and textChanged also fire when code changes the control, which is why
    // the handlers need the busy flag. idClicked fires only for a user's click, so checking a tab
    // from code starts nothing.
    connect(m_languageComboBox, &QComboBox::currentIndexChanged, this, [this] { LanguageComboBoxChange(); });
    connect(m_searchEdit, &QLineEdit::textChanged, this, [this] { SearchEditChange(); });
    connect(m_tabs, &QButtonGroup::idClicked, this, [this] { DictionaryTabControlChange(); });
}

QWidget* TDictionaryDialogForm::buildTabs() {
    auto* panel = new QWidget(MainPanel());
    panel->setObjectName(QStringLiteral("DictionaryTabControl"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    for (int tab = 0; tab < tabCount; ++tab) {
        auto* button = new QToolButton(panel);
        button->setText(tabCaption(tab));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_tabs->addButton(button, tab);
        grid->addWidget(button, tab / tabsPerRow, tab % tabsPerRow);
    }
    // Tab 0 is "A", so the window opens with the entries under that letter.
    m_tabs->button(0)->setChecked(true);
    return panel;
}

QString TDictionaryDialogForm::SelectedTab() const {
    // checkedId() is -1 when no button is checked; that counts as tab 0, "A".
    return tabCaption(std::max(m_tabs->checkedId(), 0));
}

int TDictionaryDialogForm::sourceLanguage() const {
    // Reads the number stored with the combo box item, not its caption, so translated captions do
    // not matter here.
    return m_languageComboBox->currentData().toInt();
}

void TDictionaryDialogForm::guarded(const std::function<void()>& change) {
    if (m_busy)
        return;
    GuardEvent([&] {
        // Placed inside the guarded function, so that an exception from change() clears the flag
        // on its way out and the next event is handled again.
        FlagSetter busy(m_busy);
        change();
    });
}

void TDictionaryDialogForm::LanguageComboBoxChange() {
    if (m_busy)
        return;
    {
        // The flag covers only the clearing of the search box. It has to be free again before
        // DictionaryTabControlChange(), whose guarded() would otherwise return without a query.
        FlagSetter busy(m_busy);
        m_searchEdit->clear();
    }
    DictionaryTabControlChange();
}

void TDictionaryDialogForm::DictionaryTabControlChange() {
    guarded([this] {
        // Emits textChanged, but the busy flag stops SearchEditChange(). Otherwise that handler
        // would switch to the "*" tab before SelectedTab() is read below.
        m_searchEdit->clear();
        const QString tab = SelectedTab();
        // "*" runs without a condition; tab "C" binds "C%" and so lists the entries whose
        // upperitem begins with C.
        if (tab == QLatin1String("*"))
            runQuery(QString(), {});
        else
            runQuery(QStringLiteral("and d1.upperitem like ? "), {tab + QLatin1Char('%')});
    });
}

void TDictionaryDialogForm::SearchEditChange() {
    guarded([this] {
        // A search covers all letters, so the tab shown has to be "*" whatever was selected
        // before.
        m_tabs->button(AllEntriesTab)->setChecked(true);
        // instr, unlike like, takes "%", "_" and quotes as the characters they are.
        runQuery(QStringLiteral("and instr(%1(d1.item), ?) > 0 ").arg(QLatin1String(SqlUpperFunction)),
                 {m_searchEdit->text().toUpper()});
    });
}

QString TDictionaryDialogForm::UnavailableMessage() {
    return tr("Das Wörterbuch ist nicht verfügbar: die Inhaltsdatenbank fehlt oder ist nicht lesbar.");
}

void TDictionaryDialogForm::runQuery(const QString& condition, const QVariantList& values) {
    // Emptied first, so that the list shows no old entries when the dictionary is unavailable or
    // the statement fails.
    m_query->clear();
    if (!m_available)
        return;
    QSqlQuery query(m_content->Database());
    // d1 is the entry in the source language and d2 its translation, paired by crossdictionary; an
    // entry with three translations gives three rows. arg() acts only on this first part, not on
    // condition, which has to begin with "and" and end with a blank before "order by".
    const QString sql = QStringLiteral("select d1.item Item1, d2.item Item2 from dictionary d1 join "
                                       "crossdictionary cd on d1.id=cd.iddict1 join dictionary d2 on "
                                       "cd.iddict2=d2.id where d1.idlang=%1 ")
                            .arg(sourceLanguage()) +
                        condition + QStringLiteral("order by d1.upperitem");
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // exec() is skipped when prepare() failed; lastError() then still holds the reason for the
    // log, while the user gets only the general message.
    ok = ok && query.exec();
    if (!ok) {
        // Said once; the list stays empty from then on.
        m_available = false;
        qWarning("%s", qUtf8Printable(query.lastError().text()));
        throw EContentDatabaseError(UnavailableMessage());
    }
    m_query->setQuery(std::move(query));
    const QString direction = m_languageComboBox->currentText();
    // Has to follow setQuery(), because the model refuses headers for columns it does not have
    // yet. Both headers come from the text around the "-" in the direction's caption, so a
    // translated caption must keep that character.
    m_query->setHeaderData(0, Qt::Horizontal, StrBefore(direction, QLatin1Char('-')));
    m_query->setHeaderData(1, Qt::Horizontal, StrAfter(direction, QLatin1Char('-')));
}

void TDictionaryDialogForm::FormClose() {
    m_query->clear();
}

void TDictionaryDialogForm::done(int result) {
    TBaseDialogForm::done(result);
    // The query is let go only when the window is really hidden after the base class's done();
    // while it is still visible the list stays.
    if (!isVisible())
        FormClose();
}
