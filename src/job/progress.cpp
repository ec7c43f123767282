/*
 * Reports a render's progress as JSON lines and reads such lines back into ProgressEvent. On the
 * writing side, ProgressLines keeps the latest counts and times, fed by read, set_length and
 * composed, and fraction derives from them how far the render is. The methods return finished
 * lines or nothing, and writing them out is left to the caller. The key names in the writing
 * methods and in read_progress_line must stay in step.
 */
#include "job/progress.h"

#include "job/renderresult.h"
#include "job/stopsignals.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace velastra {

namespace {

// Compact JSON has no line breaks of its own, and those inside strings are escaped, so the newline
// added here ends exactly one object.
QByteArray line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// To decimals places, as the shortest text shows it: 997 / 10000 is 0.0997, 997 * 0.0001 is not.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

// Keeps the counts for fraction, which falls back on them when neither --end nor a length is
// known.
void ProgressLines::read(int read_so_far, int total)
{
    source_read = read_so_far;
    source_total = total;
}

std::optional<double> ProgressLines::fraction() const
{
    // Before the first composed frame video_time holds no real position, so nothing can be told.
    if (frames == 0)
        return std::nullopt;
    // The video times tell it, up to --end or the source's end; else the frames read of those the
    // source announces.
    const double end = options.end ? *options.end : length;
    if (end > 0) {
        const double start = options.start.value_or(0);
        // With start 10, end 70 and a frame at 25, this is 15 / 60 = 0.25. An end at or before the
        // start counts as complete, which also avoids dividing by zero.
        return end > start ? std::clamp((video_time - start) / (end - start), 0.0, 1.0) : 1.0;
    }
    if (source_total <= 0)
        return std::nullopt;
    return std::clamp(double(source_read) / double(source_total), 0.0, 1.0);
}

std::optional<QByteArray> ProgressLines::composed(double time, double elapsed)
{
    ++frames;
    video_time = time;
    // The counters above advance even when no line is due, since fraction needs them. With every
    // at 30, lines come at frames 1, 30, 60 and so on; zero or less turns them off.
    if (every <= 0 || (frames % every != 0 && frames != 1))
        return std::nullopt;
    QJsonObject object{{"type", "progress"},
                       {"frames", frames},
                       {"video_time", rounded(video_time, 3)},
                       {"elapsed", rounded(elapsed, 3)}};
    const auto done = fraction();
    // An unknown fraction is written as null, so the reader can tell it from a render that stands
    // at 0.
    object.insert("fraction", done ? QJsonValue(rounded(*done, 4)) : QJsonValue());
    // Output frames the whole render will have, as far as it can be told yet.
    object.insert("total", done && *done > 0 ? QJsonValue(std::max(frames, int(std::lround(frames / *done))))
                                             : QJsonValue());
    return line(object);
}

std::optional<QByteArray> ProgressLines::searching(double fraction, double elapsed)
{
    // Rounded down, so 0.999 is told as 0.99 and 1 appears only when the search is complete.
    const int hundredths = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
    // A fraction that repeats or goes back gives no line. search_told starts at -1, so a first
    // call at 0 does give one.
    if (hundredths <= search_told)
        return std::nullopt;
    search_told = hundredths;
    return line({{"type", "search"}, {"fraction", hundredths / 100.0}, {"elapsed", rounded(elapsed, 3)}});
}

QByteArray ProgressLines::text_line(const char *type, const QString &text)
{
    return line({{"type", QLatin1String(type)}, {"text", text}});
}

QByteArray ProgressLines::done(const RenderResult &result, int stop_signal) const
{
    // A stop ends with the same code whether the file so far was finished or nothing was written.
    const bool written = !result.written_to.isEmpty();
    const QFileInfo out(result.written_to);
    QJsonArray warnings;
    for (const QString &warning : result.warnings)
        warnings.append(warning);
    return line({
        {"type", "done"},
        {"exit_code", result.exit_code},
        {"finished_early", written && stop_signal != 0},
        {"stopped_by", stop_signal != 0 ? QJsonValue(signal_name(stop_signal)) : QJsonValue()},
        {"out", written ? QJsonValue(out.absoluteFilePath()) : QJsonValue()},
        {"bytes", written ? QJsonValue(double(out.size())) : QJsonValue()},
        {"frames_written", written ? result.frames_written : 0},
        {"frames_read", result.frames_read},
        {"video_seconds", written ? rounded(result.frames_written / options.fps, 3) : 0.0},
        {"seconds", rounded(result.seconds, 3)},
        {"message", result.message},
        {"warnings", warnings},
        {"clock", result.summary},
        {"results", result.results.isEmpty() ? QJsonValue() : QJsonValue(result.results)},
    });
}

// Missing keys and nulls turn into empty or zero values through Qt's conversions, so a null "out"
// arrives as an empty string. Lines that are not a JSON object, or have a type not handled below,
// give no event.
std::optional<ProgressEvent> read_progress_line(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject json = document.object();
    const QString type = json.value("type").toString();
    ProgressEvent event;
    auto optional_number = [&json](const char *key) {
        const QJsonValue value = json.value(QLatin1String(key));
        return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
    };
    if (type == QLatin1String("report") || type == QLatin1String("warning")) {
        event.type =
            type == QLatin1String("report") ? ProgressEvent::Type::Report : ProgressEvent::Type::Warning;
        event.text = json.value("text").toString();
    } else if (type == QLatin1String("progress")) {
        event.type = ProgressEvent::Type::Progress;
        event.frames = json.value("frames").toInt();
        if (const auto total = optional_number("total"))
            event.total = int(*total);
        event.fraction = optional_number("fraction");
        event.video_time = json.value("video_time").toDouble();
        event.elapsed = json.value("elapsed").toDouble();
    } else if (type == QLatin1String("done")) {
        event.type = ProgressEvent::Type::Done;
        event.exit_code = json.value("exit_code").toInt();
        event.finished_early = json.value("finished_early").toBool();
        event.stopped_by = json.value("stopped_by").toString();
        event.out = json.value("out").toString();
        event.bytes = qint64(json.value("bytes").toDouble());
        event.frames_written = json.value("frames_written").toInt();
        event.frames_read = json.value("frames_read").toInt();
        event.video_seconds = json.value("video_seconds").toDouble();
        event.seconds = json.value("seconds").toDouble();
        event.message = json.value("message").toString();
        for (const QJsonValue &warning : json.value("warnings").toArray())
            event.warnings << warning.toString();
        event.clock = json.value("clock").toString();
        event.results = json.value("results").toObject();
    } else {
        return std::nullopt;
    }
    return event;
}

// The result goes into the "done" line as stopped_by, so a parent process compares these texts and
// they are not translated.
QString signal_name(int signal)
{
    switch (signal) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}

} // namespace velastra
