#include "media/videodecoder.h"

#include "media/videoencoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <QCoreApplication>

namespace velastra {

namespace {

Orientation stream_orientation(const AVStream *video)
{
    size_t side_size = 0;
    const uint8_t *side = av_stream_get_side_data(video, AV_PKT_DATA_DISPLAYMATRIX, &side_size);
    if (!side || side_size < 9 * sizeof(int32_t))
        return {};
    int32_t matrix[9];
    std::memcpy(matrix, side, sizeof matrix);
    return orientation_of(matrix);
}

} // namespace

Orientation video_orientation(const QString &path)
{
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return {};
    Orientation turn;
    // The display matrix comes with the container's headers; no frame needs decoding.
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream >= 0)
        turn = stream_orientation(format->streams[stream]);
    avformat_close_input(&format);
    return turn;
}

VideoDecoder::~VideoDecoder()
{
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

QString VideoDecoder::open(const QString &file, const ThreadChoice &threads)
{
    path = file;
    limit_instruction_sets();
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return QCoreApplication::translate("Media", "not a video that can be read");
    if (avformat_find_stream_info(format, nullptr) < 0)
        return QCoreApplication::translate("Media", "not a video that can be read");
    const AVCodec *decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return QCoreApplication::translate("Media", "no video stream that can be decoded");
    const AVStream *video = format->streams[stream];
    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    if (!codec || !packet || avcodec_parameters_to_context(codec, video->codecpar) < 0)
        return QCoreApplication::translate("Media", "out of memory");
    const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (threads)
        chosen_threads = std::max(
            threads({av_cpu_count(), QSize(codec->width, codec->height), fps, codec->has_b_frames > 0}), 0);
    codec->thread_count = chosen_threads;
    if (avcodec_open2(codec, decoder, nullptr) < 0)
        return QCoreApplication::translate("Media", "its video cannot be decoded");
    time_base = av_q2d(video->time_base);
    start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    turn = stream_orientation(video);
    frames = video->nb_frames;
    if (frames <= 0 && format->duration > 0 && fps > 0)
        frames = static_cast<long long>(static_cast<double>(format->duration) / AV_TIME_BASE * fps + 0.5);
    // An index in front announces the whole file also where the file was cut: its frames whose
    // data lie past the end are not there.
    held = frames;
    AVStream *indexed = format->streams[stream];
    const int64_t size = format->pb ? avio_size(format->pb) : -1;
    const int entries = avformat_index_get_entries_count(indexed);
    if (size > 0 && entries > 0) {
        long long inside = 0;
        for (int i = 0; i < entries; ++i) {
            const AVIndexEntry *entry = avformat_index_get_entry(indexed, i);
            if (entry && entry->pos + entry->size <= size)
                ++inside;
        }
        if (inside < entries)
            held = std::min(frames, inside);
    }
    return QString();
}

DecodedFrame VideoDecoder::next(double *seconds, int64_t *stamp)
{
    DecodedFrame frame(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    was_interrupted = false;
    if (!frame || !codec)
        return nullptr;
    for (;;) {
        const int received = avcodec_receive_frame(codec, frame.get());
        if (received == 0) {
            const long long pts = frame->best_effort_timestamp;
            if (frame->pts != AV_NOPTS_VALUE) {
                if (const auto sent = pending.find(frame->pts); sent != pending.end())
                    pending.erase(sent);
                latest = std::max(latest.value_or(frame->pts), frame->pts);
            }
            if (!only.empty()) {
                // A frame decoded because others refer to it, not to be shown.
                while (next_wanted < only.size() && only[next_wanted] < frame->pts)
                    ++next_wanted; // a wanted frame the decoder did not give: damaged
                if (next_wanted == only.size() || only[next_wanted] != frame->pts) {
                    av_frame_unref(frame.get());
                    continue;
                }
                ++next_wanted;
            }
            *seconds = pts == AV_NOPTS_VALUE ? std::nan("") : static_cast<double>(pts - start) * time_base;
            if (stamp)
                *stamp = frame->pts;
            return frame;
        }
        if (received != AVERROR(EAGAIN) || draining) {
            ended = ended || (draining && received == AVERROR_EOF);
            return nullptr;
        }
        if (stop && stop->load(std::memory_order_relaxed)) {
            was_interrupted = true;
            return nullptr;
        }
        // Every wanted frame was given: what follows would be decoded only to be dropped.
        if (!only.empty() && next_wanted == only.size())
            return nullptr;
        if (av_read_frame(format, packet) < 0) {
            // The end, or a cut file: what the decoder still holds comes out first.
            draining = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == stream) {
            // Frames that nothing refers to need no decoding unless they are wanted; the setting is
            // taken with each packet, also by the decoder's frame threads.
            const bool wanted_frame =
                only.empty() || std::binary_search(only.begin(), only.end(), packet->pts);
            if (!only.empty())
                codec->skip_frame = wanted_frame ? AVDISCARD_DEFAULT : AVDISCARD_NONREF;
            // Its picture is awaited, unless the container drops it or it may be skipped.
            if (wanted_frame && packet->pts != AV_NOPTS_VALUE && !(packet->flags & AV_PKT_FLAG_DISCARD))
                pending.insert(packet->pts);
            avcodec_send_packet(codec, packet); // a damaged packet is skipped, as players do
        }
        av_packet_unref(packet);
    }
}

std::optional<std::vector<int64_t>> VideoDecoder::frame_stamps(const std::atomic<bool> &cancel,
                                                               long long *packets) const
{
    if (!format)
        return std::nullopt;
    // A reader of its own, so that it can run beside the decoder.
    AVFormatContext *reader = nullptr;
    if (avformat_open_input(&reader, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return std::nullopt;
    std::vector<int64_t> stamps;
    AVPacket *read = av_packet_alloc();
    bool complete = read != nullptr && static_cast<int>(reader->nb_streams) > stream;
    // Where stamps are missing, on to the end only to count the frames.
    while (read && (complete || packets) && !cancel.load(std::memory_order_relaxed) &&
           av_read_frame(reader, read) >= 0) {
        // Packets the container marks for discarding give no frame (edit lists).
        if (read->stream_index == stream && !(read->flags & AV_PKT_FLAG_DISCARD)) {
            if (read->pts == AV_NOPTS_VALUE)
                complete = false;
            stamps.push_back(read->pts);
        }
        av_packet_unref(read);
    }
    av_packet_free(&read);
    avformat_close_input(&reader);
    if (packets)
        *packets = static_cast<long long>(stamps.size());
    if (!complete || cancel.load())
        return std::nullopt;
    return presentation_stamps(std::move(stamps), start);
}

void VideoDecoder::wanted(std::vector<int64_t> stamps)
{
    only = std::move(stamps);
    next_wanted = 0;
    if (only.empty() && codec)
        codec->skip_frame = AVDISCARD_DEFAULT;
}

bool VideoDecoder::seek(int64_t stamp)
{
    if (!format || av_seek_frame(format, stream, stamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(codec);
    codec->skip_frame = AVDISCARD_DEFAULT;
    draining = false;
    only.clear();
    next_wanted = 0;
    pending.clear();
    latest.reset();
    ended = false;
    return true;
}

VideoDecoder::Undecoded VideoDecoder::undecoded() const
{
    // Pictures come out in presentation order: one still awaited before the last that came, or at
    // the end, never will.
    Undecoded missing;
    for (const int64_t stamp : pending) {
        if (!ended && (!latest || stamp >= *latest))
            break;
        if (missing.frames++ == 0)
            missing.first = seconds_at(stamp);
        missing.last = seconds_at(stamp);
    }
    return missing;
}

std::optional<int64_t> VideoDecoder::key_frame_before(int64_t stamp) const
{
    if (!format)
        return std::nullopt;
    AVStream *video = format->streams[stream];
    const int entry = av_index_search_timestamp(video, stamp, AVSEEK_FLAG_BACKWARD);
    if (entry < 0)
        return std::nullopt;
    return avformat_index_get_entry(video, entry)->timestamp;
}

double VideoDecoder::seconds_at(int64_t stamp) const
{
    return static_cast<double>(stamp - start) * time_base;
}

std::optional<std::vector<int64_t>> presentation_stamps(std::vector<int64_t> packet_stamps, int64_t start)
{
    std::sort(packet_stamps.begin(), packet_stamps.end());
    if (packet_stamps.empty() || packet_stamps.front() < start ||
        std::adjacent_find(packet_stamps.begin(), packet_stamps.end()) != packet_stamps.end())
        return std::nullopt;
    return packet_stamps;
}

} // namespace velastra
