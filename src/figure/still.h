#pragma once

#include "job/renderoptions.h"
#include "job/renderresult.h"

#include <QImage>

namespace velastra {

// The frame of video a player shows at video time seconds (the last frame at or before it), fitted
// to 1920 × 1080; a null image, and error saying why, where there is none.
QImage frame_at(const QString &video, double seconds, QString *error);

// velastra-render --still: reads the curve file (and the frame at --still-at) and writes the report
// figure into o.still, whole or not at all, as the video is written. The result's exit code is 1
// where a file could not be read or written; its summary names the axes and the size written.
RenderResult write_still(const RenderOptions &o);

} // namespace velastra
