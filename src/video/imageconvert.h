#pragma once

#include "media/picturefit.h"

#include <QImage>
#include <opencv2/core.hpp>

namespace velastra {

// Turns a grabbed picture into an 8-bit BGR frame with a buffer of its own. Handles
// Format_ARGB32_Premultiplied and Format_RGB888; every other format gives an empty matrix.
cv::Mat qimage_to_mat(const QImage &image);

// Turns a decoded 8-bit BGR frame into an opaque picture in the format Qt paints fastest, with a
// buffer of its own. Needs no GUI, so it may run on a decoding thread.
QImage mat_to_qimage(const cv::Mat &bgr);

// A decoded frame turned upright as turn says (mirrored first, then turned clockwise).
cv::Mat turned_upright(const cv::Mat &frame, Orientation turn);

} // namespace velastra
