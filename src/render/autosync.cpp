// --sync auto: the sync found from where flames appear in the video and the data's onset.
#include "render/renderer.h"

#include "job/progress.h"
#include "onset/datarise.h"
#include "onset/onsetmatch.h"
#include "onset/videoflames.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace velastra {

// On success options.sync holds the sync found and the result is true. On each false return result
// carries the exit code and message, and options.sync is unchanged.
bool Renderer::find_sync(const std::atomic<int> &stop_signal, RenderResult &result)
{
    auto refuse = [&result](const QString &why) {
        result.exit_code = 1;
        result.message =
            QCoreApplication::translate("Onset", "--sync auto: %1; give --sync D=V instead").arg(why);
        return false;
    };
    QString why;
    // The curve file is read first, so one without an onset is refused before the search of the
    // video starts.
    const auto data = data_onset_of(options.data,
                                    {options.time_col, options.hrr_col, options.thr_col,
                                     options.refresh.toDouble(), options.delimiter, options.decimal},
                                    &why);
    if (!data)
        return refuse(
            QCoreApplication::translate("Onset", "no onset in the curve file %1: %2").arg(options.data, why));

    QElapsedTimer searching;
    searching.start();
    // These three are atomic because both threads use them during the search. found and error are
    // plain variables that belong to the search thread until join() returns, and must not be read
    // before that.
    std::atomic<bool> cancel{false}, done{false};
    std::atomic<double> share{0};
    FlameScores found;
    QString error;
    if (search_observer)
        search_observer(0);
    std::thread search([&] {
        found = find_video_flames(
            options.video, cancel, [&share](double part) { share = part; }, &error);
        done = true;
    });
    // The observer is called from this thread only, about every 20 ms. A stop signal is merely
    // passed on through cancel; the loop still waits until the search has returned.
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (stop_signal.load())
            cancel = true;
        if (search_observer)
            search_observer(share.load());
    }
    search.join();
    if (search_observer && !stop_signal.load() && error.isEmpty())
        search_observer(1);
    // Checked before error, so that a search cut short by the signal is reported as stopped
    // whatever error it left. The exit code follows the shell's custom: signal 2 gives 130.
    if (const int stopped = stop_signal.load()) {
        result.exit_code = 128 + stopped;
        result.message =
            QCoreApplication::translate("Onset", "stopped by %1 while looking for flames; nothing "
                                                 "written")
                .arg(signal_name(stopped));
        return false;
    }
    // Does not use refuse(), whose advice to give --sync would not help with a video that cannot
    // be opened.
    if (!error.isEmpty()) {
        result.exit_code = 1;
        result.message = QStringLiteral("cannot open the source video %1: %2").arg(options.video, error);
        return false;
    }
    if (reporter)
        reporter(QCoreApplication::translate("Onset", "--sync auto: looked for flames in %1 frames in %2 s")
                     .arg(found.scores.size())
                     .arg(QString::number(static_cast<double>(searching.elapsed()) / 1000.0, 'f', 2)));
    const OnsetMatch match = match_onsets(found.onsets, *data);
    // A doubtful match is never used; the refusal lists the flames found and the data's onset, so
    // that the user can choose the pair for --sync.
    if (!match.confident()) {
        QString refusal = match_refusal(match, found.onsets, found.burning_from_start);
        const QStringList candidates = onset_lines(found.onsets);
        if (!candidates.isEmpty())
            refusal += QCoreApplication::translate("Onset", " (flames found at %1; the data's onset: %2)")
                           .arg(candidates.join(QStringLiteral(", ")), data_onset_text(*data));
        return refuse(refusal);
    }
    options.sync = match.sync();
    if (reporter)
        reporter(QCoreApplication::translate("Onset", "--sync auto: %1").arg(match_text(match)));
    return true;
}

} // namespace velastra
