// The drag cursor that shows a dragged part, and the placement of a part by a click on the drawing (the
// symbol search and the wizards hand their part over after their modal dialog, when no button is held).

#include "cad/editing/Layer.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelHelpShape.h"
#include "ui/MainForm.h"

#include <QAction>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

// A picture may not grow past this many pixels each way: a large part at a high zoom would need gigabytes.
constexpr int largestCursorSide = 1024;

// The pointer image "POINTING": an arrow with its tip at (0, 0).
QImage pointingImage() {
    QImage image(12, 19, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17),
                                  QPoint(6, 11), QPoint(11, 11)}));
    return image;
}

// Everything drawn (not white) becomes opaque black, the rest transparent.
QPixmap maskToCursor(const QImage& drawn) {
    QImage cursor(drawn.size(), QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool white = (drawn.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            cursor.setPixel(x, y, white ? 0x00000000u : 0xFF000000u);
        }
    }
    return QPixmap::fromImage(cursor);
}

// Ends a placement: a left click on the draft drops the part, any other click or Escape cancels.
class PlacementFilter : public QObject {
public:
    PlacementFilter(QObject* parent, std::function<void(QPoint)> drop, std::function<void()> cancel)
        : QObject(parent), m_drop(std::move(drop)), m_cancel(std::move(cancel)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPoint point = mouse->position().toPoint();
                GuardEvent([this, point] { m_drop(point); });
            } else {
                GuardEvent(m_cancel);
            }
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            GuardEvent(m_cancel);
            return true;
        }
        return false;
    }

private:
    std::function<void(QPoint)> m_drop;
    std::function<void()> m_cancel;
};

} // namespace

QPixmap TZelMainForm::DragCursorPicture(const QString& text) const {
    const QString part = text.trimmed();
    const TLZelCAD* document = ActiveDocument();
    if (part.isEmpty())
        return {};
    TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
    help->SetScale(document ? document->GetZoom() : 1.0);
    InsertShapesFromText(help.get(), 0, 0, part);
    if (help->GetChildren().isEmpty())
        return {};
    const TRect bounds = help->GetChildren().first()->GetBoundsRect();
    const int64_t w = std::abs(int64_t(help->LengthToPixelsX(bounds.right - bounds.left)));
    const int64_t h = std::abs(int64_t(help->LengthToPixelsY(bounds.bottom - bounds.top)));
    const QImage pointer = pointingImage();
    const int width =
        static_cast<int>(std::min<int64_t>(std::max<int64_t>(pointer.width(), w + 1), largestCursorSide));
    const int height =
        static_cast<int>(std::min<int64_t>(std::max<int64_t>(pointer.height(), h + 1), largestCursorSide));
    QImage drawn(width, height, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.drawImage(0, 0, pointer);
        help->Draw(painter, false);
    }
    return maskToCursor(drawn);
}

void TZelMainForm::MakeDragCursor(QWidget* control, const QString& text) {
    const QPixmap picture = DragCursorPicture(text);
    if (picture.isNull())
        return;
    m_dragCursor = QCursor(picture, 0, 0);
    if (auto* draft = qobject_cast<TLDraft*>(control))
        draft->SetDragCursor(m_dragCursor);
}

void TZelMainForm::BeginImmediateDrag(const QString& text) {
    TLZelDraft* draft = ActiveDraft();
    if (!draft || m_placing || text.trimmed().isEmpty())
        return;
    m_draggedText = text;
    MakeDragCursor(draft, text);
    m_placing = true;
    m_placementDraft = draft;
    draft->setCursor(draft->GetDragCursor());
    m_placementFilter = new PlacementFilter(
        draft, [this](QPoint point) { placeAt(point); }, [this] { DraftGridEndDrag(); });
    draft->installEventFilter(m_placementFilter);
    draft->grabMouse();
    draft->grabKeyboard();
}

void TZelMainForm::placeAt(QPoint point) {
    TLDraft* draft = m_placementDraft;
    if (!draft)
        return;
    QMimeData mime;
    mime.setData(DrawingMimeType(), m_draggedText.toUtf8());
    // The placement ends before the part goes in, so a failed insertion leaves no armed drawing.
    const bool accepted = DraftDragOver(draft, &mime);
    DraftGridEndDrag();
    if (accepted)
        insertDroppedPart(&mime, point.x(), point.y());
}

void TZelMainForm::DraftGridEndDrag() {
    TLDraft* draft = m_placementDraft;
    m_placing = false;
    m_placementDraft = nullptr;
    m_dragCursor = QCursor();
    if (!draft)
        return;
    delete m_placementFilter;
    m_placementFilter = nullptr;
    draft->releaseMouse();
    draft->releaseKeyboard();
    draft->SetDragCursor(QCursor(Qt::DragCopyCursor));
    draft->unsetCursor();
}
