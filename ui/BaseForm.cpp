#include "ui/BaseForm.h"

#include "ui/Localisation.h"

#include "model/settings/IniFile.h"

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

TScreenRectProvider& screenRectProvider() {
    static TScreenRectProvider provider;
    return provider;
}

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

} // namespace

void SetScreenRectProvider(TScreenRectProvider provider) {
    screenRectProvider() = std::move(provider);
}

QRect ScreenRect() {
    if (screenRectProvider())
        return screenRectProvider()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

TBaseForm::TBaseForm(QWidget* owner) : QDialog(owner) {}

TBaseForm::~TBaseForm() {
    if (FormSettings)
        storePlacement(*FormSettings);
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
    for (auto it = m_pendingPaneExtents.cbegin(); it != m_pendingPaneExtents.cend(); ++it)
        applyPaneExtent(it.key(), it.value());
    m_pendingPaneExtents.clear();
    QDialog::showEvent(event);
}

QWidget* TBaseForm::FindSplitterControl(const QSplitter* splitter) {
    for (int i = 0; i + 1 < splitter->count(); ++i) {
        QWidget* pane = splitter->widget(i);
        if (!pane->isHidden() && pane->isEnabled())
            return pane;
    }
    return nullptr;
}

QString TBaseForm::splitterKey(const QSplitter* splitter, const QWidget* pane) {
    return pane->objectName() +
           (isHorizontal(splitter) ? QStringLiteral(".Width") : QStringLiteral(".Height"));
}

void TBaseForm::applyPaneExtent(QSplitter* splitter, int extent) {
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(FindSplitterControl(splitter));
    int total = 0;
    for (int size : sizes)
        total += size;
    const int rest = std::max(0, total - extent);
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i] = i == index ? extent : (i == index + 1 ? rest : sizes[i]);
    splitter->setSizes(sizes);
}

void TBaseForm::restoreSplitters(TMemIniFile& settings) {
    const QString section = m_section + QStringLiteral(".Splitter");
    for (QSplitter* splitter : findChildren<QSplitter*>()) {
        const QWidget* pane = FindSplitterControl(splitter);
        // Without a stored extent the pane keeps what the form gave it: before the window is shown the
        // panes have no real size to take over yet.
        if (!pane || !settings.ValueExists(section, splitterKey(splitter, pane)))
            continue;
        m_pendingPaneExtents.insert(splitter, settings.ReadInteger(section, splitterKey(splitter, pane), 0));
    }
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
        const int extent = m_pendingPaneExtents.contains(splitter)
                               ? m_pendingPaneExtents.value(splitter)
                               : (isHorizontal(splitter) ? pane->width() : pane->height());
        settings.WriteInteger(section, splitterKey(splitter, pane), extent);
    }
}
