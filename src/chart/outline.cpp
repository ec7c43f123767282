#include "chart/outline.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velastra {

namespace {

// A dark picture of where image draws in colour, grown by width pixels in every direction (the
// maximum over a square). Only coloured pixels count: the grey grid and the white legend stay
// as they are, and the picture's empty parts cost little.
QImage dark_outline(const QImage &image, int width)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<uint8_t> grown_rows(size_t(w) * size_t(h), 0), grown(grown_rows.size(), 0);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uint8_t *row = grown_rows.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0)
                continue;
            // Premultiplied, so a half-covered red pixel counts half.
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            const auto colour = uint8_t(std::max({r, g, b}) - std::min({r, g, b}));
            if (colour == 0)
                continue;
            for (int i = std::max(0, x - width); i <= std::min(w - 1, x + width); ++i)
                row[i] = std::max(row[i], colour);
        }
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t *row = grown_rows.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0)
                continue;
            for (int j = std::max(0, y - width); j <= std::min(h - 1, y + width); ++j) {
                uint8_t &out = grown[size_t(j) * size_t(w) + size_t(x)];
                out = std::max(out, row[x]);
            }
        }
    }
    QImage outline(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(outline.scanLine(y));
        const uint8_t *row = grown.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(row[x] / 16, row[x] / 16, row[x] / 16, row[x]); // near-black
    }
    return outline;
}

} // namespace

QRectF OutlineEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(-kWidth, -kWidth, kWidth, kWidth);
}

void OutlineEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    QImage picture = source.toImage();
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QTransform kept = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, dark_outline(picture, kWidth));
    painter->drawImage(offset, picture);
    painter->setWorldTransform(kept);
}

} // namespace velastra
