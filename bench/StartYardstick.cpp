// The yardstick of the main window's start: a plain Qt program that builds the program's first window
// with nothing of the program's own work: maximised, the same menus with the same numbers of items, two tool
// bars with the same number of theme icons and the same boxes and buttons, a tab with a drawing sheet
// (paper, grid and frame painted), a side panel with a tree over a table read through QtSql from the small
// SQLite file named by the first argument, and a status bar of four panels. It ends right after the
// window's first paint, as the program does with ZEL_EXIT_AFTER_FIRST_PAINT.
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// A sheet of A3 paper at the size of the window: white paper, a grid every 4 mm and a frame.
class TSheet : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        // Sizes follow the logical resolution, not the widget: at 96 dpi a millimetre is about
        // 3.78 pixels, so the 420 mm paper is about 1587 pixels wide, and what lies beyond the
        // widget is clipped.
        const double pixelsPerMm = logicalDpiX() / 25.4;
        const QRectF paper(10, 10, 420 * pixelsPerMm, 297 * pixelsPerMm);
        painter.fillRect(paper, Qt::white);
        painter.setPen(QColor(0xc0, 0xc0, 0xc0));
        // Starts on the paper's left edge and stops short of the right one: 420 mm at 4 mm steps
        // gives about 105 lines, and the 297 mm height below gives 75.
        for (double x = paper.left(); x < paper.right(); x += 4 * pixelsPerMm)
            painter.drawLine(QPointF(x, paper.top()), QPointF(x, paper.bottom()));
        for (double y = paper.top(); y < paper.bottom(); y += 4 * pixelsPerMm)
            painter.drawLine(QPointF(paper.left(), y), QPointF(paper.right(), y));
        painter.setPen(QPen(Qt::black, 2));
        // The offsets are added to the edges, so the right and bottom ones are negative to move
        // inwards. The left margin is 20 mm and the others 10 mm, which leaves a frame of 390 by
        // 277 mm.
        painter.drawRect(
            paper.adjusted(20 * pixelsPerMm, 10 * pixelsPerMm, -10 * pixelsPerMm, -10 * pixelsPerMm));
    }
};

// Appends to what the menu already holds, with the separators together after the items, so a
// submenu's place depends on the order of the calls. The numbering starts again at 1 in each call.
void addItems(QMenu* menu, int items, int separators) {
    for (int i = 0; i < items; ++i)
        menu->addAction(QStringLiteral("Befehl %1").arg(i + 1));
    for (int i = 0; i < separators; ++i)
        menu->addSeparator();
}

void buildMenus(QMenuBar* bar) {
    // Ends up with 14 entries and 3 separators: 3 items, the two empty submenus, then 9 items. The
    // counts are part of the measurement, so a change here shifts the ratio the benchmark reports.
    QMenu* file = bar->addMenu(QStringLiteral("Datei"));
    addItems(file, 3, 0);
    file->addMenu(QStringLiteral("Zuletzt verwendet"));
    file->addMenu(QStringLiteral("Backup öffnen"));
    addItems(file, 9, 3);
    addItems(bar->addMenu(QStringLiteral("Bearbeiten")), 18, 5);
    bar->addMenu(QStringLiteral("Didaktik"));
    QMenu* library = bar->addMenu(QStringLiteral("Bibliothek"));
    addItems(library, 6, 2);
    addItems(library->addMenu(QStringLiteral("Auswahl in Grundsymbol wandeln")), 6, 1);
    addItems(bar->addMenu(QStringLiteral("Simulation")), 6, 0);
    addItems(bar->addMenu(QStringLiteral("Extras")), 6, 2);
    addItems(bar->addMenu(QStringLiteral("?")), 3, 0);
}

// Each name serves as both the theme lookup and the action's text, so an icon the theme lacks
// still leaves an action with a name.
QToolBar* toolBar(QWidget* parent, const QStringList& icons) {
    auto* bar = new QToolBar(parent);
    bar->setMovable(false);
    bar->setIconSize(QSize(22, 22));
    for (const QString& icon : icons)
        bar->addAction(QIcon::fromTheme(icon), icon);
    return bar;
}

QComboBox* comboBox(QWidget* parent, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    return box;
}

QWidget* buildToolBars(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QToolBar* standard = toolBar(
        panel, {"document-new", "document-open", "document-save",    "document-print", "edit-undo",
                "edit-cut",     "edit-copy",     "edit-paste",       "edit-delete",    "grid-rectangular",
                "snap",         "edit-select",   "transform-browse", "draw-line",      "draw-rectangle",
                "draw-ellipse", "draw-polygon",  "draw-polyline",    "insert-image",   "draw-text"});
    // These four bring the first bar to 24 icons; the second bar has 10.
    for (const char* icon : {"format-border-set-all", "draw-connector", "draw-arc", "draw-path"})
        standard->addAction(QIcon::fromTheme(QLatin1String(icon)), QLatin1String(icon));
    standard->addWidget(comboBox(panel, {"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "400 %"}));
    QToolBar* format = toolBar(panel, {"object-rotate-left", "object-rotate-right", "object-flip-horizontal",
                                       "object-flip-vertical", "object-order-front", "object-order-back",
                                       "object-group", "object-ungroup", "object-locked", "object-unlocked"});
    // Every installed font family becomes an item, so the cost of this box depends on the
    // machine's fonts.
    format->addWidget(comboBox(panel, QFontDatabase::families()));
    format->addWidget(comboBox(panel, {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24"}));
    for (int i = 0; i < 6; ++i) {
        auto* button = new QToolButton(panel);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // setMenu() does not take ownership, so the menu gets the button as its parent and goes
        // with it.
        button->setMenu(new QMenu(button));
        format->addWidget(button);
    }
    rows->addWidget(standard);
    rows->addWidget(format);
    return panel;
}

// The library panel: a tree of the folders over a table of the parts, both read from the database.
QWidget* buildSidePanel(QWidget* parent, const QString& databaseFile) {
    auto* pages = new QTabWidget(parent);
    // Has no parent until addTab() below takes it over.
    auto* splitter = new QSplitter(Qt::Vertical);
    // Uses the default connection, which stays open for the life of the process because the
    // table's model goes on reading from it.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(databaseFile);
    database.open();
    auto* folders = new QSqlQueryModel(splitter);
    folders->setQuery(QStringLiteral("select ID, Name from Folders order by ID"), database);
    auto* treeModel = new QStandardItemModel(splitter);
    // Copies the names (column 1, after ID) into items that the tree model owns. SQLite does not
    // report a result's size, so rowCount() covers only the rows fetched so far; the benchmark's
    // 30 folders fit in the first batch.
    for (int row = 0; row < folders->rowCount(); ++row)
        treeModel->appendRow(new QStandardItem(folders->index(row, 1).data().toString()));
    // A widget created with a splitter as its parent becomes a pane at once, so the order of
    // creation puts the tree above the table. The models share that parent only for their
    // lifetime, as they are not widgets.
    auto* tree = new QTreeView(splitter);
    tree->setHeaderHidden(true);
    tree->setModel(treeModel);
    auto* parts = new QSqlQueryModel(splitter);
    parts->setQuery(QStringLiteral("select Name, Description from Parts order by ID"), database);
    auto* table = new QTableView(splitter);
    table->setModel(parts);
    table->verticalHeader()->hide();
    pages->addTab(splitter, QStringLiteral("Bibliothek"));
    return pages;
}

// Nests two tab widgets: the outer one has a closable tab per document, the inner one a tab per
// page along its bottom edge. The sheet and the outer page are created without a parent and taken
// over by addTab().
QWidget* buildDocumentTabs(QWidget* parent) {
    auto* documents = new QTabWidget(parent);
    documents->setTabsClosable(true);
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(tab);
    pages->setTabPosition(QTabWidget::South);
    pages->addTab(new TSheet, QStringLiteral("Zeichnung"));
    layout->addWidget(pages);
    documents->addTab(tab, QStringLiteral("Unbenannt1"));
    return documents;
}

QStatusBar* buildStatusBar(QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    for (int width : {200, 65}) {
        auto* label = new QLabel(bar);
        label->setFixedWidth(width);
        bar->addWidget(label);
    }
    auto* pace = new QLabel(bar);
    pace->setFixedSize(16, 16);
    pace->setAutoFillBackground(true);
    bar->addWidget(pace);
    // The only panel with a stretch factor, so it takes the width the three fixed ones leave.
    bar->addWidget(new QLabel(bar), 1);
    return bar;
}

// Builds the whole window in its constructor, so that work is part of the measured start. It is a
// plain QWidget, which is why the menu bar is placed through the layout.
class TYardstickWindow : public QWidget {
public:
    explicit TYardstickWindow(const QString& databaseFile) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* menuBar = new QMenuBar(this);
        layout->setMenuBar(menuBar);
        buildMenus(menuBar);
        layout->addWidget(buildToolBars(this));
        auto* splitter = new QSplitter(Qt::Horizontal, this);
        splitter->addWidget(buildSidePanel(splitter, databaseFile));
        splitter->addWidget(buildDocumentTabs(splitter));
        // Pane 1, the documents, takes up changes in width, while the side panel with factor 0
        // keeps its own as far as it can.
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({250, 1000});
        layout->addWidget(splitter, 1);
        layout->addWidget(buildStatusBar(this));
    }

protected:
    // The zero timer fires only when control is back in the event loop, after the current paint
    // pass. _Exit skips destructors and exit handlers, so no teardown is timed, and its code 0 is
    // what the benchmark's timedRun() needs to accept the run.
    void paintEvent(QPaintEvent*) override {
        // The children are painted in the same pass; the process ends once it is done.
        QTimer::singleShot(0, [] { std::_Exit(0); });
    }
};

// Must run before the window is built, because the tool bars look up their icons by theme name.
// The icon folders of the standard data locations go after the paths Qt already has, without
// duplicates, so the existing paths keep precedence.
void installIconTheme() {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    // A theme name that is already set is kept; breeze then serves only as the fallback set above.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("breeze"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installIconTheme();
    TYardstickWindow window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.showMaximized();
    // The first paint is delivered from this loop, and its timer ends the process from inside it.
    return QApplication::exec();
}
