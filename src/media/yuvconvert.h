#pragma once

#include <cstdint>

namespace velastra {

// BT.601 in 15-bit fixed point, small enough for 16-bit lanes: Y = 16 + (65.481 R + 128.553 G +
// 24.966 B) / 255; each chroma row sums to zero so that grey stays at 128 exactly. The overlay's
// conversion (overlayblend.h) weighs its colours with the same.
namespace bt601 {
constexpr int kYr = 8414, kYg = 16520, kYb = 3208;
constexpr int kUr = -4857, kUg = -9535, kUb = 14392;
constexpr int kVr = 14392, kVg = -12052, kVb = -2340;
} // namespace bt601

// Where a 4:2:0 picture goes: three planes with their strides.
struct Yuv420Planes {
    uint8_t *y = nullptr, *u = nullptr, *v = nullptr;
    int y_stride = 0, u_stride = 0, v_stride = 0;
};

// Converts rows [top, bottom) of a picture whose pixels lie in memory as blue, green, red and a
// fourth byte (ignored) into 8-bit 4:2:0 in the BT.601 limited range, as players assume for video
// that does not say otherwise. Each chroma sample is the mean of its 2 x 2 pixels; at an odd edge
// the last column or row stands in for the missing one. Integer arithmetic only, so the result is
// the same on every machine however the compiler vectorises it. top must be even; bottom is even
// or the picture's height.
void bgrx_to_yuv420(const uint8_t *pixels, int stride, int width, int height, int top, int bottom,
                    const Yuv420Planes &out);

// The way back, for showing a decoded frame: 8-bit 4:2:0 in the BT.601 limited range to pixels of
// blue, green, red and 0xFF, each chroma sample standing for its 2 x 2 pixels. Integer arithmetic
// only, like the conversion above.
void yuv420_to_bgrx(const Yuv420Planes &in, int width, int height, uint8_t *pixels, int stride);

} // namespace velastra
