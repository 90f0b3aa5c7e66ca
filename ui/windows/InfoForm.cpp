/*
 * Shows a fixed-size window with a drawn picture, the product name, the program version and a web
 * address that opens on a click. The constructor sets up fonts, palette and grid, lets buildTexts
 * create the labels and the button, and runs FormCreate last, because that fills the finished
 * controls with version, colours and address. A click on the address runs through TLinkLabel's
 * OnClick to HomeLabelClick, which passes the text the label shows to openAddress.
 */
#include "ui/windows/InfoForm.h"

#include "cad/routines/Colors.h"
#include "cad/routines/TextRoutines.h"
#include "cad/utils/Utils.h"
#include "ui/UiServices.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// The colour the design gives the "Blue" controls before the window replaces it.
constexpr TColor designBlue{0xA05050};

// An opener set in the services takes the address in place of the desktop; without one it goes to
// ShellExecuteAndWait.
void openAddress(const QString& address) {
    if (const auto& opener = UiServices().AddressOpener)
        opener(address);
    else
        ShellExecuteAndWait(address, {}, {}, false);
}

QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// WindowText is also the role TShadowLabel::paintEvent reads for its upper text, so this works for
// plain and shadowed labels alike.
void setTextColor(QWidget* widget, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(color));
    widget->setPalette(palette);
}

} // namespace

const QString TInfoForm::GermanHomeAddress = QStringLiteral("www.zel-kovaris.de");
const QString TInfoForm::EnglishHomeAddress = QStringLiteral("www.zel-kovaris.com");

// --- TShadowLabel ---

TShadowLabel::TShadowLabel(const QString& text, QPoint shadowOffset, QWidget* parent)
    : QLabel(text, parent), m_shadowOffset(shadowOffset) {}

// Room for the text plus its shift: a text of 90 by 50 pixels with the offset {4, 2} asks for 94
// by 52. Without the extra the layout could cut off the shadow.
QSize TShadowLabel::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return text + QSize(m_shadowOffset.x(), m_shadowOffset.y());
}

void TShadowLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = contentsRect();
    painter.setPen(QColor(Qt::lightGray));
    painter.drawText(area.translated(m_shadowOffset), Qt::AlignLeft | Qt::AlignTop, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, text());
}

// --- TLinkLabel ---

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The mouse may leave the label between press and release; a release outside does nothing, and
    // an unset OnClick is skipped.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

// --- TInfoForm ---

TInfoForm::TInfoForm(QWidget* owner) : TBaseForm(owner) {
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(tr("Info"));
    setWindowFlag(Qt::Tool);
    InstallFontSubstitutes();
    setFixedSize(548, 266);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The grid must exist before buildTexts, which fetches it through layout(). Column 0 holds the
    // picture over both rows, columns 1 and 2 the texts above the address and the button.
    auto* layout = new QGridLayout(this);
    auto* pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("PictureImage"));
    pictureLabel->setPixmap(picture());
    layout->addWidget(pictureLabel, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    buildTexts(this);
    layout->addWidget(m_homeLabel, 1, 1, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(m_closeButton, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    FormCreate();
}

void TInfoForm::buildTexts(QWidget* parent) {
    auto* texts = new QVBoxLayout;
    auto* abbreviation = new TShadowLabel(QStringLiteral("ZEL"), {4, 2}, parent);
    abbreviation->setObjectName(QStringLiteral("ProductAbbreviationLabel"));
    abbreviation->setFont(pixelFont(QStringLiteral("Times New Roman"), 48));
    auto* name = new TShadowLabel(QStringLiteral("Kovaris®"), {2, 1}, parent);
    name->setObjectName(QStringLiteral("ProductNameLabel"));
    name->setFont(pixelFont(QStringLiteral("Times New Roman"), 21));
    m_versionLabel = new QLabel(tr("Version:"), parent);
    m_versionLabel->setObjectName(QStringLiteral("BlueVersionLabel"));
    m_versionLabel->setFont(pixelFont(font().family(), 16));
    setTextColor(m_versionLabel, designBlue);
    for (QLabel* label : std::initializer_list<QLabel*>{abbreviation, name, m_versionLabel})
        texts->addWidget(label);
    texts->addStretch(1);
    static_cast<QGridLayout*>(layout())->addLayout(texts, 0, 1, 1, 2);

    m_homeLabel = new TLinkLabel(parent);
    m_homeLabel->setObjectName(QStringLiteral("HomeLabel"));
    QFont link(QStringLiteral("Tahoma"), 8);
    link.setUnderline(true);
    m_homeLabel->setFont(link);
    m_homeLabel->setCursor(Qt::PointingHandCursor);
    // The bytes run blue, green, red, so this is pure blue. The name HomeLabel lacks "Blue", so
    // FormCreate leaves this colour alone.
    setTextColor(m_homeLabel, TColor{0xFF0000});
    m_homeLabel->OnClick = [this] { HomeLabelClick(); };

    m_closeButton = new QPushButton(tr("Schließen"), parent);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TInfoForm::FormCreate() {
    const QString version = GetExeVersion();
    // An empty version keeps the caption from buildTexts; the version "1.2" gives "Version: 1.2".
    if (!version.isEmpty())
        m_versionLabel->setText(tr("Version") + QStringLiteral(": %1").arg(version));
    // The search covers nested children too and matches case, so renaming a control can change its
    // colour.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->objectName().contains(QLatin1String("Blue")))
            setTextColor(control, BlueLabelColor);
    m_homeLabel->setText(GetPrimaryLanguage() == 7 ? GermanHomeAddress : EnglishHomeAddress);
}

void TInfoForm::HomeLabelClick() {
    openAddress(QStringLiteral("http://") + m_homeLabel->text());
}

// A pneumatic cylinder with its 5/2-way valve, drawn in the colours of the window.
QPixmap TInfoForm::picture() {
    QPixmap pixmap(278, 225);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue = ColorToQColor(BlueLabelColor);
    painter.setPen(QPen(blue, 3));
    // The cylinder: barrel, piston and rod.
    painter.drawRect(40, 40, 150, 50);
    // The barrel spans 40 to 190 across and 40 to 90 down; the piston's ends at 42 and 88 keep it
    // within the outline. The rod runs on to 240, 50 pixels past the barrel.
    painter.drawLine(110, 42, 110, 88);
    painter.drawLine(110, 65, 240, 65);
    // The valve's two squares with their flow arrows.
    painter.setPen(QPen(blue, 2));
    painter.drawRect(70, 140, 50, 40);
    painter.drawRect(120, 140, 50, 40);
    painter.drawLine(82, 180, 108, 140);
    painter.drawLine(132, 140, 132, 180);
    painter.drawLine(158, 140, 158, 180);
    // The lines from the valve to the cylinder's two chambers.
    painter.drawLine(82, 140, 82, 115);
    painter.drawLine(82, 115, 60, 115);
    painter.drawLine(60, 115, 60, 90);
    // This line bends right to x 170, the one before it left to x 60, so they meet the barrel on
    // either side of the piston at 110.
    painter.drawLine(108, 140, 108, 110);
    painter.drawLine(108, 110, 170, 110);
    painter.drawLine(170, 110, 170, 90);
    // The supply: a triangle below the valve.
    QPainterPath supply;
    supply.moveTo(95, 205);
    supply.lineTo(105, 195);
    supply.lineTo(115, 205);
    supply.closeSubpath();
    painter.fillPath(supply, blue);
    painter.drawLine(105, 195, 105, 180);
    return pixmap;
}
