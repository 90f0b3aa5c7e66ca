/*
 * Keeps the picture as given and scales afresh from it on each resize, so repeated resizing loses
 * no quality.
 */
#include "ui/dialogs/PictureLabel.h"

#include <QResizeEvent>

TPictureLabel::TPictureLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TPictureLabel::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    showFitted();
}

// An invalid size replaces QLabel's own hint, which follows the pixmap.
QSize TPictureLabel::sizeHint() const {
    return {};
}

QSize TPictureLabel::minimumSizeHint() const {
    return {};
}

void TPictureLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitted();
}

void TPictureLabel::showFitted() {
    const QSize room = contentsRect().size();
    if (m_picture.isNull() || room.isEmpty() ||
        (m_picture.width() <= room.width() && m_picture.height() <= room.height())) {
        setPixmap(m_picture);
        return;
    }
    // A 400 by 200 picture in a 100 by 100 room becomes 100 by 50.
    setPixmap(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
