#include "studio/smallpictures.h"

#include "app/defaults.h"
#include "media/videodecoder.h"
#include "media/yuvconvert.h"

#include <QDir>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace velastra {

namespace {

// A key frame every this many small frames: a picture is at most this many small decodes away.
constexpr int kGroup = 12;

} // namespace

const QSize SmallPictures::kSize(kPictureWidth / 4, kPictureHeight / 4);

SmallPictures::SmallPictures(const QString &video, std::vector<int64_t> frame_stamps, Orientation upright) :
    path(video), stamps(std::move(frame_stamps)), turn(upright), entry_of(stamps.size(), -1)
{
    // Where TMPDIR names no folder Qt gives none, which would be the working directory.
    QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStringLiteral("/tmp");
    file.setFileTemplate(QDir(folder).filePath(QStringLiteral("velastra-small-XXXXXX")));
    if (!file.open()) {
        finished = true;
        return;
    }
    maker = std::thread(&SmallPictures::make, this);
}

SmallPictures::~SmallPictures()
{
    stopping = true;
    if (maker.joinable())
        maker.join();
    avcodec_free_context(&encoder);
    av_frame_free(&encoding);
    av_packet_free(&encoded);
    avcodec_free_context(&decoder);
    av_frame_free(&decoded);
    av_frame_free(&incoming);
    av_packet_free(&reading);
    sws_freeContext(scaler);
}

long long SmallPictures::wait_finished()
{
    std::unique_lock<std::mutex> lock(mutex);
    finished_changed.wait(lock, [this] { return finished; });
    return static_cast<long long>(entries.size());
}

void SmallPictures::make()
{
    // Behind all else: the scrubbing's own decoding comes first. The decoder's threads, made
    // below, inherit the priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    VideoDecoder source;
    if (source.open(path).isEmpty() && open_encoder()) {
        source.interrupt_when(&stopping);
        SwsContext *fitting = nullptr;
        long long last = -1;
        double seconds = 0;
        int64_t stamp = 0;
        while (!stopping) {
            const DecodedFrame frame = source.next(&seconds, &stamp);
            if (!frame)
                break;
            const long long index = std::lower_bound(stamps.begin(), stamps.end(), stamp) - stamps.begin();
            if (index <= last || index >= static_cast<long long>(stamps.size()))
                continue;
            const QImage small = fitted_picture(*frame, kSize, fitting, turn);
            if (small.isNull() || av_frame_make_writable(encoding) < 0)
                break;
            bgrx_to_yuv420(small.constBits(), static_cast<int>(small.bytesPerLine()), kSize.width(),
                           kSize.height(), 0, kSize.height(),
                           {encoding->data[0], encoding->data[1], encoding->data[2], encoding->linesize[0],
                            encoding->linesize[1], encoding->linesize[2]});
            encoding->pts = index;
            last = index;
            if (avcodec_send_frame(encoder, encoding) < 0 || !write_packets())
                break;
        }
        sws_freeContext(fitting);
        if (!stopping && avcodec_send_frame(encoder, nullptr) >= 0)
            write_packets();
    }
    avcodec_free_context(&encoder);
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    finished_changed.notify_all();
}

bool SmallPictures::open_encoder()
{
    // H.264 where libavcodec has it, else its own MPEG-4 Visual; either decodes a small frame in
    // well under a millisecond.
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    encoding = av_frame_alloc();
    encoded = av_packet_alloc();
    if (!encoder || !encoding || !encoded)
        return false;
    encoder->width = kSize.width();
    encoder->height = kSize.height();
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational{1, kSourceFps};
    encoder->gop_size = kGroup;
    encoder->keyint_min = kGroup;
    encoder->max_b_frames = 0; // a frame in is a frame out, in both directions
    encoder->thread_count = 1;
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    if (codec->id == AV_CODEC_ID_H264) {
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        av_dict_set(&options, "crf", "26", 0);
    } else {
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 5;
    }
    const int code = avcodec_open2(encoder, codec, &options);
    av_dict_free(&options);
    if (code < 0)
        return false;
    encoding->format = encoder->pix_fmt;
    encoding->width = encoder->width;
    encoding->height = encoder->height;
    if (av_frame_get_buffer(encoding, 0) < 0)
        return false;
    std::lock_guard<std::mutex> lock(mutex);
    codec_id = codec->id;
    header.assign(encoder->extradata, encoder->extradata + std::max(encoder->extradata_size, 0));
    return true;
}

bool SmallPictures::write_packets()
{
    int code = 0;
    while ((code = avcodec_receive_packet(encoder, encoded)) >= 0) {
        const long long index = encoded->pts;
        const bool ok = index >= 0 && index < static_cast<long long>(stamps.size()) &&
                        ::pwrite(file.handle(), encoded->data, static_cast<size_t>(encoded->size), written) ==
                            encoded->size;
        if (ok) {
            std::lock_guard<std::mutex> lock(mutex);
            entry_of[static_cast<size_t>(index)] = static_cast<int>(entries.size());
            entries.push_back({written, encoded->size, (encoded->flags & AV_PKT_FLAG_KEY) != 0});
            written += encoded->size;
        }
        av_packet_unref(encoded);
        if (!ok)
            return false; // a full disk: the pictures made so far stay of use
    }
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
}

bool SmallPictures::open_decoder()
{
    if (decoder)
        return true;
    if (decoder_broken)
        return false;
    int id = 0;
    std::vector<uint8_t> global;
    {
        std::lock_guard<std::mutex> lock(mutex);
        id = codec_id;
        global = header;
    }
    const AVCodec *codec = avcodec_find_decoder(static_cast<AVCodecID>(id));
    decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    decoded = decoded ? decoded : av_frame_alloc();
    incoming = incoming ? incoming : av_frame_alloc();
    reading = reading ? reading : av_packet_alloc();
    bool ok = decoder && decoded && incoming && reading;
    if (ok) {
        // So that each packet gives its frame at once.
        decoder->thread_count = 1;
        decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
        if (!global.empty()) {
            decoder->extradata =
                static_cast<uint8_t *>(av_mallocz(global.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            ok = decoder->extradata != nullptr;
            if (ok) {
                std::memcpy(decoder->extradata, global.data(), global.size());
                decoder->extradata_size = static_cast<int>(global.size());
            }
        }
    }
    if (!ok || avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
        decoder_broken = true;
        return false;
    }
    return true;
}

QImage SmallPictures::picture(long long index, QSize size)
{
    std::vector<Entry> run;
    int target = -1, from = -1;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (index < 0 || index >= static_cast<long long>(entry_of.size()) ||
            entry_of[static_cast<size_t>(index)] < 0)
            return QImage();
        target = entry_of[static_cast<size_t>(index)];
        int key = target;
        while (key > 0 && !entries[static_cast<size_t>(key)].key)
            --key;
        if (!entries[static_cast<size_t>(key)].key)
            return QImage();
        // On from the picture before where no key frame lies between.
        from = decoded_entry >= key && decoded_entry < target ? decoded_entry + 1 : key;
        run.assign(entries.begin() + from, entries.begin() + target + 1);
    }
    if (!open_decoder())
        return QImage();
    if (from != decoded_entry + 1)
        avcodec_flush_buffers(decoder);
    decoded_entry = -1;
    bool got = false;
    for (size_t i = 0; i < run.size(); ++i) {
        const Entry &entry = run[i];
        if (av_new_packet(reading, entry.size) < 0)
            return QImage();
        const bool read = ::pread(file.handle(), reading->data, static_cast<size_t>(entry.size),
                                  entry.offset) == entry.size;
        reading->pts = from + static_cast<int>(i);
        if (entry.key)
            reading->flags |= AV_PKT_FLAG_KEY;
        const int sent = read ? avcodec_send_packet(decoder, reading) : -1;
        av_packet_unref(reading);
        if (sent < 0)
            return QImage();
        // A call that gives nothing empties the frame it is handed: each one comes into its own.
        while (avcodec_receive_frame(decoder, incoming) >= 0) {
            got = incoming->pts == target;
            av_frame_unref(decoded);
            av_frame_move_ref(decoded, incoming);
        }
    }
    if (!got)
        return QImage();
    decoded_entry = target;
    scaler = sws_getCachedContext(scaler, decoded->width, decoded->height,
                                  static_cast<AVPixelFormat>(decoded->format), size.width(), size.height(),
                                  AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    QImage picture(size, QImage::Format_RGB32);
    if (!scaler || picture.isNull())
        return QImage();
    // libswscale reads four planes and strides, however many the format has.
    uint8_t *planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(picture.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler, decoded->data, decoded->linesize, 0, decoded->height, planes, strides);
    return picture;
}

} // namespace velastra
