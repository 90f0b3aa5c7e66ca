#pragma once

// TBitmapViewerForm: shows a picture of the content database (a Windows bitmap, a JPEG or a PNG picture)
// centred in its window. A picture larger than the window is shrunk keeping its proportions; with
// "Vergrößern" every picture is scaled to the window, proportions kept. The choice is kept in the per-user
// setting StretchBitmap.

#include "ui/content/BaseViewer.h"

#include <QImage>
#include <QWidget>

class QCheckBox;

// The image control: paints its picture centred, shrunk to fit or, when stretched, scaled to fit.
class TViewerImage : public QWidget {
    Q_OBJECT
public:
    explicit TViewerImage(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    void SetStretch(bool stretch);
    bool Stretch() const { return m_stretch; }
    // Where the picture is painted, in the control's pixels; empty without a picture.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_stretch = true;
};

class TBitmapViewerForm : public TBaseViewerForm {
    Q_OBJECT
public:
    explicit TBitmapViewerForm(QWidget* owner = nullptr);
    ~TBitmapViewerForm() override;

    // Type 2 decodes the bytes as a Windows bitmap, 3 as JPEG, 4 as PNG.
    void LoadData(int AType, const QByteArray& AData) override;

    TViewerImage* Image() const { return m_image; }
    QCheckBox* StretchCheckBox() const { return m_stretchCheckBox; }

private:
    void StretchCheckBoxClick();

    TViewerImage* m_image = nullptr;
    QCheckBox* m_stretchCheckBox = nullptr;
};
