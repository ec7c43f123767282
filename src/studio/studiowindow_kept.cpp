#include "studio/studiowindow.h"

#include "studio/undo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <algorithm>

namespace {

// In the studio's settings, beside what it remembers, so that it goes wherever they go.
const QString kKeptJob = QStringLiteral("kept/job");
const QString kKeptFrame = QStringLiteral("kept/frame");
// The kept job's paths are written whole: relative to the root they stay absolute. Windows has a
// root on every drive, and a path relative to one would follow the working folder's drive: there
// the base is a network root no file is kept under, from which every path stays absolute.
#ifdef Q_OS_WIN
const QString kKeptFolder = QStringLiteral("//velastra-kept/none");
#else
const QString kKeptFolder = QStringLiteral("/");
#endif

} // namespace

void StudioWindow::mark_job_saved()
{
    saved_arguments = velastra::job_arguments(job());
}

void StudioWindow::keep_work()
{
    QSettings settings;
    const velastra::RenderJob j = job();
    if ((video_path.isEmpty() && data_path.isEmpty()) || velastra::job_arguments(j) == saved_arguments) {
        settings.remove(QStringLiteral("kept"));
        return;
    }
    settings.setValue(kKeptJob,
                      QJsonDocument(velastra::job_to_json(j, kKeptFolder)).toJson(QJsonDocument::Compact));
    settings.setValue(kKeptFrame, shown_index >= 0 ? shown_index : wanted_index);
}

bool StudioWindow::restore_kept_work()
{
    QSettings settings;
    const QByteArray text = settings.value(kKeptJob).toByteArray();
    if (text.isEmpty())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    const velastra::JobRead read = document.isObject()
                                       ? velastra::job_from_json(document.object(), kKeptFolder)
                                       : velastra::JobRead{{}, QStringLiteral("JSON"), {}};
    if (!read.ok()) {
        settings.remove(QStringLiteral("kept"));
        log(tr("上次未保存的工作无法恢复：%1").arg(read.error));
        return false;
    }
    const long long frame = settings.value(kKeptFrame, -1).toLongLong();
    // Not saved yet: kept again at the next close, unless it is saved meanwhile.
    set_job(read.job);
    undo->start_over();
    const QString note =
        tr("已恢复上次退出时未保存的工作（文件、列、对齐、范围和画面位置）。保存任务后便不再保留。");
    log(note);
    if (read.job.video) {
        if (frame >= 0) {
            opening_frame = frame;
            opening_time.reset();
        }
        opening_note = note; // after the video's own line
    } else {
        show_status(note);
    }
    return true;
}

long long StudioWindow::take_opening_frame()
{
    if (opening_path.isEmpty() || opening_path != video_path || !frames)
        return 0;
    long long index = 0;
    if (opening_frame) {
        index = *opening_frame;
    } else if (opening_time) {
        // The frame nearest the time: a sync is marked to the nearest 10 ms, a start mark below it.
        const std::vector<double> &times = frames->times;
        const auto after = std::lower_bound(times.begin(), times.end(), *opening_time);
        index = after - times.begin();
        if (after == times.end() ||
            (after != times.begin() && *opening_time - *(after - 1) <= *after - *opening_time))
            --index;
    }
    if (!opening_note.isEmpty())
        show_status(opening_note);
    opening_path.clear();
    opening_frame.reset();
    opening_time.reset();
    opening_note.clear();
    return std::max(0LL, index);
}
