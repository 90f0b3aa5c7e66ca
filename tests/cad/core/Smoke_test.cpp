/*
 * Fills a small in-memory image and paints one corner, so raster painting works without a window.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(Environment, PaintsHeadless) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 2, 2, Qt::red);
    painter.end();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
}
