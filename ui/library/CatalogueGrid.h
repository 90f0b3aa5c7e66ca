#pragma once

// TCatalogueGrid: the entries of one library folder, one row per entry, over the library's catalogue query.
// Only the column "content" is shown (170 pixels wide, resizable); each row is as tall as a 67-pixel font,
// so that a preview fits. The cells are painted by the owner through OnDrawCell, and the owner decides
// through OnMouseMove whether a move with a button held starts a drag (the system's drag distance applies
// first).

#include <QPixmap>
#include <QTableView>
#include <functional>

class QDrag;
class QMimeData;

class TCatalogueGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int ColumnWidth = 170;
    static constexpr int RowFontPixels = 67;
    static constexpr int DefaultHeight = 378;

    explicit TCatalogueGrid(QWidget* parent = nullptr);

    // The caption of the shown column's header, in the current language.
    static QString ColumnCaption();

    // The catalogue the grid shows; null shows none.
    void SetSource(QAbstractItemModel* source);
    // The column of the field (compared without regard to case); -1 when the source has none.
    int ColumnOf(const QString& field) const;
    // The value of a field in a row of the source.
    QVariant FieldValue(int row, const QString& field) const;
    int RowHeight() const;
    // The width of the shown column; kept when the catalogue is opened again.
    void SetContentColumnWidth(int width);
    int ContentColumnWidth() const { return m_columnWidth; }

    // Runs a drag from the grid with mime (taken over) and the drag cursor picture; answers when it ended.
    Qt::DropAction StartDrag(QMimeData* mime, const QPixmap& cursor);
    bool IsDragging() const { return m_dragging; }
    // Drags run through QDrag::exec unless a test installs its own runner (UiServices().CatalogueDragRunner).

    // Paints row `row` into rect.
    std::function<void(TCatalogueGrid*, QPainter*, const QRect&, int row, bool selected)> OnDrawCell;
    // The mouse moved past the drag distance with buttons held.
    std::function<void(TCatalogueGrid*, Qt::MouseButtons, Qt::KeyboardModifiers)> OnMouseMove;
    // A drag from the grid ended, dropped or cancelled.
    std::function<void(TCatalogueGrid*)> OnEndDrag;
    // The current row changed (-1: none).
    std::function<void(TCatalogueGrid*, int row)> OnCurrentRowChanged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyColumns();

    int m_columnWidth = ColumnWidth;
    QPoint m_pressPoint;
    bool m_dragging = false;
    QMetaObject::Connection m_resetConnection;
};
