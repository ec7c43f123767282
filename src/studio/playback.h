#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Plays the video in the preview at normal speed, forward or back, as J / K / L and Space do in
// video editors: at each tick it asks for the frame whose time has come. A frame asked for
// meanwhile by other means (a step, the slider) is where it plays on from.
class Playback : public QObject {
    Q_OBJECT

public:
    // times: the video's frame times, null while none is open; wanted: the frame asked for last;
    // seek: asks for a frame.
    Playback(std::function<const std::vector<double> *()> times, std::function<long long()> wanted,
             std::function<void(long long)> seek, QObject *parent);

    void play(int direction);
    void stop();
    bool playing() const { return ticks.isActive(); }
    int direction() const { return going; }

signals:
    void playing_changed(bool playing);

private:
    void tick();

    std::function<const std::vector<double> *()> times;
    std::function<long long()> wanted;
    std::function<void(long long)> seek;
    QTimer ticks;
    QElapsedTimer clock;
    long long origin = 0, asked = -1;
    int going = 1;
};
