#include "ui/IconTheme.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace {

const QString fallbackTheme = QStringLiteral("breeze");

// The program icon: its drawing is read once, when a window first asks for the icon, and each size drawn
// once. (Qt's engine for a drawing reads the file again for every size, and a window system asks every
// window for several sizes.)
class TProgramIconEngine : public QIconEngine {
public:
    explicit TProgramIconEngine(const QString& file) : m_drawing(std::make_shared<Drawing>(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const quint64 key =
            (quint64(quint32(size.width())) << 34) | (quint64(quint32(size.height())) << 2) | quint64(mode);
        QPixmap& drawn = m_drawing->pixmaps[key];
        if (drawn.isNull())
            drawn = draw(size, mode);
        return drawn;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)};
    }

    QIconEngine* clone() const override { return new TProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ZelProgramIcon"); }

private:
    struct Drawing {
        explicit Drawing(const QString& path) : file(path) {}
        QString file;
        std::unique_ptr<QSvgRenderer> renderer;
        QHash<quint64, QPixmap> pixmaps;
    };

    QPixmap draw(const QSize& size, QIcon::Mode mode) const {
        if (!m_drawing->renderer)
            m_drawing->renderer = std::make_unique<QSvgRenderer>(m_drawing->file);
        QSvgRenderer& renderer = *m_drawing->renderer;
        if (!renderer.isValid() || size.isEmpty())
            return {};
        QSize fitted = renderer.defaultSize();
        fitted.scale(size, Qt::KeepAspectRatio);
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QPixmap normal = QPixmap::fromImage(image);
        if (mode == QIcon::Normal)
            return normal;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    std::shared_ptr<Drawing> m_drawing;
};

} // namespace

void InstallIconTheme() {
    Q_INIT_RESOURCE(ZelIcons);
    // Without a desktop (a bare window manager, or no display) Qt may name no theme and search no system
    // folder; the themes lie in the "icons" folders of the XDG data folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(fallbackTheme);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(fallbackTheme);
    QApplication::setWindowIcon(QIcon(new TProgramIconEngine(QString::fromLatin1(ProgramIconPath))));
}

QIcon ToolIcon(const QString& name) {
    if (name.startsWith(QLatin1Char(':')))
        return QIcon(name);
    return QIcon::fromTheme(name);
}
