#include "studio/onsetsearch.h"

#include "onset/videoflames.h"
#include "media/threadpriority.h"

namespace velastra {

const QSize OnsetSearch::kPictureSize(320, 180);

OnsetSearch::OnsetSearch(const QString &video) : path(video)
{
    qRegisterMetaType<velastra::FlameScores>();
    worker = std::thread([this] {
        // Only what the machine has left over: the window and its scrubbing come first. The
        // decoder's threads, started below, inherit the priority on Linux.
        lower_this_thread_priority();
        scores = find_video_flames(
            path, cancel, [this](double part) { share = part; }, &error, kPictureSize);
        done = true;
    });
    poll = new QTimer(this);
    poll->setInterval(200);
    connect(poll, &QTimer::timeout, this, &OnsetSearch::look);
    poll->start();
}

void OnsetSearch::look()
{
    if (!done) {
        emit progressed(share);
        return;
    }
    poll->stop();
    worker.join();
    emit finished(scores, error);
}

OnsetSearch::~OnsetSearch()
{
    cancel = true;
    if (worker.joinable())
        worker.join();
}

} // namespace velastra
