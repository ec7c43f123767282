#pragma once

#include <QString>

namespace velastra {

enum class VideoCodec { Mpeg4, H264 };

// How an output is encoded, as the options hold it; media's encoder takes it as it is.
struct EncoderSettings {
    VideoCodec codec = VideoCodec::Mpeg4;
    int crf = 20;                                // h264 only
    QString preset = QStringLiteral("veryfast"); // h264 only
    // Fixed, not taken from the machine, so that the same inputs give the same bytes on any number of
    // cores (x264's bytes still follow the processor's instruction sets).
    int threads = 8;
    // The encoder's threads stand behind the caller's (see lower_this_thread_priority): where one
    // thread decodes beside them, it alone paces the render, and they catch up from its queue.
    bool behind_decoding = false;
    // The output's name, when the file is written through another path (an unnamed file's
    // /proc/self/fd/N): its extension picks the container, and messages name it.
    QString named_as;
};

// The container (FFmpeg's muxer name) that an output's extension picks: .mp4, .mkv or .mov; null
// for any other.
const char *container_for(const QString &path);
// Why path names no container the encoder writes; empty when it names one.
QString container_problem(const QString &path);

} // namespace velastra
