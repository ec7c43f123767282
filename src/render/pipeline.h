#pragma once

#include <QImage>

#include <algorithm>
#include <cstddef>

// How a frame travels through velastra-render, stage by stage. Each stage runs on one thread and
// hands what it made to the next through a bounded queue (media/boundedqueue.h), so that every
// thread stays busy and memory stays flat however long the source is. Renderer::run chooses the
// pipeline, builds the window, and composes on its own (the calling) thread; nothing else touches
// the window.
//
// On the test's clock (the default):
//   stage      thread                       takes                       gives
//   plan       SourceFeed's planner         the packets' stamps          every frame's time
//   decode     SourceFeed's decoder         packets (VideoDecoder)       a shown frame (DecodedFrame)
//   fit        SourceFeed's converter       DecodedFrame                 the 1920 x 1080 frame in 4:2:0,
//                                                                        the decoded one where it is so
//   compose    the caller                   SourceFeed::Frame, the rows  a ComposedFrame: the video and
//                                           TestClock has due            the overlay's layers, each
//                                                                        painted again only when it
//                                                                        changes (ClockComposer)
//   blend      VideoEncoder's converter     ComposedFrame                the encoder's 4:2:0 frame: the
//              and its band pool                                         video copied, the layers blended
//                                                                        where they cover it
//   encode     VideoEncoder's encoder       the 4:2:0 frame              packets in the output file
//   Frame times, the data time each shown frame stands for, the rows due and the summary come from
//   the one TestClock (render/clock.h); its frame times are used on the decoder's thread only.
//
// --as-window, the window's own timing and picture:
//   stage      thread                       takes                       gives
//   decode     the window pipeline's own    the source (OpenCV)          WindowFrame
//   tick       the caller                   WindowFrame                  the window's picture (QImage)
//                                           (MainWindow::tick)
//   convert    VideoEncoder's converter     QImage                       a 4:2:0 frame
//   encode: as above.
//
// The recording's FrameSink (render/encodersink.h) hands the window's picture, or the composed frame
// on the test's clock, to VideoEncoder (media/videoencoder.h) on the caller's thread; both are
// shared, not copied.

namespace velastra {

// A source frame for the window's ticks: decoded into colours only where a recording request
// shows it.
struct WindowFrame {
    bool shown = false;
    QImage picture;
};

// Frames decoded ahead of the window's ticks: two recording requests' worth, at most 128, so that
// a large speed-up does not hold many pictures.
inline std::size_t window_frames_ahead(int speed)
{
    return 2 * static_cast<std::size_t>(std::min(speed, 64));
}

// Frames waiting between the stages on the test's clock: a few keep every thread busy, and memory
// does not grow with the speed-up.
constexpr std::size_t kClockFramesAhead = 4;

// Threads decoding the source on the test's clock with cores cores to run on, where each output
// frame of output_pixels takes frames_per_output frames of source_pixels, reordered where they
// come out of decoding order. Decoding in several threads costs each frame about a seventh more
// work. Where decoding is light (at most 25 times the output's pixels per output frame: a 1080p
// source up to 25 times faster), it is about half the work: on two cores one thread decoding beside
// the encoder's does the most; and where every frame refers to the one before, frames beyond 8
// threads only wait longer for it. 0: as many as FFmpeg gives it.
inline int decoding_threads(int cores, long long source_pixels, double frames_per_output,
                            long long output_pixels, bool reordered)
{
    const bool light =
        source_pixels > 0 && output_pixels > 0 && frames_per_output > 0 &&
        static_cast<double>(source_pixels) * frames_per_output <= 25.0 * static_cast<double>(output_pixels);
    if (!light)
        return 0;
    if (cores <= 2)
        return 1;
    return reordered ? 0 : std::min(cores + 1, 8);
}

} // namespace velastra
