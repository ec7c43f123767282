/*
 * Makes small RGB pictures from YUV 4:2:0 frames without converting every pixel. cell_means
 * averages the three planes over a grid and converts one colour per cell, while sampled_picture
 * converts single pixels picked at even distances. Both take only YUV420P and YUVJ420P and repeat
 * the same colour formula, so a change to it belongs in both.
 */
#include "media/cellmeans.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace velastra {

namespace {

// The means of a plane's cells, row by row of cells. Every few rows are enough for a mean, and
// cost a fraction of all.
void plane_means(const uint8_t *plane, int stride, int width, int height, QSize grid,
                 std::vector<double> &means)
{
    const size_t cells = static_cast<size_t>(grid.width() * grid.height());
    means.assign(cells, 0);
    std::vector<double> counts(cells, 0);
    // Shared borders leave no column out and count none twice: a width of 10 in 4 cells gives 0,
    // 2, 5, 7, 10.
    std::vector<int> edges(static_cast<size_t>(grid.width() + 1));
    for (int cx = 0; cx <= grid.width(); ++cx)
        edges[static_cast<size_t>(cx)] = cx * width / grid.width();
    // About six rows per cell: 480 rows in 10 cells give a step of 8, starting at row 4. Low cells
    // fall back to every row.
    const int step = std::max(1, height / grid.height() / 6);
    for (int y = step / 2; y < height; y += step) {
        const uint8_t *row = plane + static_cast<std::ptrdiff_t>(y) * stride;
        // The division has to come before the last multiplication, as it rounds down to the row of
        // cells: row 100 of 480 with 10 rows of cells is in row 2, which starts at index 2 *
        // grid.width().
        const size_t first = static_cast<size_t>(y * grid.height() / height * grid.width());
        for (int cx = 0; cx < grid.width(); ++cx) {
            const int from = edges[static_cast<size_t>(cx)], to = edges[static_cast<size_t>(cx) + 1];
            unsigned sum = 0;
            for (int x = from; x < to; ++x)
                sum += row[x];
            means[first + static_cast<size_t>(cx)] += sum;
            counts[first + static_cast<size_t>(cx)] += to - from;
        }
    }
    for (size_t c = 0; c < cells; ++c)
        means[c] /= std::max(1.0, counts[c]);
}

} // namespace

// Writes four bytes per cell in the order blue, green, red, alpha, with rows stride bytes apart.
// On false nothing has been written.
bool cell_means(const AVFrame &frame, QSize grid, uint8_t *to, int stride)
{
    const auto format = static_cast<AVPixelFormat>(frame.format);
    // Two pixels per cell each way leave at least one chroma sample per cell, as the chroma planes
    // have half the size.
    if ((format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P) || frame.width < grid.width() ||
        frame.height < grid.height() || frame.width < 2 * grid.width() || frame.height < 2 * grid.height())
        return false;
    // Limited range holds luma in 16 to 235 and chroma in 16 to 240, and is stretched below: luma
    // 235 becomes 219 * 255 / 219 = 255.
    const bool full = format == AV_PIX_FMT_YUVJ420P || frame.color_range == AVCOL_RANGE_JPEG;
    // Rounded up, as an odd width has a chroma sample for its last column: 5 pixels have 3.
    const int cw = (frame.width + 1) / 2, ch = (frame.height + 1) / 2;
    std::vector<double> y, u, v;
    plane_means(frame.data[0], frame.linesize[0], frame.width, frame.height, grid, y);
    plane_means(frame.data[1], frame.linesize[1], cw, ch, grid, u);
    plane_means(frame.data[2], frame.linesize[2], cw, ch, grid, v);
    for (int cy = 0; cy < grid.height(); ++cy) {
        uint8_t *out = to + static_cast<std::ptrdiff_t>(cy) * stride;
        for (int cx = 0; cx < grid.width(); ++cx) {
            const size_t c = static_cast<size_t>(cy * grid.width() + cx);
            const double pb = u[c] - 128, pr = v[c] - 128;
            // BT.601 to RGB.
            const double l = full ? y[c] : (y[c] - 16) * 255.0 / 219.0;
            const double k = full ? 1.0 : 255.0 / 224.0;
            const double rgb[3] = {l + 1.402 * k * pr, l - 0.344136 * k * pb - 0.714136 * k * pr,
                                   l + 1.772 * k * pb};
            // Some YUV values lie outside RGB, and without the clamp the cast to a byte would wrap
            // them round.
            for (int i = 0; i < 3; ++i)
                out[cx * 4 + 2 - i] = static_cast<uint8_t>(std::clamp(std::lround(rgb[i]), 0L, 255L));
            out[cx * 4 + 3] = 0xFF;
        }
    }
    return true;
}

QSize frame_size(const AVFrame &frame)
{
    return {frame.width, frame.height};
}

// Takes the nearest pixel without averaging, so fine detail may be missed. Other formats, an empty
// size or a frame below 2 by 2 give a null image.
QImage sampled_picture(const AVFrame &frame, QSize size)
{
    const auto format = static_cast<AVPixelFormat>(frame.format);
    if ((format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P) || size.isEmpty() ||
        frame.width < 2 || frame.height < 2)
        return QImage();
    const bool full = format == AV_PIX_FMT_YUVJ420P || frame.color_range == AVCOL_RANGE_JPEG;
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // The middle of the target row, scaled to the frame: 1080 rows to 270 give 2 for the first
        // and 1078 for the last. The result stays below frame.height, also when enlarging.
        const int sy = (2 * y + 1) * frame.height / (2 * size.height());
        const uint8_t *luma = frame.data[0] + static_cast<std::ptrdiff_t>(sy) * frame.linesize[0];
        // One chroma row serves two luma rows, hence half of sy; the columns do the same with sx.
        const uint8_t *cb = frame.data[1] + static_cast<std::ptrdiff_t>(sy / 2) * frame.linesize[1];
        const uint8_t *cr = frame.data[2] + static_cast<std::ptrdiff_t>(sy / 2) * frame.linesize[2];
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int sx = (2 * x + 1) * frame.width / (2 * size.width());
            const double l = full ? luma[sx] : (luma[sx] - 16) * 255.0 / 219.0;
            const double k = full ? 1.0 : 255.0 / 224.0;
            const double pb = cb[sx / 2] - 128.0, pr = cr[sx / 2] - 128.0;
            auto channel = [](double value) {
                return static_cast<int>(std::clamp(std::lround(value), 0L, 255L));
            };
            out[x] = qRgb(channel(l + 1.402 * k * pr), channel(l - 0.344136 * k * pb - 0.714136 * k * pr),
                          channel(l + 1.772 * k * pb));
        }
    }
    return picture;
}

} // namespace velastra
