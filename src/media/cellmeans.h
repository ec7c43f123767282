#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>

struct AVFrame;

namespace velastra {

// A frame reduced to a grid of cells, each the mean of its pixels, as 32-bit blue, green, red and
// 0xFF at to, rows stride bytes apart; for the flame finder, which needs no more. 4:2:0 frames
// (limited or full range, BT.601) are averaged straight from their planes, far faster than
// libswscale scales them; false for other formats (scale them instead).
bool cell_means(const AVFrame &frame, QSize grid, uint8_t *to, int stride);

// A frame's size in pixels, unturned.
QSize frame_size(const AVFrame &frame);

// A 4:2:0 frame as a small picture of size, each pixel the frame's nearest one, unturned: a thumbnail
// made for nothing, where most will not be kept; null for other formats.
QImage sampled_picture(const AVFrame &frame, QSize size);

} // namespace velastra
