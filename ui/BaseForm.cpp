#include "ui/BaseForm.h"

#include "ui/Localisation.h"

#include "model/settings/IniFile.h"
#include "ui/UiServices.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

TMemIniFile* FormSettings = nullptr;

namespace {

const QString leftKey = QStringLiteral("Left");
const QString topKey = QStringLiteral("Top");
const QString widthKey = QStringLiteral("Width");
const QString heightKey = QStringLiteral("Height");

// A coordinate kept on the screen: not below its start, and not so far that the extent sticks out.
int keptOnScreen(int value, int screenStart, int screenExtent, int extent) {
    if (value < screenStart)
        return screenStart;
    return std::min(value, screenStart + screenExtent - extent);
}

// Raised to a minimum and lowered to a maximum, each only when that constraint is set.
int withinConstraints(int value, int minimum, int maximum) {
    if (minimum > 0)
        value = std::max(value, minimum);
    if (maximum > 0 && maximum < QWIDGETSIZE_MAX)
        value = std::min(value, maximum);
    return value;
}

bool isHorizontal(const QSplitter* splitter) {
    return splitter->orientation() == Qt::Horizontal;
}

bool isUsable(const QWidget* pane) {
    return !pane->isHidden() && pane->isEnabled();
}

// A pane that takes a share of what the splitter gains (it has a stretch factor).
bool stretches(const QSplitter* splitter, const QWidget* pane) {
    const QSizePolicy policy = pane->sizePolicy();
    return (isHorizontal(splitter) ? policy.horizontalStretch() : policy.verticalStretch()) > 0;
}

int extentOf(const QSplitter* splitter, const QWidget* pane) {
    return isHorizontal(splitter) ? pane->width() : pane->height();
}

int minimumExtentOf(const QSplitter* splitter, const QWidget* pane) {
    return isHorizontal(splitter) ? pane->minimumWidth() : pane->minimumHeight();
}

int maximumExtentOf(const QSplitter* splitter, const QWidget* pane) {
    return isHorizontal(splitter) ? pane->maximumWidth() : pane->maximumHeight();
}

// The events on which a splitter lays its panes out anew.
bool laysOutSplitter(QEvent::Type type) {
    return type == QEvent::Resize || type == QEvent::Show || type == QEvent::ShowToParent ||
           type == QEvent::LayoutRequest;
}

// The sizes the form gave the splitter's panes. Before the splitter is first laid out, sizes() answers what
// fits its provisional geometry; its saved state holds the sizes it was given.
QList<int> givenSizes(const QSplitter* splitter) {
    QDataStream stream(splitter->saveState());
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> sizes;
    stream >> marker >> version >> sizes;
    return stream.status() == QDataStream::Ok ? sizes : splitter->sizes();
}

// The pane that the splitter resizes and its neighbour across the handle, as indexes; -1 when none.
struct ResizedPanes {
    int resized = -1;
    int partner = -1;
};

ResizedPanes resizedPanes(const QSplitter* splitter) {
    for (int i = 0; i + 1 < splitter->count(); ++i) {
        const QWidget* pane = splitter->widget(i);
        if (!isUsable(pane))
            continue;
        const QWidget* next = splitter->widget(i + 1);
        if (isUsable(next) && stretches(splitter, pane) && !stretches(splitter, next))
            return {i + 1, i};
        return {i, i + 1};
    }
    return {};
}

} // namespace

TBaseForm::TBaseForm(QWidget* owner) : QDialog(owner) {}

TBaseForm::~TBaseForm() {
    if (FormSettings)
        storePlacement(*FormSettings);
    // The splitters and panes outlive this part of the form (QWidget frees the children later).
    for (auto it = m_splitterPanes.cbegin(); it != m_splitterPanes.cend(); ++it) {
        it.key()->removeEventFilter(this);
        if (QWidget* pane = FindSplitterControl(it.key()))
            pane->removeEventFilter(this);
    }
}

QString TBaseForm::GetSettingsSection() const {
    return objectName();
}

void TBaseForm::AfterConstruction() {
    m_section = GetSettingsSection();
    if (FormSettings)
        restorePlacement(*FormSettings);
}

TBaseForm::TWindowState TBaseForm::CurrentState() const {
    if (isMinimized())
        return wsMinimized;
    return isMaximized() ? wsMaximized : wsNormal;
}

bool TBaseForm::isSizeable() const {
    return minimumSize() != maximumSize();
}

void TBaseForm::restorePlacement(TMemIniFile& settings) {
    if (m_designedState == wsNormal) {
        if (settings.ReadInteger(m_section, leftKey, -1) == -1) {
            m_centreOnShow = true;
        } else {
            restoreSize(settings);
            restorePosition(settings);
        }
    }
    restoreSplitters(settings);
}

void TBaseForm::restoreSize(TMemIniFile& settings) {
    if (!isSizeable())
        return;
    const int width = withinConstraints(settings.ReadInteger(m_section, widthKey, this->width()),
                                        minimumWidth(), maximumWidth());
    const int height = withinConstraints(settings.ReadInteger(m_section, heightKey, this->height()),
                                         minimumHeight(), maximumHeight());
    resize(width, height);
}

void TBaseForm::restorePosition(TMemIniFile& settings) {
    const QRect screen = ScreenRect();
    const QSize frame = frameGeometry().size();
    const int left = settings.ReadInteger(m_section, leftKey, x());
    const int top = settings.ReadInteger(m_section, topKey, y());
    move(keptOnScreen(left, screen.left(), screen.width(), frame.width()),
         keptOnScreen(top, screen.top(), screen.height(), frame.height()));
}

void TBaseForm::centre() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry() : ScreenRect();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void TBaseForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateForm(this);
    QDialog::changeEvent(event);
}

void TBaseForm::showEvent(QShowEvent* event) {
    if (m_centreOnShow) {
        m_centreOnShow = false;
        centre();
    }
    QDialog::showEvent(event);
}

QWidget* TBaseForm::FindSplitterControl(const QSplitter* splitter) {
    const int index = resizedPanes(splitter).resized;
    return index < 0 ? nullptr : splitter->widget(index);
}

QString TBaseForm::splitterKey(const QSplitter* splitter, const QWidget* pane) {
    return pane->objectName() +
           (isHorizontal(splitter) ? QStringLiteral(".Width") : QStringLiteral(".Height"));
}

void TBaseForm::applyPaneExtent(QSplitter* splitter, int extent) {
    const ResizedPanes panes = resizedPanes(splitter);
    if (panes.resized < 0)
        return;
    // The neighbour across the handle gives or takes what the pane gains or loses, down to its own
    // smallest useful extent, so that a window made small squeezes the pane before hiding its neighbour.
    QList<int> sizes = splitter->sizes();
    const int shared = sizes.value(panes.resized) + sizes.value(panes.partner);
    const QSize partnerMinimum = splitter->widget(panes.partner)->minimumSizeHint();
    const int room = shared - (isHorizontal(splitter) ? partnerMinimum.width() : partnerMinimum.height());
    const int kept = std::clamp(extent, 0, std::max(0, room));
    if (kept == sizes.value(panes.resized))
        return;
    sizes[panes.resized] = kept;
    sizes[panes.partner] = shared - kept;
    splitter->setSizes(sizes);
}

void TBaseForm::restoreSplitters(TMemIniFile& settings) {
    const QString section = m_section + QStringLiteral(".Splitter");
    for (QSplitter* splitter : findChildren<QSplitter*>()) {
        QWidget* pane = FindSplitterControl(splitter);
        if (!pane)
            continue;
        TSplitterPane& kept = m_splitterPanes[splitter];
        // Without a stored extent the pane keeps the one the form gave it.
        kept.wanted = settings.ReadInteger(section, splitterKey(splitter, pane),
                                           givenSizes(splitter).value(splitter->indexOf(pane), -1));
        splitter->installEventFilter(this);
        pane->installEventFilter(this);
    }
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event) {
    auto* splitter = qobject_cast<QSplitter*>(watched);
    if (splitter && m_splitterPanes.contains(splitter) && laysOutSplitter(event->type()))
        return layOutSplitter(splitter, event);
    if (event->type() == QEvent::Resize && watched->isWidgetType())
        takeOverPaneExtent(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

bool TBaseForm::layOutSplitter(QSplitter* splitter, QEvent* event) {
    TSplitterPane& kept = m_splitterPanes[splitter];
    kept.layingOut = true;
    static_cast<QObject*>(splitter)->event(event);
    if (kept.wanted >= 0)
        applyPaneExtent(splitter, kept.wanted);
    if (const QWidget* pane = FindSplitterControl(splitter))
        kept.laidOutExtent = extentOf(splitter, pane);
    kept.layingOut = false;
    return true;
}

void TBaseForm::takeOverPaneExtent(QWidget* pane) {
    auto* splitter = qobject_cast<QSplitter*>(pane->parentWidget());
    if (!splitter || !m_splitterPanes.contains(splitter) || FindSplitterControl(splitter) != pane)
        return;
    TSplitterPane& kept = m_splitterPanes[splitter];
    if (kept.layingOut || !splitter->isVisible())
        return;
    // A pane's resize can reach it late (a page shown after it was laid out while hidden): an extent that
    // the splitter's own layout gave it is not the user's choice.
    const int extent = extentOf(splitter, pane);
    if (extent != kept.laidOutExtent)
        kept.wanted = extent;
}

void TBaseForm::storePlacement(TMemIniFile& settings) {
    settings.WriteInteger(m_section, QStringLiteral("WindowState"), CurrentState());
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const QPoint framePosition = isMaximized() || isMinimized() ? normal.topLeft() : pos();
    settings.WriteInteger(m_section, leftKey, framePosition.x());
    settings.WriteInteger(m_section, topKey, framePosition.y());
    settings.WriteInteger(m_section, widthKey, normal.width());
    settings.WriteInteger(m_section, heightKey, normal.height());
    storeSplitters(settings);
}

void TBaseForm::storeSplitters(TMemIniFile& settings) {
    const QString section = m_section + QStringLiteral(".Splitter");
    for (QSplitter* splitter : findChildren<QSplitter*>()) {
        const QWidget* pane = FindSplitterControl(splitter);
        if (!pane)
            continue;
        // A pane held narrower than wanted (a collapsed panel) is stored as it shows.
        const int extent =
            m_splitterPanes.contains(splitter)
                ? std::clamp(m_splitterPanes.value(splitter).wanted, minimumExtentOf(splitter, pane),
                             std::max(minimumExtentOf(splitter, pane), maximumExtentOf(splitter, pane)))
                : extentOf(splitter, pane);
        settings.WriteInteger(section, splitterKey(splitter, pane), extent);
    }
}
