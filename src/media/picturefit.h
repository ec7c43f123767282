#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>

struct AVFrame;
struct SwsContext;

namespace velastra {

// Where a picture of source size goes in target: scaled to fit, aspect kept, centred.
QRect fit_rect(QSize source, QSize target);

// How a frame is turned to be seen upright, as the stream's display matrix says (phones record
// sideways and say so): mirrored left to right first, then turned clockwise.
struct Orientation {
    bool mirrored = false;
    int clockwise = 0; // 0, 90, 180 or 270 degrees
    bool upright() const { return !mirrored && clockwise == 0; }
};

// The orientation of a display matrix (FFmpeg's: 3 x 3, 16.16 fixed point, applied to row vectors);
// upright for one that does more than quarter turns and mirroring.
Orientation orientation_of(const int32_t matrix[9]);

// Scales and converts frames with libswscale, keeping its context between frames of the same
// sizes and formats.
class Scaler {
public:
    enum class Filter { Bicubic, Bilinear };
    Scaler() = default;
    ~Scaler();
    Scaler(const Scaler &) = delete;
    Scaler &operator=(const Scaler &) = delete;

    // frame scaled to size into pixels of blue, green, red and alpha (0xFF where the frame has
    // none) at to, rows stride bytes apart; false when it cannot be converted.
    bool scale(const AVFrame &frame, QSize size, uint8_t *to, int stride, Filter filter = Filter::Bicubic);
    // frame scaled to size into 8-bit 4:2:0 in the BT.601 limited range; false when it cannot be.
    bool scale_420(const AVFrame &frame, QSize size, uint8_t *const planes[3], const int strides[3]);

private:
    SwsContext *context = nullptr;
};

// A frame turned upright as turn says and scaled to fit a picture of target's size, aspect kept,
// centred on black, in one pass of scaler (the turn itself is exact); null image when it cannot be
// converted.
QImage fitted_picture(const AVFrame &frame, QSize target, Scaler &scaler, Orientation turn = {});

// The same in 8-bit 4:2:0 in the BT.601 limited range, on black: the frame itself where it already
// is that at target's size, upright; null when it cannot be converted.
std::shared_ptr<AVFrame> fitted_frame(const std::shared_ptr<AVFrame> &frame, QSize target, Scaler &scaler,
                                      Orientation turn = {});

} // namespace velastra
