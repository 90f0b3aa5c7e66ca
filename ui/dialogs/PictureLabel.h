#pragma once

// A label that shows a picture whole and centred in the room the page gives it: a larger picture is
// scaled down, keeping its proportions, a smaller one keeps its size. The label asks for no room of its
// own, so a large picture never stretches its dialog beyond the screen.

#include <QLabel>
#include <QPixmap>

class TPictureLabel : public QLabel {
    Q_OBJECT

public:
    explicit TPictureLabel(QWidget* parent = nullptr);

    // The picture as it was given; the label shows it fitted.
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return m_picture; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitted();

    QPixmap m_picture;
};
