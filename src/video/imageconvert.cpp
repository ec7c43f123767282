#include "video/imageconvert.h"

#include <opencv2/imgproc.hpp>

namespace velastra {

cv::Mat qimage_to_mat(const QImage &image)
{
    cv::Mat result;
    // The headers borrow the image's pixels; the conversion is the one copy, into a buffer of
    // the result's own, so the image may go as soon as this returns.
    const auto step = static_cast<size_t>(image.bytesPerLine());
    auto *pixels = const_cast<uchar *>(image.constBits());
    switch (image.format()) {
    case QImage::Format_ARGB32_Premultiplied: {
        const cv::Mat view(image.height(), image.width(), CV_8UC4, pixels, step);
        cv::cvtColor(view, result, cv::COLOR_BGRA2BGR, 0);
        break;
    }
    case QImage::Format_RGB888: {
        const cv::Mat view(image.height(), image.width(), CV_8UC3, pixels, step);
        cv::cvtColor(view, result, cv::COLOR_RGB2BGR, 0);
        break;
    }
    default:
        break;
    }
    return result;
}

QImage mat_to_qimage(const cv::Mat &bgr)
{
    if (bgr.empty() || bgr.type() != CV_8UC3)
        return QImage();
    // RGB32 lies in memory as B, G, R, 0xFF: one conversion straight into the image's buffer, and
    // the pixmap made from it needs no conversion of its own.
    QImage image(bgr.cols, bgr.rows, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    cv::Mat view(image.height(), image.width(), CV_8UC4, image.bits(),
                 static_cast<size_t>(image.bytesPerLine()));
    cv::cvtColor(bgr, view, cv::COLOR_BGR2BGRA, 4);
    return image;
}

cv::Mat turned_upright(const cv::Mat &frame, Orientation turn)
{
    if (turn.upright() || frame.empty())
        return frame;
    cv::Mat mirrored = frame;
    if (turn.mirrored)
        cv::flip(frame, mirrored, 1);
    if (turn.clockwise == 0)
        return mirrored;
    cv::Mat turned;
    cv::rotate(mirrored, turned,
               turn.clockwise == 90    ? cv::ROTATE_90_CLOCKWISE
               : turn.clockwise == 180 ? cv::ROTATE_180
                                       : cv::ROTATE_90_COUNTERCLOCKWISE);
    return turned;
}

} // namespace velastra
