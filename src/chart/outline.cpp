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
// as they are. Premultiplied, a transparent pixel has no colour and a half-covered red pixel
// counts half. This runs for every composed frame: rows without colour are skipped, and the
// loops are plain so that they vectorise.
QImage dark_outline(const QImage &image, int width)
{
    const int w = image.width();
    const int h = image.height();
    const auto at = [w](std::vector<uint8_t> &plane, int y) { return plane.data() + size_t(y) * size_t(w); };
    std::vector<uint8_t> colour(size_t(w) * size_t(h)), across(colour.size(), 0);
    std::vector<bool> coloured(size_t(h), false);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uint8_t *c = at(colour, y);
        uint8_t any = 0;
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            c[x] = uint8_t(std::max(std::max(r, g), b) - std::min(std::min(r, g), b));
            any |= c[x];
        }
        if (!any)
            continue;
        coloured[size_t(y)] = true;
        uint8_t *row = at(across, y);
        for (int d = -width; d <= width; ++d) {
            const int from = std::max(0, -d), to = std::min(w, w - d);
            for (int x = from; x < to; ++x)
                row[x] = std::max(row[x], c[x + d]);
        }
    }
    QImage outline(w, h, QImage::Format_ARGB32_Premultiplied);
    std::vector<uint8_t> grown(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(outline.scanLine(y));
        std::fill(grown.begin(), grown.end(), uint8_t(0));
        bool near = false;
        for (int j = std::max(0, y - width); j <= std::min(h - 1, y + width); ++j) {
            if (!coloured[size_t(j)])
                continue;
            near = true;
            const uint8_t *row = at(across, j);
            for (int x = 0; x < w; ++x)
                grown[size_t(x)] = std::max(grown[size_t(x)], row[x]);
        }
        if (!near) {
            std::fill(line, line + w, QRgb(0));
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const uint g = grown[size_t(x)];
            line[x] = qRgba(int(g / 16), int(g / 16), int(g / 16), int(g)); // near-black
        }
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
