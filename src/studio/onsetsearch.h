#pragma once

#include "onset/flamefinder.h"

#include <QObject>
#include <QTimer>
#include <QString>

#include <atomic>
#include <thread>

namespace velastra {

// Looks for flames in a video on a thread of its own at the lowest priority, with a decoder of its
// own, so that opening the video and scrubbing go on as before. That thread touches nothing of Qt's
// that the window's thread locks (a starved thread holding such a lock would hold the window up):
// the window's thread looks at its progress now and then and gives the signals itself.
class OnsetSearch : public QObject {
    Q_OBJECT

public:
    // The size of the pictures of the onsets' frames it gives.
    static const QSize kPictureSize;

    explicit OnsetSearch(const QString &video);
    ~OnsetSearch() override;
    OnsetSearch(const OnsetSearch &) = delete;
    OnsetSearch &operator=(const OnsetSearch &) = delete;

    QString video() const { return path; }

signals:
    // The share of the video looked at.
    void progressed(double share);
    // What was found; error: why the video could not be looked at.
    void finished(const velastra::FlameScores &scores, const QString &error);

private:
    void look();

    const QString path;
    std::atomic<bool> cancel{false}, done{false};
    std::atomic<double> share{0};
    FlameScores scores; // the worker's until done
    QString error;
    QTimer *poll = nullptr;
    std::thread worker;
};

} // namespace velastra

Q_DECLARE_METATYPE(velastra::FlameScores)
