// The main window's clipboard commands and the drawing's context menu, into which the shape under
// the mouse adds its own commands.

#include "cad/editing/Layer.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ElementInterfaces.h"
#include "ui/MainForm.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <climits>

namespace {

// The top-left corner of the shapes that text holds, in model units; read into a help shape, which raises
// for unreadable text before anything reaches the drawing.
TPoint topLeftOf(const QString& text) {
    TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    InsertShapesFromText(help.get(), 0, 0, text);
    // Both coordinates start at the largest int, so the first shape's bounds replace them and
    // later shapes can only lower them.
    TPoint corner{INT_MAX, INT_MAX};
    for (const TLShape* shape : help->GetChildren()) {
        const TRect bounds = shape->GetBoundsRect();
        // Bounds may run either way, so both edges are compared: left 30 and right 10 give 10.
        corner.x = std::min(corner.x, std::min(bounds.left, bounds.right));
        corner.y = std::min(corner.y, std::min(bounds.top, bounds.bottom));
    }
    // Without shapes the corner would still be INT_MAX and would push the paste far off, so (0, 0)
    // stands in and leaves the target point unshifted.
    return help->GetChildren().isEmpty() ? TPoint{0, 0} : corner;
}

} // namespace

// --- Clipboard ---

void TZelMainForm::CopyActionExecute() {
    TLZelDraft* draft = ActiveDraft();
    if (!draft)
        return;
    auto* mime = new QMimeData;
    mime->setData(DrawingMimeType(), draft->GetSelectionAsText().toUtf8());
    // The clipboard takes ownership of mime, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TZelMainForm::CutActionExecute() {
    // The copy has to come first, because it builds its text from the selection that the next step
    // deletes.
    CopyActionExecute();
    if (TLZelDraft* draft = ActiveDraft())
        draft->DeleteSelection();
}

void TZelMainForm::PasteActionExecute() {
    TLZelDraft* draft = ActiveDraft();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!draft || !mime || !mime->hasFormat(DrawingMimeType()))
        return;
    const QString text = QString::fromUtf8(mime->data(DrawingMimeType()));
    // Runs before InsertPart so that unreadable text raises here, with the drawing still
    // unchanged.
    const TPoint corner = topLeftOf(text);
    const QPoint pixel = draft->mapFromGlobal(m_popupPointCurrent ? m_popupPoint : QCursor::pos());
    const QPoint target = draft->rect().contains(pixel) ? pixel : QPoint(0, 0);
    // Subtracting the corner puts the shapes' top-left at the target: with the target at 500 and
    // the corner at 120, x is 380, and a shape at 120 lands on 500 before any snapping. The 64-bit
    // type keeps extreme values from overflowing: 2000000000 minus -2000000000 is 4000000000,
    // which the clamp below cuts to INT_MAX.
    const int64_t x = int64_t(draft->ScreenToModelX(target.x())) - corner.x;
    const int64_t y = int64_t(draft->ScreenToModelY(target.y())) - corner.y;
    InsertPart(text, static_cast<int>(std::clamp<int64_t>(x, INT_MIN, INT_MAX)),
               static_cast<int>(std::clamp<int64_t>(y, INT_MIN, INT_MAX)));
    draft->update();
}

// --- Context menu ---

void TZelMainForm::buildCadPopupMenu() {
    m_cadPopupMenu = new QMenu(this);
    m_cadPopupMenu->setObjectName(QStringLiteral("CadPopupMenu"));
    // Added first, so that everything ahead of it is a shape command; CadPopupMenuPopup relies on
    // this order when it clears the old ones.
    m_popupDivider = m_cadPopupMenu->addSeparator();
    m_popupDivider->setObjectName(QStringLiteral("ShapeCommandDivider"));
    for (const char* name : {"CutAction", "CopyAction", "PasteAction", "DeleteAction"})
        m_cadPopupMenu->addAction(Action(QLatin1String(name)));
    m_cadPopupMenu->addSeparator();
    for (const char* name :
         {"RotateLeftAction", "RotateRightAction", "FlipHorizontalAction", "FlipVerticalAction"})
        m_cadPopupMenu->addAction(Action(QLatin1String(name)));
    m_cadPopupMenu->addSeparator();
    m_cadPopupMenu->addAction(Action(QStringLiteral("PropertyAction")));
    connect(m_cadPopupMenu, &QMenu::aboutToShow, this,
            [this] { GuardEvent([this] { CadPopupMenuPopup(); }); });
    // The menu hides before its chosen command runs, so its point is forgotten only afterwards: a later
    // Ctrl+V pastes at the mouse, not where a menu once opened.
    connect(m_cadPopupMenu, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { m_popupPointCurrent = false; }, Qt::QueuedConnection);
    });
}

void TZelMainForm::CadPopupMenuPopup() {
    // Taken at opening, because the mouse moves on to the menu item before a command runs.
    m_popupPoint = QCursor::pos();
    m_popupPointCurrent = true;
    const TLZelDraft* draft = ActiveDraft();
    m_popupShape = draft ? draft->GetShapeUnderMouse() : nullptr;
    m_popupDivider->setVisible(false);
    // Iterates over a copy of the list, since the loop removes actions from the menu. Those ahead
    // of the divider stem from the previous opening.
    const QList<QAction*> items = m_cadPopupMenu->actions();
    for (QAction* item : items) {
        if (item == m_popupDivider)
            break;
        m_cadPopupMenu->removeAction(item);
        delete item;
    }
    // Null when no shape is under the mouse or the shape offers no commands; the count is then 0
    // and the divider stays hidden.
    auto* commands = dynamic_cast<IShapeCommands*>(m_popupShape.data());
    const int count = commands ? commands->GetCommandCount() : 0;
    if (count <= 0)
        return;
    m_popupDivider->setVisible(true);
    QAction* before = m_popupDivider;
    // Goes backwards, each item being inserted before the one added last: with three commands, 2
    // goes before the divider, 1 before 2 and 0 before 1, so the menu reads 0, 1, 2.
    for (int i = count - 1; i >= 0; --i) {
        QString caption;
        commands->GetCommandCaption(i, caption);
        auto* item = new QAction(caption, m_cadPopupMenu);
        connect(item, &QAction::triggered, this,
                [this, i] { GuardEvent([this, i] { ShapeCommandClick(i); }); });
        m_cadPopupMenu->insertAction(before, item);
        before = item;
    }
}

void TZelMainForm::ShapeCommandClick(int index) {
    // The guarded pointer turns null if the shape was destroyed after the menu opened, and the
    // click then does nothing.
    auto* commands = dynamic_cast<IShapeCommands*>(m_popupShape.data());
    TLZelDraft* draft = ActiveDraft();
    if (!commands || !draft)
        return;
    // The command gets the point where the menu opened, in the draft's pixels, not the place of
    // the clicked item.
    const QPoint point = draft->mapFromGlobal(m_popupPoint);
    commands->ExecuteCommand(this, index, point.x(), point.y());
    if (TLZelCAD* document = ActiveDocument())
        document->update();
}

QObject* TZelMainForm::GetNamedObject(const QString& name) {
    return name == QLatin1String(TLZELLinkLine::ConnectionListName) ? JunctionParts() : nullptr;
}
