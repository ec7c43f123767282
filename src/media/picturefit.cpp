#include "media/picturefit.h"

#include "media/yuvconvert.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace velastra {

QRect fit_rect(QSize source, QSize target)
{
    if (source.isEmpty() || target.isEmpty())
        return QRect();
    const QSize scaled = source.scaled(target, Qt::KeepAspectRatio);
    return QRect(QPoint((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2),
                 scaled);
}

QImage fitted_picture(const AVFrame &frame, QSize target, SwsContext *&scaler)
{
    QImage canvas(target, QImage::Format_RGB32);
    if (canvas.isNull() || frame.width <= 0 || frame.height <= 0)
        return QImage();
    const QRect place = fit_rect(QSize(frame.width, frame.height), target);
    // The usual source, 4:2:0 in limited range at the picture's size: an exact conversion of our
    // own, so that the picture is the same on every machine.
    if (QSize(frame.width, frame.height) == target && frame.format == AV_PIX_FMT_YUV420P &&
        frame.color_range != AVCOL_RANGE_JPEG) {
        yuv420_to_bgrx({frame.data[0], frame.data[1], frame.data[2], frame.linesize[0], frame.linesize[1],
                        frame.linesize[2]},
                       frame.width, frame.height, canvas.bits(), static_cast<int>(canvas.bytesPerLine()));
        return canvas;
    }
    if (place != canvas.rect())
        canvas.fill(Qt::black);
    scaler = sws_getCachedContext(scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                  place.width(), place.height(), AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr,
                                  nullptr, nullptr);
    if (!scaler)
        return QImage();
    uint8_t *planes[1] = {canvas.scanLine(place.y()) + 4 * place.x()};
    const int strides[1] = {static_cast<int>(canvas.bytesPerLine())};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    // RGB32 keeps its fourth byte at 0xFF; BGRA from a picture without alpha is already opaque.
    return canvas;
}

} // namespace velastra
