// The tool bar panel below the menu: the standard bar (file, edit, zoom, grid and the drawing tools) and
// the format bar (transformations, text and style controls). Their buttons are the window's actions, so a
// command is the same in menu and bar; the panel's context menu shows and hides each bar, and the
// window's settings section keeps which bars show.

#include "cad/widgets/ExceptionGuard.h"
#include "model/settings/IniFile.h"
#include "ui/IconTheme.h"
#include "ui/MainForm.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// An entry with this empty name becomes a separator; addToToolBar tests for it first, so its icon
// is never read and may be nullptr.
const char* const separator = "";
// A name without "Action" at its end is a control of the window (the zoom box, a colour or style button).
const QString actionSuffix = QStringLiteral("Action");

// SetToolBarVisible writes and restoreToolBars reads under this key, so both depend on the bar's
// object name: "FormatToolBar" gives "FormatToolBar.Visible". If a bar is renamed, its stored
// choice is no longer found and the bar comes back shown.
QString visibleKey(const QToolBar* bar) {
    return bar->objectName() + QStringLiteral(".Visible");
}

} // namespace

// The controls named in the two lists must already exist below the window, because addToToolBar
// finds them by object name while it reads the lists.
void TZelMainForm::buildToolBars() {
    m_toolBarPanel = new QWidget(this);
    m_toolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
    auto* rows = new QVBoxLayout(m_toolBarPanel);
    // A hidden widget takes no room in a Qt layout, so without margins and spacing the panel is
    // just as high as the bars that show.
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_standardBar = buildToolBar(QStringLiteral("StandardToolBar"), tr("Standard"));
    // The order of the entries is the order of the buttons. The second value is handed to ToolIcon
    // and is either an icon name or a resource path starting with ":/"; a control has nullptr
    // there, since an icon is read for actions only.
    addToToolBar(m_standardBar, {{"NewProjectAction", "document-new"},
                                 {"OpenProjectAction", "document-open"},
                                 {"SaveProjectAction", "document-save"},
                                 {"PrintAction", "document-print"},
                                 {separator, nullptr},
                                 {"UndoAction", "edit-undo"},
                                 {"CutAction", "edit-cut"},
                                 {"CopyAction", "edit-copy"},
                                 {"PasteAction", "edit-paste"},
                                 {"DeleteAction", "edit-delete"},
                                 {separator, nullptr},
                                 {"ZoomComboBox", nullptr},
                                 {separator, nullptr},
                                 {"GridAction", "grid-rectangular"},
                                 {"SnapToGridAction", "snap"},
                                 {"PartNumberFramedAction", ":/tools/part-number-frame.svg"},
                                 {separator, nullptr},
                                 {"SelectAction", "edit-select"},
                                 {"PanningAction", "transform-browse"},
                                 {"LineAction", "draw-line"},
                                 {"LinkPointAction", ":/tools/link-point.svg"},
                                 {"RectangleAction", "draw-rectangle"},
                                 {"EllipseAction", "draw-ellipse"},
                                 {"PolygoneAction", "draw-polygon"},
                                 {"PolyLineAction", "draw-polyline"},
                                 {"ArcAction", ":/tools/arc.svg"},
                                 {"BitmapAction", "insert-image"},
                                 {"TextAction", "draw-text"},
                                 {"LinkLineAction", ":/tools/link-line.svg"}});
    m_formatBar = buildToolBar(QStringLiteral("FormatToolBar"), tr("Format"));
    // The colour, font, size and style entries do not end in "Action", so the widgets themselves
    // are moved into the bar.
    addToToolBar(m_formatBar, {{"RotateLeftAction", "object-rotate-left"},
                               {"RotateRightAction", "object-rotate-right"},
                               {"FlipHorizontalAction", "object-flip-horizontal"},
                               {"FlipVerticalAction", "object-flip-vertical"},
                               {separator, nullptr},
                               {"BringToFrontAction", "object-order-front"},
                               {"SendToBackAction", "object-order-back"},
                               {separator, nullptr},
                               {"GroupAction", "object-group"},
                               {"UnGroupAction", "object-ungroup"},
                               {"LockAction", "object-locked"},
                               {"UnLockAction", "object-unlocked"},
                               {separator, nullptr},
                               {"TextColorButton", nullptr},
                               {"FontNameComboBox", nullptr},
                               {"TextSizeComboBox", nullptr},
                               {separator, nullptr},
                               {"PenColorButton", nullptr},
                               {"BrushColorButton", nullptr},
                               {"ArrowStyleButton", nullptr},
                               {"PenStyleButton", nullptr},
                               {"PenWidthButton", nullptr}});
    rows->addWidget(m_standardBar);
    rows->addWidget(m_formatBar);
    // The menu stays empty here; ToolBarPanelPopup fills it anew before each showing.
    m_toolBarMenu = new QMenu(this);
    m_toolBarMenu->setObjectName(QStringLiteral("ToolBarMenu"));
    // Under this policy the panel opens nothing itself but emits customContextMenuRequested. The
    // position comes in panel coordinates while QMenu::popup expects screen coordinates, hence the
    // mapToGlobal.
    m_toolBarPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolBarPanel, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        GuardEvent([this, pos] { ToolBarPanelPopup(m_toolBarPanel->mapToGlobal(pos)); });
    });
}

// The name is more than a label: it is part of the settings key. The title is the text that the
// context menu shows for the bar.
QToolBar* TZelMainForm::buildToolBar(const QString& name, const QString& title) {
    auto* bar = new QToolBar(title, m_toolBarPanel);
    bar->setObjectName(name);
    // The bar sits in an ordinary layout and not in a tool bar area of the window, so there is
    // nowhere to drag or dock it.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(22, 22));
    // The panel's context menu is the bar's: a right click on a bar or its buttons reaches the panel.
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    return bar;
}

// Sorts each entry by its name alone: "" adds a separator, "LineAction" with "draw-line" gives the
// action that icon and adds it, and "ZoomComboBox" falls through to the last branch and is placed
// as a widget. A new control must therefore not be named with "Action" at its end.
void TZelMainForm::addToToolBar(QToolBar* bar,
                                std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [name, icon] : entries) {
        const QString entry = QLatin1String(name);
        if (entry.isEmpty()) {
            bar->addSeparator();
        } else if (entry.endsWith(actionSuffix)) {
            QAction* action = Action(entry);
            // The icon is set on the action and not on the button, so other places that show the
            // same action get it too.
            action->setIcon(ToolIcon(QLatin1String(icon)));
            bar->addAction(action);
        } else {
            // findChild searches the window's whole object tree by name. addWidget then makes the
            // bar the parent of the control, which is deleted with the bar from then on.
            bar->addWidget(findChild<QWidget*>(entry));
        }
    }
}

// Builds the items afresh on every call, so the check marks show the present state. clear()
// deletes the items of the last showing, and their connections go with them.
void TZelMainForm::ToolBarPanelPopup(const QPoint& globalPos) {
    m_toolBarMenu->clear();
    for (QToolBar* bar : {m_standardBar, m_formatBar}) {
        QAction* item = m_toolBarMenu->addAction(bar->windowTitle());
        item->setObjectName(bar->objectName());
        item->setCheckable(true);
        // isHidden() asks only whether the bar itself was hidden; isVisible() would also be false
        // whenever a parent is not showing.
        item->setChecked(!bar->isHidden());
        // Connected after setChecked, so that the initial check mark does not fire toggled and
        // write a setting nobody chose.
        connect(item, &QAction::toggled, this, [this, bar](bool checked) {
            GuardEvent([this, bar, checked] { SetToolBarVisible(bar, checked); });
        });
    }
    // popup() returns at once, unlike exec(); the user's choice arrives later through toggled, so
    // the items have to outlive this call, as they do in the member menu.
    m_toolBarMenu->popup(globalPos);
}

// The bar changes even without settings; the choice is then simply not kept for the next start.
void TZelMainForm::SetToolBarVisible(QToolBar* bar, bool visible) {
    bar->setVisible(visible);
    if (FormSettings)
        FormSettings->WriteBool(GetSettingsSection(), visibleKey(bar), visible);
}

// Call it after buildToolBars, since both bars are used unchecked. A key that was never written
// reads as true, so a bar shows until the user hides it; without settings the bars stay as they
// are.
void TZelMainForm::restoreToolBars() {
    if (!FormSettings)
        return;
    for (QToolBar* bar : {m_standardBar, m_formatBar})
        bar->setVisible(FormSettings->ReadBool(GetSettingsSection(), visibleKey(bar), true));
}
