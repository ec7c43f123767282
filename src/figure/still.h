#pragma once

#include "figure/figure.h"
#include "job/renderoptions.h"
#include "job/renderresult.h"
#include "output/outputfile.h"

#include <QImage>

namespace velastra {

// The frame of video a player shows at video time seconds (the last frame at or before it), fitted
// to 1920 × 1080; a null image, and error saying why, where there is none.
QImage frame_at(const QString &video, double seconds, QString *error);

// Writes figure into path in the format its extension names, whole or not at all, as outputs are
// written (an existing file is replaced only with overwrite; it must not be one of inputs).
// Returns what went wrong, empty when it was written; bytes receives its size.
QString write_figure(const Figure &figure, const QString &path, bool overwrite,
                     const OutputFile::Inputs &inputs, qint64 *bytes = nullptr);

// velastra-render --still: reads the curve file (and the frame at --still-at) and writes the report
// figure into o.still, whole or not at all, as the video is written. The result's exit code is 1
// where a file could not be read or written; its summary names the axes and the size written.
RenderResult write_still(const RenderOptions &o);

} // namespace velastra
