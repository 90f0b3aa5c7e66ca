/*
 * Decodes a picture item's bytes and paints the image centred in the window. LoadData turns the
 * content type into a decoder format and hands the decoded image to the image control, which works
 * out its rectangle anew at each paint. The check box holds the stretch choice: it is filled from
 * the settings at construction, passes each toggle on to the control and is written back on
 * destruction.
 */
#include "ui/content/BitmapViewer.h"

#include "cad/routines/PictureRoutines.h"
#include "model/settings/ZelSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPainter>

namespace {

// The decoder's format of a picture content type; empty for any other type.
QByteArray pictureFormat(int type) {
    switch (type) {
    case 2:
        return QByteArrayLiteral("bmp");
    case 3:
        return QByteArrayLiteral("jpeg");
    case 4:
        return QByteArrayLiteral("png");
    default:
        return {};
    }
}

} // namespace

TViewerImage::TViewerImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image"));
}

void TViewerImage::SetPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void TViewerImage::SetStretch(bool stretch) {
    m_stretch = stretch;
    update();
}

QRect TViewerImage::PictureRect() const {
    if (m_picture.isNull())
        return {};
    QSize size = m_picture.size();
    const bool larger = size.width() > width() || size.height() > height();
    // A picture too large on either side is shrunk even without m_stretch; one that fits is
    // enlarged only with it. An 800 x 600 picture in a 400 x 400 control becomes 400 x 300 at (0,
    // 50).
    if (m_stretch || larger)
        size = size.scaled(this->size(), Qt::KeepAspectRatio);
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void TViewerImage::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), m_picture);
}

TBitmapViewerForm::TBitmapViewerForm(QWidget* owner) : TBaseViewerForm(owner) {
    setObjectName(QStringLiteral("BitmapViewerForm"));
    setWindowTitle(tr("Bild-Betrachter"));
    resize(640, 480);
    m_image = new TViewerImage(MainPanel());
    auto* panelLayout = new QVBoxLayout(MainPanel());
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_image);
    m_stretchCheckBox = new QCheckBox(tr("Vergrößern"), ButtonPanel());
    m_stretchCheckBox->setObjectName(QStringLiteral("StretchCheckBox"));
    m_stretchCheckBox->setToolTip(tr("Bild auf Fenstergröße vergrößern"));
    static_cast<QBoxLayout*>(ButtonPanel()->layout())->insertWidget(0, m_stretchCheckBox);
    m_stretchCheckBox->setChecked(ZelSettings() ? ZelSettings()->GetStretchBitmap() : true);
    // Applied by hand once: the signal is not connected yet, and the control itself starts out
    // stretched, which would contradict a stored false.
    StretchCheckBoxClick();
    connect(m_stretchCheckBox, &QCheckBox::toggled, this, &TBitmapViewerForm::StretchCheckBoxClick);
}

TBitmapViewerForm::~TBitmapViewerForm() {
    // The check box still exists here, as child widgets are deleted only by the base class
    // destructor.
    if (ZelSettings())
        ZelSettings()->SetStretchBitmap(m_stretchCheckBox->isChecked());
}

void TBitmapViewerForm::LoadData(int AType, const QByteArray& AData) {
    const QByteArray format = pictureFormat(AType);
    // Any other type leaves the picture as it was and raises nothing.
    if (format.isEmpty())
        return;
    try {
        m_image->SetPicture(DecodePictureBytes(AData, format));
    } catch (const EPictureError&) {
        throw EContentViewerError(tr("Das Bild kann nicht gelesen werden."));
    }
}

void TBitmapViewerForm::StretchCheckBoxClick() {
    m_image->SetStretch(m_stretchCheckBox->isChecked());
}
