/*
 * Turns the command line of velastra-render into a RenderOptions, or into the help, the version or
 * the text of what was wrong. The options are declared into a Qt parser by a few grouped functions
 * and read back by name by four readers, which fill one shared RenderOptions in turn and return an
 * empty text on success. The first text that is not empty ends the parse. The readers' order
 * matters, as later ones use fields set by the first. With --job the parse runs a second time,
 * over the job's arguments followed by the user's.
 */
#include "job/renderoptions.h"

#include "lab/labfile.h"
#include "job/commandline.h"
#include "job/renderjob.h"
#include "chart/settings.h"
#include "results/resultsoptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velastra {

namespace {

// The options, declared into the parser and read back from it by name.

void declare_files_and_chart(QCommandLineParser &parser)
{
    // The fallbacks come from the initialisers of RenderOptions, so the help text, the value the
    // parser returns for an option not given and the struct itself agree from one place.
    const RenderOptions defaults;
    // The fallback goes in twice: into the help text and as the parser's default value. Because of
    // the second, parser.value() returns it when the option is absent, and the readers need no
    // defaults of their own.
    auto option = [](const char *name, const QString &what, const QString &fallback) {
        return QCommandLineOption(
            QString::fromLatin1(name),
            QCoreApplication::translate("RenderOptions", "%1 (default: %2)").arg(what, fallback),
            QStringLiteral("value"), fallback);
    };
    // Without them the axes fit the data; the window's defaults hold with --as-window.
    auto axis = [](const char *name, const QString &what, const QString &fitted, const QString &window) {
        // The parser's default is the window's value; the fitted one appears in the help text
        // alone. An x-range that was not given therefore still reads as "1800", and the *_given
        // flags are what tells it from one the user typed.
        return QCommandLineOption(
            QString::fromLatin1(name),
            QCoreApplication::translate("RenderOptions", "%1 (default: %2; %3 with --as-window)")
                .arg(what, fitted, window),
            QStringLiteral("value"), window);
    };
    parser.addOptions({
        option("video", QCoreApplication::translate("RenderOptions", "source video of the test"),
               defaults.video),
        option("data",
               QCoreApplication::translate("RenderOptions",
                                           "curve file: the window's HRR,THR rows or a lab export"),
               defaults.data),
        option("out", QCoreApplication::translate("RenderOptions", "output video"), defaults.out),
        axis("x-range", QCoreApplication::translate("RenderOptions", "length of the time axis, s"),
             QCoreApplication::translate("RenderOptions", "the span rendered"), defaults.x_range),
        axis("hrr-max",
             QCoreApplication::translate("RenderOptions",
                                         "upper end of the HRR axis, or auto (fitted to the data)"),
             QStringLiteral("auto"), defaults.hrr_max),
        option("hrr-name", QCoreApplication::translate("RenderOptions", "name of the HRR axis"),
               defaults.hrr_name),
        axis("thr-max",
             QCoreApplication::translate("RenderOptions",
                                         "upper end of the THR axis, or auto (fitted to the data)"),
             QStringLiteral("auto"), defaults.thr_max),
        option("thr-name", QCoreApplication::translate("RenderOptions", "name of the THR axis"),
               defaults.thr_name),
        option("refresh",
               QCoreApplication::translate(
                   "RenderOptions", "seconds of test time per curve row (a file without a time column)"),
               defaults.refresh),
        option("speed",
               QCoreApplication::translate(
                   "RenderOptions", "speed-up: the output runs n times faster than real time, at any source "
                                    "frame rate (with --as-window: every n-th source frame is recorded)"),
               defaults.speed),
    });
    // These are read back through lab_read_options in read_files_and_chart, not by name here.
    add_lab_options(parser, LabInput::AmongCurveFiles);
}

// Options with a default here can be read without asking whether they were given. start and end
// have none, so read_clock asks isSet first and leaves their optionals empty. The defaults are
// literals that are parsed like typed text and replace the initialisers of RenderOptions, and the
// help text repeats them: a new default has to be changed in both strings.
void declare_clock_and_output(QCommandLineParser &parser)
{
    parser.addOptions({
        QCommandLineOption(QStringLiteral("sync"),
                           QCoreApplication::translate(
                               "RenderOptions", "data time D (seconds) is video time V (seconds or mm:ss.s), "
                                                "or auto: where flames appear in the video and HRR rises "
                                                "(default: 0=0)"),
                           QStringLiteral("D=V"), QStringLiteral("0=0")),
        QCommandLineOption(QStringLiteral("x-origin"),
                           QCoreApplication::translate(
                               "RenderOptions", "data time at x = 0, e.g. 300 for an SBI's t0 (default: 0)"),
                           QStringLiteral("seconds"), QStringLiteral("0")),
        QCommandLineOption(QStringLiteral("start"),
                           QCoreApplication::translate("RenderOptions",
                                                       "first video time rendered (default: the beginning)"),
                           QStringLiteral("time")),
        QCommandLineOption(QStringLiteral("end"),
                           QCoreApplication::translate("RenderOptions",
                                                       "video time where rendering stops (default: the end)"),
                           QStringLiteral("time")),
        QCommandLineOption(
            QStringLiteral("fps"),
            QCoreApplication::translate("RenderOptions", "frame rate of the output video (default: 25)"),
            QStringLiteral("fps"), QStringLiteral("25")),
        QCommandLineOption(QStringLiteral("as-window"),
                           QCoreApplication::translate(
                               "RenderOptions", "the window's own video: its curve delay and row timing, "
                                                "and the picture unscaled")),
        QCommandLineOption(
            QStringLiteral("codec"),
            QCoreApplication::translate("RenderOptions",
                                        "mpeg4 (MPEG-4 Visual, the window's format) or h264 (plays in "
                                        "browsers) (default: mpeg4)"),
            QStringLiteral("codec"), QStringLiteral("mpeg4")),
        QCommandLineOption(
            QStringLiteral("crf"),
            QCoreApplication::translate("RenderOptions",
                                        "quality of h264, 0 (lossless, in the High 4:4:4 Predictive profile, "
                                        "which web browsers do not play) to 51 (default: 20)"),
            QStringLiteral("n"), QStringLiteral("20")),
        QCommandLineOption(QStringLiteral("outline"),
                           QCoreApplication::translate(
                               "RenderOptions", "draw each curve and readout over a thin dark outline, "
                                                "readable over flames")),
        QCommandLineOption(QStringLiteral("card"),
                           QCoreApplication::translate("Render",
                                                       "seconds the last frame is held with the test's "
                                                       "results, 0 for none (default: 5)"),
                           QStringLiteral("seconds"), QStringLiteral("5")),
    });
    // Their counterpart is read_results_options, which read_clock calls.
    add_results_options(parser);
}

// still-size has a default, so with --still alone read_still parses "1920x1080" by the same path
// as a typed size. still-at has none, and its absence leaves still_at empty, which means a white
// ground.
void declare_still(QCommandLineParser &parser)
{
    parser.addOptions({
        QCommandLineOption(QStringLiteral("still"),
                           QCoreApplication::translate(
                               "Still", "write only the report figure, the whole test's chart, into this "
                                        "file: PNG, SVG or PDF by its extension (no video)"),
                           QStringLiteral("file")),
        QCommandLineOption(
            QStringLiteral("still-at"),
            QCoreApplication::translate("Still", "the figure over the frame of --video at this video time "
                                                 "(default: on white)"),
            QStringLiteral("time")),
        QCommandLineOption(
            QStringLiteral("still-size"),
            QCoreApplication::translate("Still", "the figure's size in pixels; a PDF is A4 wide in these "
                                                 "proportions (default: 1920x1080)"),
            QStringLiteral("WxH"), QStringLiteral("1920x1080")),
        QCommandLineOption(QStringLiteral("still-no-results"),
                           QCoreApplication::translate("Still", "the figure without the results box")),
    });
}

// The report figure's options; what was wrong, empty when they read.
QString read_still(const QCommandLineParser &parser, RenderOptions &o)
{
    const bool given = parser.isSet(QStringLiteral("still"));
    // An option that depends on --still is refused without it rather than dropped silently. The
    // check asks isSet, not the value, since still-size has a value even when nobody gave it.
    for (const char *name : {"still-at", "still-size", "still-no-results"}) {
        if (!given && parser.isSet(QLatin1String(name)))
            return QCoreApplication::translate("Still", "--%1 goes with --still").arg(QLatin1String(name));
    }
    // Without --still the fields keep their initial values, and the empty o.still stands for
    // rendering the video.
    if (!given)
        return QString();
    o.still = parser.value(QStringLiteral("still"));
    // The text after the last dot, in lower case: "plots/run.PNG" gives "png". For a name without
    // a dot section() returns the whole name, so a file called just "png" would pass the list; the
    // separate test for a dot below refuses it.
    const QString suffix = o.still.section(QLatin1Char('.'), -1).toLower();
    if (!o.still.contains(QLatin1Char('.')) ||
        !QStringList{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")}.contains(suffix))
        return QCoreApplication::translate("Still", "--still: '%1' does not end in .png, .svg or .pdf")
            .arg(o.still);
    // o.as_window was set by read_files_and_chart, so that reader has to run before this one.
    if (o.as_window)
        return QCoreApplication::translate("Still", "--still does not go with --as-window");
    if (parser.isSet(QStringLiteral("still-at"))) {
        const QString time = parser.value(QStringLiteral("still-at"));
        o.still_at = parse_video_time(time);
        if (!o.still_at)
            return QCoreApplication::translate("Still",
                                               "--still-at: '%1' is not a video time (seconds or mm:ss.s)")
                .arg(time);
    }
    const QString size = parser.value(QStringLiteral("still-size"));
    // Splitting must give exactly two sides. "1920x1080" gives 1920 and 1080, while "1920" gives
    // one side and "10x20x30" three; in both of these cases toInt is not called, wide and high
    // stay false and the size is refused.
    const QStringList sides = size.split(QRegularExpression(QStringLiteral("[x×X]")));
    bool wide = false, high = false;
    const int width = sides.size() == 2 ? sides[0].trimmed().toInt(&wide) : 0;
    const int height = sides.size() == 2 ? sides[1].trimmed().toInt(&high) : 0;
    constexpr int kSmallest = 100, kLargest = 10000;
    // Both limits are included: 100x10000 passes, 99x1080 does not. The flags are tested as well
    // as the range, so that text which is not a number is refused by its own flag and not by the 0
    // that toInt returns for it.
    if (!wide || !high || width < kSmallest || height < kSmallest || width > kLargest || height > kLargest)
        return QCoreApplication::translate(
                   "Still", "--still-size: '%1' is not WxH, two whole numbers of pixels from %2 to %3")
            .arg(size)
            .arg(kSmallest)
            .arg(kLargest);
    o.still_size = QSize(width, height);
    o.still_results = !parser.isSet(QStringLiteral("still-no-results"));
    return QString();
}

// None of these has a default, so the readers ask isSet. The job option is handled in
// parse_options, before any reader runs, because its file changes the arguments to be read.
void declare_run(QCommandLineParser &parser)
{
    parser.addOptions({
        QCommandLineOption(QStringLiteral("job"),
                           QCoreApplication::translate(
                               "RenderOptions", "render the job saved in this JSON file; the other options "
                                                "given override the job's"),
                           QStringLiteral("file")),
        QCommandLineOption(
            QStringLiteral("progress"),
            QCoreApplication::translate("RenderOptions",
                                        "for a parent process: a JSON line on stdout every n output frames "
                                        "(and for each report, warning and the end)"),
            QStringLiteral("n")),
        QCommandLineOption(
            QStringLiteral("quiet"),
            QCoreApplication::translate("RenderOptions", "no progress and no summary on stderr")),
        QCommandLineOption(
            QStringLiteral("overwrite"),
            QCoreApplication::translate("RenderOptions", "replace the output video or figure if it exists")),
    });
}

void declare_options(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "RenderOptions", "Makes the Velastra window's composed video without a display and as fast as the "
                         "machine allows: the test's video with the HRR and THR curves grown over it on the "
                         "test's own clock (or, with --as-window, on the window's)."));
    // A single dash then starts a long name: -speed=10 means --speed=10. In Qt's default mode it
    // would be split into one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // These two calls just declare the options. As parse_options calls parse() and not process(),
    // Qt does not act on them by itself, and parse_options tests for both.
    parser.addHelpOption();
    parser.addVersionOption();
    declare_files_and_chart(parser);
    declare_clock_and_output(parser);
    declare_still(parser);
    declare_run(parser);
}

// The files, the chart's settings, the lab export's reading and the run's; returns what was wrong.
QString read_files_and_chart(const QCommandLineParser &parser, RenderOptions &o)
{
    auto value = [&parser](const char *name) { return parser.value(QLatin1String(name)); };
    auto given = [&parser](const char *name) { return parser.isSet(QLatin1String(name)); };
    o.video = value("video");
    o.data = value("data");
    o.out = value("out");
    o.x_range = value("x-range");
    o.hrr_max = value("hrr-max");
    o.hrr_name = value("hrr-name");
    o.thr_max = value("thr-max");
    o.thr_name = value("thr-name");
    o.refresh = value("refresh");
    o.speed = value("speed");
    // Whether an option was given has to be noted here, as value() returns the default just as it
    // returns a typed value and the difference is lost once the parser is gone.
    o.x_range_given = given("x-range");
    o.hrr_max_given = given("hrr-max");
    o.thr_max_given = given("thr-max");
    o.hrr_name_given = given("hrr-name");
    o.thr_name_given = given("thr-name");
    o.as_window = given("as-window");
    o.outline = given("outline");
    // An absent option leaves progress at 0, which means no progress lines. A given 0 is refused,
    // as are negative numbers and text such as "abc", for which toInt clears counted.
    if (given("progress")) {
        bool counted = false;
        o.progress = value("progress").toInt(&counted);
        if (!counted || o.progress < 1)
            return QCoreApplication::translate(
                       "RenderOptions", "--progress: '%1' is not a whole number of frames of at least 1")
                .arg(value("progress"));
    }
    o.quiet = given("quiet");
    o.overwrite = given("overwrite");

    // The defaults are not empty, so this catches an explicitly empty name such as --out=. The
    // first pair is spelled out because it fixes the element type of the list; the braces after it
    // could not be deduced alone.
    for (const auto &[name, file] : {std::pair{"--video", o.video}, {"--data", o.data}, {"--out", o.out}}) {
        if (file.isEmpty())
            return QCoreApplication::translate("RenderOptions", "%1 needs a file name")
                .arg(QLatin1String(name));
    }
    // The lab options are read into a struct of their own and copied after they passed, so a
    // problem leaves the column, delimiter and decimal fields of o as they were.
    LabReadOptions lab;
    if (const QString problem = lab_read_options(parser, &lab); !problem.isEmpty())
        return problem;
    o.time_col = lab.time_col;
    o.hrr_col = lab.hrr_col;
    o.thr_col = lab.thr_col;
    o.delimiter = lab.delimiter;
    o.decimal = lab.decimal;
    // The parsed number is used just as a test; o.x_range stays text, as the other chart settings
    // do. Unlike the two maxima below, the time axis does not take "auto".
    if (!parse_axis_maximum(o.x_range))
        return QCoreApplication::translate("RenderOptions", "--x-range: '%1' is not a number above 0")
            .arg(o.x_range);
    for (const auto &[name, maximum] : {std::pair{"--hrr-max", o.hrr_max}, {"--thr-max", o.thr_max}}) {
        if (maximum != QLatin1String("auto") && !parse_axis_maximum(maximum))
            return QCoreApplication::translate("RenderOptions",
                                               "%1: '%2' is neither auto nor a number above 0")
                .arg(QLatin1String(name), maximum);
    }
    if (!parse_axis_maximum(o.refresh) || o.refresh.toDouble() > kMaxRefreshSeconds)
        return QCoreApplication::translate("RenderOptions",
                                           "--refresh: '%1' is not a number of seconds above 0 and up to %2")
            .arg(o.refresh)
            .arg(kMaxRefreshSeconds);
    if (!parse_speed_factor(o.speed))
        return QCoreApplication::translate("RenderOptions",
                                           "--speed: '%1' is not a whole number of at least 1")
            .arg(o.speed);
    return QString();
}

// The test's clock: what data time each video time shows and which part is rendered.
QString read_clock(const QCommandLineParser &parser, RenderOptions &o)
{
    // Asks isSet because sync, x-origin and fps have defaults that would otherwise look given. A
    // job's settings count as given too: --as-window added to a job that sets fps is refused here,
    // and parse_with_job then names the job's key.
    if (o.as_window) {
        for (const char *clock : {"sync", "x-origin", "start", "end", "fps"}) {
            if (parser.isSet(QLatin1String(clock)))
                return QCoreApplication::translate(
                           "RenderOptions",
                           "--%1 does not go with --as-window, which keeps the window's timing")
                    .arg(QLatin1String(clock));
        }
    }
    const QString sync = parser.value(QStringLiteral("sync"));
    o.sync_auto = sync == QLatin1String("auto");
    // With "auto" there is nothing to parse yet, so a default Sync fills the place and o.sync_auto
    // marks that it is still to be found. An empty result from parse_sync thus means a malformed
    // D=V.
    const auto synced = o.sync_auto ? std::optional<Sync>(Sync{}) : parse_sync(sync);
    if (!synced)
        return QCoreApplication::translate(
                   "RenderOptions",
                   "--sync: '%1' is not D=V, data time D in seconds and video time V in seconds "
                   "or mm:ss.s")
            .arg(sync);
    o.sync = *synced;
    bool ok = false;
    const QString x_origin = parser.value(QStringLiteral("x-origin"));
    o.x_origin = x_origin.toDouble(&ok);
    if (!ok || !std::isfinite(o.x_origin))
        return QCoreApplication::translate("RenderOptions", "--x-origin: '%1' is not a number of seconds")
            .arg(x_origin);
    // The pairs hold pointers to the optionals, so the loop writes straight into o. An option that
    // was not given leaves its optional empty, meaning the beginning or the end of the video.
    for (const auto &[name, target] : {std::pair{"start", &o.start}, {"end", &o.end}}) {
        if (!parser.isSet(QLatin1String(name)))
            continue;
        const QString time = parser.value(QLatin1String(name));
        *target = parse_video_time(time);
        if (!*target)
            return QCoreApplication::translate("RenderOptions",
                                               "--%1: '%2' is not a video time (seconds or mm:ss.s)")
                .arg(QLatin1String(name), time);
    }
    // Compared as seconds and just when both are given. Equal times are refused too, as nothing
    // would be left to render: --start 60 with --end 1:00 compares 60 with 60.
    if (o.start && o.end && *o.end <= *o.start)
        return QCoreApplication::translate("RenderOptions", "--end must come after --start");
    if (const QString problem = read_results_options(parser, &o.results); !problem.isEmpty())
        return problem;
    const QString card = parser.value(QStringLiteral("card"));
    o.card = card.toDouble(&ok);
    // Written as the negation of a range so that "nan" is refused as well: its comparisons are
    // false, which card < 0 || card > 600 would let through. 0 is allowed and means no card. The
    // fps check below has the same form.
    if (!ok || !(o.card >= 0 && o.card <= 600))
        return QCoreApplication::translate("Render", "--card: '%1' is not a number of seconds from 0 to 600")
            .arg(card);
    const QString fps = parser.value(QStringLiteral("fps"));
    o.fps = fps.toDouble(&ok);
    if (!ok || !(o.fps >= 1 && o.fps <= 240))
        return QCoreApplication::translate("RenderOptions", "--fps: '%1' is not a frame rate from 1 to 240")
            .arg(fps);
    return QString();
}

// "mpeg4" passes without an assignment, which leaves the codec that EncoderSettings starts with.
// The container is checked last against o.out, which read_files_and_chart has to have set.
QString read_encoding(const QCommandLineParser &parser, RenderOptions &o)
{
    const QString codec = parser.value(QStringLiteral("codec"));
    if (codec == QLatin1String("h264"))
        o.encoder.codec = VideoCodec::H264;
    else if (codec != QLatin1String("mpeg4"))
        return QCoreApplication::translate("RenderOptions", "--codec: '%1' is neither mpeg4 nor h264")
            .arg(codec);
    bool ok = false;
    const QString crf = parser.value(QStringLiteral("crf"));
    o.encoder.crf = crf.toInt(&ok);
    if (!ok || o.encoder.crf < 0 || o.encoder.crf > 51)
        return QCoreApplication::translate("RenderOptions", "--crf: '%1' is not a whole number from 0 to 51")
            .arg(crf);
    // crf has a default of 20 and was parsed above in any case, so the test is for one that was
    // given; going by the value would refuse each plain mpeg4 run. --crf 18 without --codec h264
    // ends here.
    if (parser.isSet(QStringLiteral("crf")) && o.encoder.codec != VideoCodec::H264)
        return QCoreApplication::translate("RenderOptions", "--crf goes with --codec h264");
    // Whether this FFmpeg has the encoder, velastra-render asks it (the options do not link it).
    return container_problem(o.out);
}

// Declared ahead because the two functions call each other: parse_options hands a --job to
// parse_with_job, which calls it back once with with_job set.
ParsedRenderOptions parse_options(const QStringList &arguments, bool with_job);

// The job's arguments in front of the command line's, which override them; where a fault is the
// job's, the text says so.
ParsedRenderOptions parse_with_job(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QString path = parser.value(QStringLiteral("job"));
    const JobRead read = read_job(path);
    if (!read.ok()) {
        ParsedRenderOptions failed;
        const QFileInfo file(path);
        // A file that is there and readable but failed has faulty contents, which counts as bad
        // usage; a missing or unreadable one gets its own action so that the caller can tell them
        // apart.
        failed.action = file.isFile() && file.isReadable() ? ParsedRenderOptions::Action::BadUsage
                                                           : ParsedRenderOptions::Action::Unreadable;
        failed.text = read.error;
        return failed;
    }
    const QStringList from_job = job_arguments(read.job);
    // The program name stays first, then the job's arguments, then the user's. The parser returns
    // the last value of an option given twice, so --speed=10 from the job followed by the user's
    // --speed 20 reads as 20. The user's --job is still in the list; with_job = true keeps it from
    // being followed again.
    ParsedRenderOptions merged = parse_options(arguments.mid(0, 1) + from_job + arguments.mid(1), true);
    merged.warnings = read.warnings;
    merged.options.job = path;
    // The option at fault is taken from the start of the message: "--speed: 'x' is ..." and
    // "--speed goes ..." both give "--speed". Messages, translations included, have to begin with
    // the option for a job's key to be named.
    const QString faulty = merged.text.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0);
    const bool job_sets = std::any_of(from_job.begin(), from_job.end(), [&faulty](const QString &argument) {
        // The first form matches switches such as --outline, the second options with a value. The
        // '=' matters: without it --still would also match --still-at=10.
        return argument == faulty || argument.startsWith(faulty + QLatin1Char('='));
    });
    const QString key = job_key(faulty);
    // The job is named when it set the option and the user did not; parser holds the user's
    // arguments alone. For example, a job with end 60 and a typed --start 90 gives "--end must
    // come after --start", and the job's end is pointed out.
    if (merged.action == ParsedRenderOptions::Action::BadUsage && faulty.startsWith(QLatin1String("--")) &&
        !key.isEmpty() && job_sets && !parser.isSet(faulty.mid(2)))
        merged.text += QStringLiteral(" (\"%1\" in %2)").arg(key, path);
    return merged;
}

// with_job: a --job file's arguments are already in front of arguments.
ParsedRenderOptions parse_options(const QStringList &arguments, bool with_job)
{
    QCommandLineParser parser;
    declare_options(parser);
    ParsedRenderOptions parsed;
    // Returns a copy of parsed, whose options may be partly filled by readers that ran before the
    // fault; action tells the caller not to use them.
    auto bad = [&parsed](const QString &why) {
        parsed.action = ParsedRenderOptions::Action::BadUsage;
        parsed.text = why;
        return parsed;
    };
    // parse() reports a fault through its result, whereas process() would print it and end the
    // program. The caller thus decides on output and exit code.
    if (!parser.parse(arguments))
        return bad(parser.errorText());
    // Only the user's own: the options given override a job's.
    if (const QString twice = with_job ? QString() : repeated_option(parser); !twice.isEmpty())
        return bad(QCoreApplication::translate("RenderOptions", "--%1 is given more than once").arg(twice));
    // Help and version come before the job and the readers, so they are answered even beside a
    // missing job file or a wrong value. An unknown or repeated option is still reported first.
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.action = ParsedRenderOptions::Action::Help;
        parsed.text = parser.helpText();
        return parsed;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parsed.action = ParsedRenderOptions::Action::Version;
        parsed.text = QStringLiteral("velastra-render " VELASTRA_VERSION "\n");
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return bad(QCoreApplication::translate("RenderOptions", "unexpected argument '%1'")
                       .arg(parser.positionalArguments().first()));
    // The second pass skips this, which ends the recursion after one level.
    if (!with_job && parser.isSet(QStringLiteral("job")))
        return parse_with_job(parser, arguments);
    // read_files_and_chart has to be first: it sets as_window, which read_clock and read_still
    // test, and out, which read_encoding checks. A new reader needs the same signature and an
    // empty text for success.
    for (auto read : {read_files_and_chart, read_clock, read_encoding, read_still}) {
        if (const QString problem = read(parser, parsed.options); !problem.isEmpty())
            return bad(problem);
    }
    return parsed;
}

} // namespace

// Starts with with_job false, so that repeated options are refused and a --job file is followed.
ParsedRenderOptions parse_render_options(const QStringList &arguments)
{
    return parse_options(arguments, false);
}

} // namespace velastra
