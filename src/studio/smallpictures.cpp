/*
 * A maker thread decodes the video once, shrinks and encodes its frames and appends the packets to
 * a temporary file, while picture() decodes single frames back from it on the caller's thread. The
 * two share the packet index, the format and finished under mutex. A packet is listed only after
 * its bytes are written, so picture() never looks up one that is still on its way. Pictures can
 * therefore be asked for while the rest are being made.
 */
#include "studio/smallpictures.h"

#include "app/defaults.h"
#include "media/videodecoder.h"
#include "studio/fileat.h"
#include "media/threadpriority.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace velastra {

namespace {

// A key frame every this many small frames: a picture is at most this many small decodes away.
constexpr int kGroup = 12;

} // namespace

const QSize SmallPictures::kSize(kPictureWidth / 4, kPictureHeight / 4);

// entry_of takes its size from the member stamps, as frame_stamps has been moved from by then. The
// thread starts in the body, when the members declared after maker, such as mutex and entries,
// exist as well.
SmallPictures::SmallPictures(const QString &video, std::vector<int64_t> frame_stamps, Orientation upright) :
    path(video), stamps(std::move(frame_stamps)), turn(upright), entry_of(stamps.size(), -1)
{
    // Where TMPDIR names no folder Qt gives none, which would be the working directory.
    QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStringLiteral("/tmp");
    file.setFileTemplate(QDir(folder).filePath(QStringLiteral("velastra-small-XXXXXX")));
    if (!file.open()) {
        // No thread runs in this case, so finished is set here, or wait_finished() would wait for
        // ever.
        finished = true;
        return;
    }
    maker = std::thread(&SmallPictures::make, this);
}

SmallPictures::~SmallPictures()
{
    // Set before the join, which would otherwise last until the whole video is done. The join has
    // to come before the members go, as the maker uses them.
    stopping = true;
    if (maker.joinable())
        maker.join();
}

// finished is also set after a failure or a stop, so the count can be below the number of frames.
long long SmallPictures::wait_finished()
{
    std::unique_lock<std::mutex> lock(mutex);
    finished_changed.wait(lock, [this] { return finished; });
    return static_cast<long long>(entries.size());
}

void SmallPictures::make()
{
    // Behind all else: the scrubbing's own decoding comes first. The decoder's threads, made
    // below, inherit the priority on Linux.
    lower_this_thread_priority();
    VideoDecoder source;
    auto encoder = std::make_unique<PictureEncoder>();
    if (source.open(path).isEmpty() && encoder->open(kSize, kSourceFps, kGroup)) {
        {
            // Stored before the first packet is listed: picture() opens its decoder only after it
            // has found an entry, and so finds the format filled in.
            std::lock_guard<std::mutex> lock(mutex);
            format = encoder->format();
        }
        source.interrupt_when(&stopping);
        Scaler fitting;
        long long last = -1;
        double seconds = 0;
        int64_t stamp = 0;
        while (!stopping) {
            const DecodedFrame frame = source.next(&seconds, &stamp);
            if (!frame)
                break;
            // The frame's number is the place of its stamp: with stamps 0, 512 and 1024, stamp 512
            // gives 1, and 1100 gives 3, which is past the end and skipped. A number not above the
            // last is skipped too, which keeps the entries in ascending order.
            const long long index = std::lower_bound(stamps.begin(), stamps.end(), stamp) - stamps.begin();
            if (index <= last || index >= static_cast<long long>(stamps.size()))
                continue;
            const QImage small = fitted_picture(*frame, kSize, fitting, turn);
            last = index;
            if (small.isNull() || !encoder->send(small, index) || !write_packets(*encoder))
                break;
        }
        // Packets the encoder still holds come out once the end is sent; after a stop they are
        // given up.
        if (!stopping && encoder->send_end())
            write_packets(*encoder);
    }
    encoder.reset();
    // Every way out of the loop and a failed open lead here, so that a waiting thread is always
    // woken.
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    finished_changed.notify_all();
}

// An entry's place can differ from its frame's number: if frame 5 was skipped, frame 6 is entry 5,
// hence entry_of. The write is done without the lock, so picture() does not wait for the disk, and
// written moves on only after a full write.
bool SmallPictures::write_packets(PictureEncoder &encoder)
{
    return encoder.receive([this](const PicturePacket &packet) {
        const long long index = packet.index;
        const bool ok = index >= 0 && index < static_cast<long long>(stamps.size()) &&
                        write_at(file.handle(), packet.data, packet.size, written) == packet.size;
        if (!ok)
            return false; // a full disk: the pictures made so far stay of use
        std::lock_guard<std::mutex> lock(mutex);
        entry_of[static_cast<size_t>(index)] = static_cast<int>(entries.size());
        entries.push_back({written, packet.size, packet.key});
        written += packet.size;
        return true;
    });
}

// Opened at the first picture asked for; a failure is remembered rather than tried again for each
// picture.
bool SmallPictures::open_decoder()
{
    if (decoder.is_open())
        return true;
    if (decoder_broken)
        return false;
    PictureFormat made;
    {
        std::lock_guard<std::mutex> lock(mutex);
        made = format;
    }
    decoder_broken = !decoder.open(made);
    return !decoder_broken;
}

// Decodes from the nearest key entry up to the one wanted. With a key entry at 12, asking for 17
// decodes 12 to 17; asking for 19 next decodes only 18 and 19. Asking for 17 twice starts again at
// 12.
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
        // Copied, as the maker may grow entries, and move them in memory, while this thread
        // decodes without the lock.
        run.assign(entries.begin() + from, entries.begin() + target + 1);
    }
    if (!open_decoder())
        return QImage();
    if (from != decoded_entry + 1)
        decoder.flush();
    // Stays -1 on each early return below, so that the next call starts from a key entry and not
    // from a half-decoded run.
    decoded_entry = -1;
    int64_t gave = -1;
    for (size_t i = 0; i < run.size(); ++i) {
        const Entry &entry = run[i];
        const auto read = [&](uint8_t *to) {
            return read_at(file.handle(), to, entry.size, entry.offset) == entry.size;
        };
        if (!decoder.send(entry.size, from + static_cast<int>(i), entry.key, read, &gave))
            return QImage();
    }
    // gave must be the number sent with the last packet; otherwise the picture would be that of
    // another frame.
    if (gave != target)
        return QImage();
    decoded_entry = target;
    return decoder.picture(size);
}

} // namespace velastra
