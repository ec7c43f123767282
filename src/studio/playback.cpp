/*
 * Drives playback from a 10 ms timer: play() notes the frame to start from and starts the clock,
 * and tick() asks for the frame due after the time elapsed, until the first or last frame stops
 * it. The frame times, the present frame and the seeking all come through the three callbacks.
 */
#include "studio/playback.h"

#include "studio/editing.h"

Playback::Playback(std::function<const std::vector<double> *()> frame_times,
                   std::function<long long()> frame_wanted, std::function<void(long long)> seek_to,
                   QObject *parent) :
    QObject(parent), times(std::move(frame_times)), wanted(std::move(frame_wanted)), seek(std::move(seek_to))
{
    ticks.setInterval(10);
    connect(&ticks, &QTimer::timeout, this, &Playback::tick);
}

void Playback::play(int direction)
{
    const std::vector<double> *frames = times();
    if (!frames || frames->empty())
        return;
    going = direction < 0 ? -1 : 1;
    origin = wanted();
    // Equal to origin, so the first tick doesn't take the start for a move made elsewhere.
    asked = origin;
    clock.start();
    // Called while playing, it turns round or restarts from the present frame without a second
    // playing_changed.
    if (!ticks.isActive()) {
        ticks.start();
        emit playing_changed(true);
    }
}

void Playback::stop()
{
    if (!ticks.isActive())
        return;
    ticks.stop();
    emit playing_changed(false);
}

void Playback::tick()
{
    const std::vector<double> *frames = times();
    if (!frames || frames->empty())
        return stop();
    if (wanted() != asked) { // moved meanwhile: on from there
        origin = wanted();
        clock.start();
    }
    asked = velastra::playing_frame(*frames, origin, going, double(clock.elapsed()) / 1000.0);
    // Several ticks may fall on one frame; it is asked for once.
    if (asked != wanted())
        seek(asked);
    const long long last = static_cast<long long>(frames->size()) - 1;
    if ((going > 0 && asked >= last) || (going < 0 && asked <= 0))
        stop();
}
