/*
 * The studio's calculations and checks, apart from its widgets: times as text, output cut into
 * lines, the axis length, facts about a lab file, and problems in a job. Nothing is kept from one
 * call to the next; take_lines leaves its unfinished line with the caller. Times and job values
 * are tested with the parsers that read them for a render, so that the studio and the renderer
 * agree on them. Only job_problems looks at the disk.
 */
#include "studio/studiologic.h"

#include "job/sync.h"
#include "job/renderjob.h"
#include "job/renderoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace velastra {

namespace {

// mm:ss with count parts of a second in digits decimals, hh:mm:ss from an hour on.
QString clock_text(long long count, int digits)
{
    // digits sets the unit of count: 2 means hundredths, otherwise thousandths. So 6150 with 2
    // digits gives 61 s and "01:01.50", and 372000 gives "1:02:00.00"; the hour is not padded.
    const long long per_second = digits == 2 ? 100 : 1000;
    const long long s = count / per_second, m = s / 60, h = m / 60;
    const QString rest = QStringLiteral("%1:%2.%3")
                             .arg(m % 60, 2, 10, QLatin1Char('0'))
                             .arg(s % 60, 2, 10, QLatin1Char('0'))
                             .arg(count % per_second, digits, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(rest) : rest;
}

} // namespace

// Rounds to the nearest hundredth, so 12.346 gives "00:12.35"; a negative time counts as 0.
QString player_time(double seconds)
{
    return clock_text(std::llround(std::max(0.0, seconds) * 100), 2);
}

// Gives hundredths where they state the time exactly, else thousandths. 12.48 gives "00:12.48",
// while a frame at 2/30 s gives "00:00.066" rounded down and "00:00.067" rounded to nearest.
QString marked_time(double seconds, Rounding round)
{
    seconds = std::max(0.0, seconds);
    // The renderer takes the frames at or after a time it reads from the text: a start written a
    // hair above the frame's time would leave the frame out.
    auto holds = [&](const QString &text) {
        // Text that cannot be read counts as a second too late, and so does not hold.
        return round == Rounding::Nearest || parse_video_time(text).value_or(seconds + 1) <= seconds;
    };
    // A frame's time comes from its stamp with a rounding error far below a microsecond.
    if (const QString hundredths = player_time(seconds);
        std::abs(seconds * 100 - std::round(seconds * 100)) < 1e-4 && holds(hundredths))
        return hundredths;
    long long thousandths = round == Rounding::Down ? static_cast<long long>(std::floor(seconds * 1000))
                                                    : std::llround(seconds * 1000);
    // The text may still read back a hair above seconds after rounding down, so it is lowered
    // until it does not. With Nearest holds is always true and nothing is lowered.
    while (thousandths > 0 && !holds(clock_text(thousandths, 3)))
        --thousandths;
    return clock_text(thousandths, 3);
}

// Output arrives in pieces that end anywhere, so the part after the last newline waits in pending.
// With "ab" pending and "c\nde\nf" added, the lines are "abc" and "de", and "f" stays.
QList<QByteArray> take_lines(QByteArray &pending, const QByteArray &more)
{
    pending += more;
    QList<QByteArray> lines;
    int from = 0;
    for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', from)) {
        lines << pending.mid(from, end - from);
        from = end + 1;
    }
    pending.remove(0, from);
    return lines;
}

// Rounds the span up to full tens below 60 and to full sixties from there on: 47 gives 50, 60
// stays 60, 61 gives 120. The negated test also sends a span that is not a number to the default
// of 60.
double auto_x_range(const LabData &data, double x_origin)
{
    const double span = data.time.isEmpty() ? 0 : data.time.last() - x_origin;
    if (!(span > 0))
        return 60;
    const double unit = span < 60 ? 10 : 60;
    return std::ceil(span / unit) * unit;
}

LabFileFacts lab_file_facts(const QByteArray &bytes)
{
    LabFileFacts facts;
    QString encoding;
    // The records and fields below are views into text, so it must outlive them.
    const QString text = decode_lab_text(bytes, &encoding);
    const QVector<QStringView> records = split_lab_records(text);
    const LabLayout layout = guess_lab_layout(records, {});
    const LabBlock block = find_lab_block(records, layout);
    // Without a block of data the facts stay empty, t0 included.
    if (block.first < 0)
        return facts;
    QVector<QStringView> fields;
    split_lab_fields(records[block.first], layout.delimiter, fields);
    // Runs to the longer of the first data row and the names, so no column is lost. A column
    // without a name gets its number from 1: the names "Time" and "" over three fields give
    // "Time", "2", "3".
    for (int i = 0; i < std::max<int>(fields.size(), block.names.size()); ++i) {
        const QString name = i < block.names.size() ? block.names[i].trimmed() : QString();
        facts.columns << (name.isEmpty() ? QString::number(i + 1) : name);
    }
    // "t0" (or "t0 (s)") in the metadata, with the first number after it in that row.
    static const QRegularExpression t0(QStringLiteral("^t0\\b"), QRegularExpression::CaseInsensitiveOption);
    // Only rows above the data are searched, and the first number found ends all the loops. A t0
    // row without a number lets the search go on.
    for (int r = 0; r < block.first && !facts.t0; ++r) {
        split_lab_fields(records[r], layout.delimiter, fields);
        for (int i = 0; i < fields.size() && !facts.t0; ++i) {
            const QString field = lab_field_text(fields[i]).trimmed();
            if (!t0.match(field).hasMatch())
                continue;
            // "t0 = 300 s" in one field, or the number in a field after it.
            const QRegularExpression inline_number(QStringLiteral("[-+]?\\d+(?:[.,]\\d+)?"));
            // Skips the two characters of "t0", whose own 0 would otherwise be found first. "t0 =
            // 300 s" gives 300; "t0 (s)" has no number left, so the fields after it are tried.
            const auto match = inline_number.match(field.mid(2));
            if (match.hasMatch())
                facts.t0 = lab_number(match.captured(0), layout);
            for (int j = i + 1; j < fields.size() && !facts.t0; ++j)
                facts.t0 = lab_number(fields[j], layout);
        }
    }
    return facts;
}

QStringList recent_files_after(QStringList recent, const QString &path, int keep)
{
    // Removed first, so that a path already listed moves to the front instead of standing there
    // twice: b added to a, b, c gives b, a, c.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > keep)
        recent.removeLast();
    return recent;
}

// Returns a message by the key of each field in question; a field that is not set is not checked.
// A new option needs a row in the table, with needs naming the value its check depends on, as crf
// depends on codec.
QMap<QString, QString> job_problems(const RenderJob &job)
{
    // Each value is checked by velastra-render's own parser, alone but for the values its check
    // needs, so that one wrong field does not mark the others.
    struct Field {
        const char *key;
        std::optional<QString> RenderJob::*value;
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
        if (field.needs)
            alone.*field.needs = job.*field.needs;
        // The first argument stands for the program's name, as on a command line.
        const ParsedRenderOptions parsed =
            parse_render_options(QStringList{QStringLiteral("velastra-render")} + job_arguments(alone));
        if (parsed.action == ParsedRenderOptions::Action::BadUsage)
            problems.insert(QLatin1String(field.key), parsed.text);
    }
    // Found before the render, not after it: the output's folder must be there.
    if (job.out && !problems.contains(QStringLiteral("out"))) {
        const QFileInfo out(*job.out);
        // A folder is asked about first, because its parent exists and the next test would let it
        // pass. Relative paths are taken from the studio's working directory.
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

// Warns where the first data row comes after the last moment shown. An empty result also stands
// for no data or for times that cannot be read, which job_problems reports by field.
QString data_after_video(const RenderJob &job, const LabData &data, double first, double last)
{
    if (data.time.isEmpty())
        return QString();
    // A missing half counts as 0, so sync_video 12 alone is parsed as "0=12".
    const auto sync = parse_sync(job.sync_data.value_or(QStringLiteral("0")) + QLatin1Char('=') +
                                 job.sync_video.value_or(QStringLiteral("0")));
    const auto start = job.start ? parse_video_time(*job.start) : std::optional<double>(first);
    const auto end = job.end ? parse_video_time(*job.end) : std::optional<double>(last);
    if (!sync || !start || !end)
        return QString();
    // An end beyond the last frame shows nothing more, so the earlier of the two counts. If this
    // comes to 360, data starting at 400 gives the warning and data starting at exactly 360 does
    // not.
    const double shown_until = sync->data_time(std::min(*end, last));
    if (data.time.first() <= shown_until)
        return QString();
    return QCoreApplication::translate(
               "StudioWindow",
               "数据从数据时间 %1 s 开始，而制作的视频只到数据时间 %2 s，一行也画不出；请检查对齐")
        .arg(seconds_text(data.time.first()), seconds_text(shown_until));
}

} // namespace velastra
