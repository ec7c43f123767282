/*
 * Sets libavutil's global log level to warnings and worse, or to silence.
 */
#include "media/ffmpeglog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace velastra {

void quiet_ffmpeg_log(FfmpegLog shown)
{
    av_log_set_level(shown == FfmpegLog::Warnings ? AV_LOG_WARNING : AV_LOG_QUIET);
}

} // namespace velastra
