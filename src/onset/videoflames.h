#pragma once

#include "onset/flamefinder.h"

#include <QString>

#include <atomic>
#include <functional>

namespace velastra {

// A video's flames, found on its frames decoded and scaled down to the finder's grid with a decoder
// of its own: for the renderer, and for the studio where it has no small pictures. progress gets
// the share of the stated frames done now and then; cancel stops it between frames (then the
// scores so far). error receives why the file cannot be decoded. With a picture size, the scores
// hold a picture of each onset's frame of that size.
FlameScores find_video_flames(const QString &path, const std::atomic<bool> &cancel,
                              const std::function<void(double)> &progress = {}, QString *error = nullptr,
                              QSize picture_size = QSize());

} // namespace velastra
