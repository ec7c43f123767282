#pragma once

#include "media/videodecoder.h"
#include "media/yuvconvert.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace velastra {

// A painted layer of the output picture in 4:2:0 with alpha, converted once from a premultiplied
// picture so that each frame only blends it. Per pixel: alpha (0..255) and luma premultiplied by
// it, in 1/255 steps; per 2 x 2 pixels: their mean alpha and chroma premultiplied likewise, so that
// the edges of what is drawn, where alpha varies within a chroma sample, keep their colour. left,
// top, width and height are even, in the frame's pixels.
struct YuvaOverlay {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha, chroma_alpha;
    std::vector<uint16_t> luma, u, v;
    // For each pair of rows, the runs [from, to) of columns (even, from the overlay's left) where
    // something is drawn; a frame blends only these.
    std::vector<std::vector<std::pair<int, int>>> runs;
};

// picture (ARGB32 premultiplied; any other format is converted) placed at at in the frame; at is
// moved to even coordinates and the picture's size rounded up to even, with nothing in the extra.
YuvaOverlay yuva_overlay(const QImage &picture, QPoint at = QPoint());

// Blends overlay onto rows [top, bottom) of a frame of 4:2:0 planes height rows high, where it
// covers them: out = (premultiplied + (255 - alpha) * frame + 127) / 255 for each luma and chroma
// sample. Integer arithmetic only, the same on every machine. top and bottom are even (or bottom
// the frame's height).
void blend_overlay(const YuvaOverlay &overlay, const Yuv420Planes &frame, int frame_width, int frame_height,
                   int top, int bottom);

// One output frame in 4:2:0: the video (8-bit 4:2:0, BT.601 limited range, at the output's size),
// shared and never written, and the overlays to blend onto it in order.
struct ComposedFrame {
    DecodedFrame video;
    std::vector<std::shared_ptr<const YuvaOverlay>> overlays;
};

// Rows [top, bottom) of frame, composed into out (planes of the video's size); top even.
void compose_rows(const ComposedFrame &frame, const Yuv420Planes &out, int top, int bottom);
// A picture (32-bit, blue, green, red and a fourth byte in memory, any other format converted)
// converted into a 4:2:0 frame as the encoder converts pictures; null when memory runs out.
DecodedFrame yuv420_frame(const QImage &picture);
// The composed frame as pixels of blue, green, red and 0xFF, for showing it.
QImage composed_picture(const ComposedFrame &frame);

} // namespace velastra
