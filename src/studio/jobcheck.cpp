/*
 * Finds what is wrong with a job's values before a render is started. job_problems runs each value
 * that is set through the parser of render options, then looks on the disk for the output's
 * folder. The other two functions compare the job's sync with the data's times and return a
 * message, or an empty string where there is nothing to tell or a time they use cannot be read.
 */
#include "studio/jobcheck.h"

#include "job/renderjob.h"
#include "job/renderoptions.h"
#include "job/sync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace velastra {

QMap<QString, QString> job_problems(const RenderJob &job)
{
    // Each value is checked by velastra-render's own parser, alone but for the values its check
    // needs, so that one wrong field does not mark the others.
    struct Field {
        const char *key;
        std::optional<QString> RenderJob::*value;
        // The value that the check of this one depends on, or null: crf is tried together with
        // codec, end with start.
        std::optional<QString> RenderJob::*needs;
    };
    const Field fields[] = {
        {"x_range", &RenderJob::x_range, nullptr},     {"hrr_max", &RenderJob::hrr_max, nullptr},
        {"thr_max", &RenderJob::thr_max, nullptr},     {"refresh", &RenderJob::refresh, nullptr},
        {"speed", &RenderJob::speed, nullptr},         {"fps", &RenderJob::fps, nullptr},
        {"codec", &RenderJob::codec, nullptr},         {"crf", &RenderJob::crf, &RenderJob::codec},
        {"sync_data", &RenderJob::sync_data, nullptr}, {"sync_video", &RenderJob::sync_video, nullptr},
        {"x_origin", &RenderJob::x_origin, nullptr},   {"start", &RenderJob::start, nullptr},
        {"end", &RenderJob::end, &RenderJob::start},   {"out", &RenderJob::out, &RenderJob::codec},
    };
    QMap<QString, QString> problems;
    for (const Field &field : fields) {
        if (!(job.*field.value))
            continue;
        RenderJob alone;
        alone.*field.value = job.*field.value;
        // For end the job tried holds start and end and nothing else; a start that is not set is
        // copied as not set.
        if (field.needs)
            alone.*field.needs = job.*field.needs;
        const ParsedRenderOptions parsed =
            parse_render_options(QStringList{QStringLiteral("velastra-render")} + job_arguments(alone));
        if (parsed.action == ParsedRenderOptions::Action::BadUsage)
            problems.insert(QLatin1String(field.key), parsed.text);
    }
    // Found before the render, not after it: the output's folder must be there.
    if (job.out && !problems.contains(QStringLiteral("out"))) {
        // Reached only where the parser accepted out, since a second insert under the same key
        // would replace the parser's words.
        const QFileInfo out(*job.out);
        if (out.isDir())
            problems.insert(
                QStringLiteral("out"),
                QCoreApplication::translate("StudioWindow", "%1 是一个文件夹").arg(out.absoluteFilePath()));
        else if (!out.absoluteDir().exists())
            problems.insert(
                QStringLiteral("out"),
                QCoreApplication::translate("StudioWindow", "文件夹 %1 不存在").arg(out.absolutePath()));
    }
    return problems;
}

QString data_after_video(const RenderJob &job, const LabData &data, double first, double last)
{
    if (data.time.isEmpty())
        return QString();
    // A half that is not set counts as 0, so a job without a sync is read as "0=0".
    const auto sync = parse_sync(job.sync_data.value_or(QStringLiteral("0")) + QLatin1Char('=') +
                                 job.sync_video.value_or(QStringLiteral("0")));
    // start is read only so that an unreadable one ends the check; its value does not enter the
    // comparison.
    const auto start = job.start ? parse_video_time(*job.start) : std::optional<double>(first);
    const auto end = job.end ? parse_video_time(*job.end) : std::optional<double>(last);
    if (!sync || !start || !end)
        return QString();
    // An end past the video's last frame is cut back to it: with end at 900 and last at 600, 600
    // is used.
    const double shown_until = sync->data_time(std::min(*end, last));
    if (data.time.first() <= shown_until)
        return QString();
    return QCoreApplication::translate(
               "StudioWindow",
               "数据从数据时间 %1 s 开始，而制作的视频只到数据时间 %2 s，一行也画不出；请检查对齐")
        .arg(seconds_text(data.time.first()), seconds_text(shown_until));
}

QString sync_outside_data(const RenderJob &job, const LabData &data)
{
    if (data.time.isEmpty() || !job.sync_data)
        return QString();
    // Only the data half is judged, so the video half is a fixed 0 and an unreadable sync_video
    // does not hide the finding.
    const auto sync = parse_sync(*job.sync_data + QStringLiteral("=0"));
    if (!sync)
        return QString();
    const auto [lowest, highest] = std::minmax_element(data.time.cbegin(), data.time.cend());
    // The data's zero is a moment the lab names even where the rows begin later.
    const double from = std::min(*lowest, 0.0);
    // Both limits count as inside. Rows from 60 to 1800 give the range 0 to 1800, so 300 passes
    // and 3000 is reported; rows from -120 on move the lower limit to -120.
    if (sync->data >= from && sync->data <= *highest)
        return QString();
    return QCoreApplication::translate("StudioWindow",
                                       "对齐的数据时间 %1 s 在数据之外（数据时间 %2 s 到 %3 s）")
        .arg(seconds_text(sync->data), seconds_text(from), seconds_text(*highest));
}

} // namespace velastra
