#include "video/imageconvert.h"

#include <opencv2/imgproc.hpp>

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
