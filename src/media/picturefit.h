#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

struct AVFrame;
struct SwsContext;

namespace velastra {

// Where a picture of source size goes in target: scaled to fit, aspect kept, centred.
QRect fit_rect(QSize source, QSize target);

// A frame scaled to fit a picture of target's size, aspect kept, centred on black, in one pass of
// libswscale. scaler is the caller's, kept between calls; null image when it cannot be converted.
QImage fitted_picture(const AVFrame &frame, QSize target, SwsContext *&scaler);

} // namespace velastra
