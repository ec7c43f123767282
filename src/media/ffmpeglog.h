#pragma once

namespace velastra {

// What FFmpeg's libraries write to the standard error themselves, for the whole process.
enum class FfmpegLog { Nothing, Warnings };

void quiet_ffmpeg_log(FfmpegLog shown);

} // namespace velastra
