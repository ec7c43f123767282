/*
 * Fits video frames into a target size, as 4:2:0 planes or as 32-bit pixels, with their
 * proportions kept and black around them. orientation_of reduces a display matrix to a flip and a
 * quarter turn, and fit_rect finds where the picture goes. fitted_frame and fitted_picture scale
 * through the caller's Scaler, which keeps one libswscale context from call to call. A frame that
 * already has the right size, format and range is not scaled, and a turned one goes through
 * fitted_picture in both cases.
 */
#include "media/picturefit.h"

#include "media/yuvconvert.h"

#include <QPainter>
#include <QTransform>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace velastra {

QRect fit_rect(QSize source, QSize target)
{
    if (source.isEmpty() || target.isEmpty())
        return QRect();
    // A 1920 x 1080 source in 640 x 640 becomes 640 x 360 at (0, 140). When the space left over is
    // odd, the extra row or column goes below or to the right.
    const QSize scaled = source.scaled(target, Qt::KeepAspectRatio);
    return QRect(QPoint((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2),
                 scaled);
}

Orientation orientation_of(const int32_t matrix[9])
{
    // Only the signs count: a matrix may scale as well.
    auto sign = [](int32_t value) { return value > 655 ? 1 : value < -655 ? -1 : 0; };
    // Entries from -655 to 655 count as zero, so small rounding remains do not hide a plain
    // quarter turn.
    int a = sign(matrix[0]), b = sign(matrix[1]);
    const int c = sign(matrix[3]), d = sign(matrix[4]);
    // Each row must have one entry left, and the two in different columns; anything else, such as
    // a turn by 45 degrees, gives the default orientation.
    if (std::abs(a) + std::abs(b) != 1 || std::abs(c) + std::abs(d) != 1 || std::abs(a) != std::abs(d))
        return {};
    Orientation turn;
    // A mirroring matrix is a flip of x followed by a turn: the matrix with its first row negated.
    turn.mirrored = a * d - b * c < 0;
    if (turn.mirrored) {
        a = -a;
        b = -b;
    }
    // Signs a, b, c, d of 0, 1, -1, 0 have the determinant 1, so no flip, and b == 1 gives 90.
    // With -1, 0, 0, 1 it is -1: the first row is negated, a becomes 1, and a flip without a turn
    // remains.
    turn.clockwise = a == 1 ? 0 : a == -1 ? 180 : b == 1 ? 90 : 270;
    return turn;
}

Scaler::~Scaler()
{
    sws_freeContext(context);
}

bool Scaler::scale(const AVFrame &frame, QSize size, uint8_t *to, int stride, Filter filter)
{
    // Hands back the same context while sizes, formats and filter stay the same, and otherwise
    // frees it and makes another; on failure it is null, so nothing stale is kept.
    context = sws_getCachedContext(context, frame.width, frame.height,
                                   static_cast<AVPixelFormat>(frame.format), size.width(), size.height(),
                                   AV_PIX_FMT_BGRA, filter == Filter::Bilinear ? SWS_BILINEAR : SWS_BICUBIC,
                                   nullptr, nullptr, nullptr);
    if (!context)
        return false;
    // libswscale reads four planes and strides, however many the format has.
    uint8_t *planes[4] = {to, nullptr, nullptr, nullptr};
    const int strides[4] = {stride, 0, 0, 0};
    sws_scale(context, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return true;
}

bool Scaler::scale_420(const AVFrame &frame, QSize size, uint8_t *const planes[3], const int strides[3])
{
    const auto format = static_cast<AVPixelFormat>(frame.format);
    context = sws_getCachedContext(context, frame.width, frame.height, format, size.width(), size.height(),
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!context)
        return false;
    // A full-range frame that says so only in its colour range, not in its format.
    if (frame.color_range == AVCOL_RANGE_JPEG && format == AV_PIX_FMT_YUV420P) {
        // From full range (1) to limited (0), with the same BT.601 coefficients on both sides; the
        // last three values leave brightness, contrast and saturation as they are.
        const int *table = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(context, table, 1, table, 0, 0, 1 << 16, 1 << 16);
    }
    uint8_t *to[4] = {planes[0], planes[1], planes[2], nullptr};
    const int stride[4] = {strides[0], strides[1], strides[2], 0};
    sws_scale(context, frame.data, frame.linesize, 0, frame.height, to, stride);
    return true;
}

std::shared_ptr<AVFrame> fitted_frame(const std::shared_ptr<AVFrame> &frame, QSize target, Scaler &scaler,
                                      Orientation turn)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return nullptr;
    const QSize coded(frame->width, frame->height);
    // Nothing to do: the caller gets the same frame, shared and not copied, so writing to the
    // result would change the source.
    if (turn.upright() && coded == target && frame->format == AV_PIX_FMT_YUV420P &&
        frame->color_range != AVCOL_RANGE_JPEG)
        return frame;
    std::shared_ptr<AVFrame> fitted(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    if (!fitted)
        return nullptr;
    fitted->format = AV_PIX_FMT_YUV420P;
    fitted->width = target.width();
    fitted->height = target.height();
    fitted->color_range = AVCOL_RANGE_MPEG;
    if (av_frame_get_buffer(fitted.get(), 0) < 0)
        return nullptr;
    if (!turn.upright()) {
        // Turned pixel by pixel in colour, then converted as a composed picture is.
        const QImage picture = fitted_picture(*frame, target, scaler, turn);
        if (picture.isNull())
            return nullptr;
        bgrx_to_yuv420(picture.constBits(), static_cast<int>(picture.bytesPerLine()), target.width(),
                       target.height(), 0, target.height(),
                       {fitted->data[0], fitted->data[1], fitted->data[2], fitted->linesize[0],
                        fitted->linesize[1], fitted->linesize[2]});
        return fitted;
    }
    // 1920 x 1080 in 854 x 480 gives 853 x 480, which the rounding below makes 852 x 480; the two
    // columns left at the right stay black.
    QRect place = fit_rect(coded, target);
    // On whole chroma samples.
    place = QRect(place.x() & ~1, place.y() & ~1, place.width() & ~1, place.height() & ~1);
    // Fresh buffers hold no defined picture, so wherever the scaled one does not cover the target,
    // the whole frame is first made black: luma 16 and chroma 128.
    if (place != QRect(QPoint(), target)) {
        for (int row = 0; row < target.height(); ++row)
            std::memset(fitted->data[0] + static_cast<ptrdiff_t>(row) * fitted->linesize[0], 16,
                        static_cast<size_t>(target.width()));
        for (int row = 0; row < (target.height() + 1) / 2; ++row) {
            std::memset(fitted->data[1] + static_cast<ptrdiff_t>(row) * fitted->linesize[1], 128,
                        static_cast<size_t>(target.width() + 1) / 2);
            std::memset(fitted->data[2] + static_cast<ptrdiff_t>(row) * fitted->linesize[2], 128,
                        static_cast<size_t>(target.width() + 1) / 2);
        }
    }
    // Position and size are even, so the halves are exact and the chroma lies under its own luma.
    // The strides stay those of the whole frame, which lets the scaler write straight into its
    // place.
    uint8_t *const planes[3] = {
        fitted->data[0] + static_cast<ptrdiff_t>(place.y()) * fitted->linesize[0] + place.x(),
        fitted->data[1] + static_cast<ptrdiff_t>(place.y() / 2) * fitted->linesize[1] + place.x() / 2,
        fitted->data[2] + static_cast<ptrdiff_t>(place.y() / 2) * fitted->linesize[2] + place.x() / 2};
    if (!scaler.scale_420(*frame, place.size(), planes, fitted->linesize))
        return nullptr;
    return fitted;
}

QImage fitted_picture(const AVFrame &frame, QSize target, Scaler &scaler, Orientation turn)
{
    QImage canvas(target, QImage::Format_RGB32);
    if (canvas.isNull() || frame.width <= 0 || frame.height <= 0)
        return QImage();
    const bool sideways = turn.clockwise == 90 || turn.clockwise == 270;
    const QSize coded(frame.width, frame.height);
    // Fitted as it will be seen: 1920 x 1080 turned by 90 degrees goes into 640 x 640 as 360 x 640
    // at (140, 0), and is scaled to 640 x 360 before the turn.
    const QRect place = fit_rect(sideways ? coded.transposed() : coded, target);
    if (!turn.upright()) {
        // Scaled at the size it has before it is turned, then turned and mirrored pixel by pixel.
        QImage scaled(sideways ? place.size().transposed() : place.size(), QImage::Format_RGB32);
        if (scaled.isNull())
            return QImage();
        if (!scaler.scale(frame, scaled.size(), scaled.bits(), static_cast<int>(scaled.bytesPerLine())))
            return QImage();
        // The flip comes before the turn, the order in which orientation_of takes the matrix
        // apart; the other way round, a mirrored quarter turn would come out upside down.
        if (turn.mirrored)
            scaled = scaled.mirrored(true, false);
        if (turn.clockwise)
            scaled = scaled.transformed(QTransform().rotate(turn.clockwise));
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(place.topLeft(), scaled);
        return canvas;
    }
    // The usual source, 4:2:0 in limited range at the picture's size: an exact conversion of our
    // own, so that the picture is the same on every machine.
    if (coded == target && frame.format == AV_PIX_FMT_YUV420P && frame.color_range != AVCOL_RANGE_JPEG) {
        yuv420_to_bgrx({frame.data[0], frame.data[1], frame.data[2], frame.linesize[0], frame.linesize[1],
                        frame.linesize[2]},
                       frame.width, frame.height, canvas.bits(), static_cast<int>(canvas.bytesPerLine()));
        return canvas;
    }
    // Black is needed only where the scaler will not write.
    if (place != canvas.rect())
        canvas.fill(Qt::black);
    // Scaled straight into the canvas: the pointer starts at the top left pixel of place, 4 bytes
    // to a pixel, and the canvas's stride steps over the bars.
    if (!scaler.scale(frame, place.size(), canvas.scanLine(place.y()) + 4 * place.x(),
                      static_cast<int>(canvas.bytesPerLine())))
        return QImage();
    // RGB32 keeps its fourth byte at 0xFF; BGRA from a picture without alpha is already opaque.
    return canvas;
}

} // namespace velastra
