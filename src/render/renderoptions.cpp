/*
 * Turns a command line into checked render options, or into a help text, a version line or the
 * reason it is refused. parse_render_options hands over to parse_options, which declares the
 * options, has QCommandLineParser split the arguments and then checks the values one after
 * another, stopping at the first fault. Where a --job file is named, its options are put in front
 * of the user's and parse_options runs a second time on the joined list, so a job's values pass
 * the same checks as typed ones. After a refusal, options holds only what had been read by then,
 * so action has to be looked at first.
 */
#include "render/renderoptions.h"

#include "chart/settings.h"
#include "data/commandline.h"
#include "lab/labfile.h"
#include "render/renderjob.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velastra {

namespace {

bool is_positive_number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

// with_job: a --job file's arguments are already in front of arguments.
ParsedRenderOptions parse_options(const QStringList &arguments, bool with_job)
{
    // Supplies the fallbacks for option() and axis(), so the help text and the value used when an
    // option is absent cannot drift apart.
    const RenderOptions defaults;
    // The fallback goes in twice: into the help text, and as the default that value() returns when
    // the option is absent. isSet() stays false for a default, and the checks further down rely on
    // that to tell given from absent.
    auto option = [](const char *name, const QString &what, const QString &fallback) {
        return QCommandLineOption(QString::fromLatin1(name),
                                  QStringLiteral("%1 (default: %2)").arg(what, fallback),
                                  QStringLiteral("value"), fallback);
    };
    const QCommandLineOption video =
        option("video", QStringLiteral("source video of the test"), defaults.video);
    const QCommandLineOption data = option(
        "data", QStringLiteral("curve file: the window's HRR,THR rows or a lab export"), defaults.data);
    const QCommandLineOption out = option("out", QStringLiteral("output video"), defaults.out);
    // Without them the axes fit the data; the window's defaults hold with --as-window.
    auto axis = [](const char *name, const QString &what, const QString &fitted, const QString &window) {
        // value() returns the window's default even without --as-window, so the value alone does
        // not say whether the axis is to be fitted; x_range_given, hrr_max_given and thr_max_given
        // carry that.
        return QCommandLineOption(
            QString::fromLatin1(name),
            QStringLiteral("%1 (default: %2; %3 with --as-window)").arg(what, fitted, window),
            QStringLiteral("value"), window);
    };
    const QCommandLineOption x_range = axis("x-range", QStringLiteral("length of the time axis, s"),
                                            QStringLiteral("the span rendered"), defaults.x_range);
    const QCommandLineOption hrr_max =
        axis("hrr-max", QStringLiteral("upper end of the HRR axis, or auto (fitted to the data)"),
             QStringLiteral("auto"), defaults.hrr_max);
    const QCommandLineOption hrr_name =
        option("hrr-name", QStringLiteral("name of the HRR axis"), defaults.hrr_name);
    const QCommandLineOption thr_max =
        axis("thr-max", QStringLiteral("upper end of the THR axis, or auto (fitted to the data)"),
             QStringLiteral("auto"), defaults.thr_max);
    const QCommandLineOption thr_name =
        option("thr-name", QStringLiteral("name of the THR axis"), defaults.thr_name);
    const QCommandLineOption refresh =
        option("refresh", QStringLiteral("seconds of test time per curve row (a file without a time column)"),
               defaults.refresh);
    // There is no default value here: an absent column option reads as an empty string.
    auto column = [](const char *name, const QString &what) {
        return QCommandLineOption(QString::fromLatin1(name),
                                  QStringLiteral("%1 column: a number from 1, or part of its header name "
                                                 "(default: found from the header)")
                                      .arg(what),
                                  QStringLiteral("column"));
    };
    const QCommandLineOption time_col = column("time-col", QStringLiteral("time"));
    const QCommandLineOption hrr_col = column("hrr-col", QStringLiteral("HRR"));
    const QCommandLineOption thr_col = column("thr-col", QStringLiteral("THR"));
    const QCommandLineOption delimiter(
        QStringLiteral("delimiter"),
        QStringLiteral("field delimiter of a lab export: \",\", \";\", \"|\" or "
                       "tab (default: found from the file)"),
        QStringLiteral("char"));
    const QCommandLineOption decimal(QStringLiteral("decimal"),
                                     QStringLiteral("decimal mark of a lab export: \".\" or \",\" (default: "
                                                    "found from the numbers)"),
                                     QStringLiteral("char"));
    const QCommandLineOption speed =
        option("speed",
               QStringLiteral("speed-up: the output runs n times faster than real time, at any source "
                              "frame rate (with --as-window: every n-th source frame is recorded)"),
               defaults.speed);
    const QCommandLineOption sync(QStringLiteral("sync"),
                                  QStringLiteral("data time D (seconds) is video time V (seconds or mm:ss.s) "
                                                 "(default: 0=0)"),
                                  QStringLiteral("D=V"), QStringLiteral("0=0"));
    const QCommandLineOption x_origin(
        QStringLiteral("x-origin"),
        QStringLiteral("data time at x = 0, e.g. 300 for an SBI's t0 (default: 0)"),
        QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption start(QStringLiteral("start"),
                                   QStringLiteral("first video time rendered (default: the beginning)"),
                                   QStringLiteral("time"));
    const QCommandLineOption end(QStringLiteral("end"),
                                 QStringLiteral("video time where rendering stops (default: the end)"),
                                 QStringLiteral("time"));
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("frame rate of the output video (default: 25)"),
                                 QStringLiteral("fps"), QStringLiteral("25"));
    const QCommandLineOption as_window(
        QStringLiteral("as-window"), QStringLiteral("the window's own video: its curve delay and row timing, "
                                                    "and the picture unscaled"));
    const QCommandLineOption codec(
        QStringLiteral("codec"),
        QStringLiteral("mpeg4 (MPEG-4 Visual, the window's format) or h264 (plays in "
                       "browsers) (default: mpeg4)"),
        QStringLiteral("codec"), QStringLiteral("mpeg4"));
    const QCommandLineOption crf(
        QStringLiteral("crf"),
        QStringLiteral("quality of h264, 0 (lossless, in the High 4:4:4 Predictive profile, "
                       "which web browsers do not play) to 51 (default: 20)"),
        QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption outline(QStringLiteral("outline"),
                                     QStringLiteral("draw each curve and readout over a thin dark outline, "
                                                    "readable over flames"));
    const QCommandLineOption job_file(
        QStringLiteral("job"),
        QStringLiteral("render the job saved in this JSON file; the other options "
                       "given override the job's"),
        QStringLiteral("file"));
    const QCommandLineOption progress(
        QStringLiteral("progress"),
        QStringLiteral("for a parent process: a JSON line on stdout every n output frames (and for each "
                       "report, warning and the end)"),
        QStringLiteral("n"));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("no progress and no summary on stderr"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
                                       QStringLiteral("replace the output video if it exists"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes the Velastra window's composed video without a display and as fast as the "
                       "machine allows: the test's video with the HRR and THR curves grown over it on the "
                       "test's own clock (or, with --as-window, on the window's)."));
    // Makes -fps 30 mean the same as --fps 30; in Qt's default mode it would be read as the short
    // options f, p and s.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // An option has to be added as well as declared, or parse() refuses it as unknown.
    parser.addOptions({video,     data,     out,     x_range, hrr_max,  hrr_name, thr_max, thr_name, refresh,
                       speed,     time_col, hrr_col, thr_col, sync,     x_origin, start,   end,      fps,
                       as_window, codec,    crf,     outline, job_file, progress, quiet,   overwrite});
    parser.addOptions({delimiter, decimal});

    ParsedRenderOptions parsed;
    // Returns a copy of parsed, so a check can refuse and leave in one statement.
    auto bad = [&parsed](const QString &why) {
        parsed.action = ParsedRenderOptions::Action::BadUsage;
        parsed.text = why;
        return parsed;
    };
    // parse() only reports, whereas process() would print and end the program itself on an error,
    // --help or --version. It fails on an unknown option or a missing value.
    if (!parser.parse(arguments))
        return bad(parser.errorText());
    // Only the user's own: the options given override a job's.
    if (const QString twice = with_job ? QString() : repeated_option(parser); !twice.isEmpty())
        return bad(QStringLiteral("--%1 is given more than once").arg(twice));
    // Looked at before any value is checked or a job file is read, so --help answers even next to
    // --fps 900. It also wins over --version.
    if (parser.isSet(help)) {
        parsed.action = ParsedRenderOptions::Action::Help;
        parsed.text = parser.helpText();
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.action = ParsedRenderOptions::Action::Version;
        parsed.text = QStringLiteral("velastra-render " VELASTRA_VERSION "\n");
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty())
        return bad(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // The joined list of the second run still holds the user's --job; with_job keeps that run from
    // reading the file again and calling itself without end.
    if (!with_job && parser.isSet(job_file)) {
        const JobRead read = read_job(parser.value(job_file));
        if (!read.ok()) {
            // A file that is there and readable is at fault in its content, which counts as bad
            // usage; a missing file, a directory or one without read permission counts as
            // unreadable.
            const QFileInfo file(parser.value(job_file));
            parsed.action = file.isFile() && file.isReadable() ? ParsedRenderOptions::Action::BadUsage
                                                               : ParsedRenderOptions::Action::Unreadable;
            parsed.text = read.error;
            return parsed;
        }
        // The program's name stays in front, since the parser skips the first argument. value()
        // returns the last of several values, so with --fps 30 from the job and --fps 50 typed, 50
        // holds. A flag such as --as-window has no opposite, so one set by the job stays set.
        ParsedRenderOptions merged =
            parse_options(arguments.mid(0, 1) + job_arguments(read.job) + arguments.mid(1), true);
        // The second run fills in neither the warnings nor the job's name; both are set whatever
        // its outcome, a refusal included.
        merged.warnings = read.warnings;
        merged.options.job = parser.value(job_file);
        // Where the fault is the job's, say so.
        const QString faulty = merged.text.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0);
        // faulty relies on messages that begin with the option's name: "--fps: '300' is not ..."
        // is cut at the space and then at the colon, leaving --fps. A new message must keep that
        // form for its fault to be traced to the job.
        const QStringList from_job = job_arguments(read.job);
        const bool job_sets =
            std::any_of(from_job.begin(), from_job.end(), [&faulty](const QString &argument) {
                // Name and value may be two arguments or one, as in --fps=300; asking for the =
                // keeps a longer name with the same beginning from matching.
                return argument == faulty || argument.startsWith(faulty + QLatin1Char('='));
            });
        const QString key = job_key(faulty);
        // The job is named only where it set the option and the user did not, because a typed
        // value overrides the job's and is then the one at fault. This parser holds the user's
        // arguments alone; mid(2) drops the dashes, since isSet takes the bare name.
        if (merged.action == ParsedRenderOptions::Action::BadUsage &&
            faulty.startsWith(QLatin1String("--")) && !key.isEmpty() && job_sets &&
            !parser.isSet(faulty.mid(2)))
            merged.text += QStringLiteral(" (\"%1\" in %2)").arg(key, parser.value(job_file));
        return merged;
    }

    RenderOptions &o = parsed.options;
    o.video = parser.value(video);
    o.data = parser.value(data);
    o.out = parser.value(out);
    o.x_range = parser.value(x_range);
    o.hrr_max = parser.value(hrr_max);
    o.hrr_name = parser.value(hrr_name);
    o.thr_max = parser.value(thr_max);
    o.thr_name = parser.value(thr_name);
    o.refresh = parser.value(refresh);
    o.speed = parser.value(speed);
    o.time_col = parser.value(time_col);
    o.hrr_col = parser.value(hrr_col);
    o.thr_col = parser.value(thr_col);
    // In the second run these flags are true for what the job set as well.
    o.x_range_given = parser.isSet(x_range);
    o.hrr_max_given = parser.isSet(hrr_max);
    o.thr_max_given = parser.isSet(thr_max);
    o.hrr_name_given = parser.isSet(hrr_name);
    o.thr_name_given = parser.isSet(thr_name);
    o.as_window = parser.isSet(as_window);
    o.outline = parser.isSet(outline);
    if (parser.isSet(progress)) {
        bool counted = false;
        // toInt gives 0 for text that is no number, so counted tells whether it was read; a typed
        // 0 fails the lower bound instead.
        o.progress = parser.value(progress).toInt(&counted);
        if (!counted || o.progress < 1)
            return bad(QStringLiteral("--progress: '%1' is not a whole number of frames of at least 1")
                           .arg(parser.value(progress)));
    }
    o.quiet = parser.isSet(quiet);
    o.overwrite = parser.isSet(overwrite);

    // An empty name comes from, say, --out= with nothing behind it. Whether the files exist is not
    // looked at here.
    for (const auto &[name, value] : {std::pair{"--video", o.video}, {"--data", o.data}, {"--out", o.out}}) {
        if (value.isEmpty())
            return bad(QStringLiteral("%1 needs a file name").arg(QLatin1String(name)));
    }
    if (parser.isSet(delimiter)) {
        const auto given = parse_lab_delimiter(parser.value(delimiter));
        if (!given)
            return bad(QStringLiteral("--delimiter: '%1' is none of \",\", \";\", \"|\" and tab")
                           .arg(parser.value(delimiter)));
        o.delimiter = *given;
    }
    if (parser.isSet(decimal)) {
        const auto given = parse_lab_decimal(parser.value(decimal));
        // The delimiter has to be read first because the two are compared: with "," for both, 1,5
        // could be one number or two fields.
        if (!given || *given == o.delimiter)
            return bad(QStringLiteral("--decimal: '%1' is neither \".\" nor \",\", or it is the delimiter")
                           .arg(parser.value(decimal)));
        o.decimal = *given;
    }
    if (!is_positive_number(o.x_range))
        return bad(QStringLiteral("--x-range: '%1' is not a number above 0").arg(o.x_range));
    for (const auto &[name, value] : {std::pair{"--hrr-max", o.hrr_max}, {"--thr-max", o.thr_max}}) {
        // auto is matched by its exact spelling, so Auto is refused.
        if (value != QLatin1String("auto") && !is_positive_number(value))
            return bad(QStringLiteral("%1: '%2' is neither auto nor a number above 0")
                           .arg(QLatin1String(name), value));
    }
    if (!is_positive_number(o.refresh) || o.refresh.toDouble() > kMaxRefreshSeconds)
        return bad(QStringLiteral("--refresh: '%1' is not a number of seconds above 0 and up to %2")
                       .arg(o.refresh)
                       .arg(kMaxRefreshSeconds));
    if (!parse_speed_factor(o.speed))
        return bad(QStringLiteral("--speed: '%1' is not a whole number of at least 1").arg(o.speed));
    if (o.as_window) {
        // Asks isSet and not the value, because sync, x-origin and fps have defaults that must not
        // count as given. A clock option from the job counts, even where only --as-window was
        // typed. --speed is not in the list, as it has a meaning in both modes.
        for (const QCommandLineOption *clock : {&sync, &x_origin, &start, &end, &fps}) {
            if (parser.isSet(*clock))
                return bad(
                    QStringLiteral("--%1 does not go with --as-window, which keeps the window's timing")
                        .arg(clock->names().first()));
        }
    }
    // Runs for the default 0=0 too, so an absent --sync takes the same path as a typed one.
    const auto synced = parse_sync(parser.value(sync));
    if (!synced)
        return bad(
            QStringLiteral("--sync: '%1' is not D=V, data time D in seconds and video time V in seconds "
                           "or mm:ss.s")
                .arg(parser.value(sync)));
    o.sync = *synced;
    bool ok = false;
    // A negative origin is accepted; text, inf and nan are not.
    o.x_origin = parser.value(x_origin).toDouble(&ok);
    if (!ok || !std::isfinite(o.x_origin))
        return bad(QStringLiteral("--x-origin: '%1' is not a number of seconds").arg(parser.value(x_origin)));
    // Pairs each option with the field it fills. An absent option leaves its field empty, which
    // stands for no limit on that side.
    for (const auto &[clock_option, target] : {std::pair{&start, &o.start}, {&end, &o.end}}) {
        if (!parser.isSet(*clock_option))
            continue;
        *target = parse_video_time(parser.value(*clock_option));
        if (!*target)
            return bad(QStringLiteral("--%1: '%2' is not a video time (seconds or mm:ss.s)")
                           .arg(clock_option->names().first(), parser.value(*clock_option)));
    }
    // The end is itself outside the range, so equal times are refused too: no frame is both at or
    // after 10 s and before 10 s.
    if (o.start && o.end && *o.end <= *o.start)
        return bad(QStringLiteral("--end must come after --start"));
    o.fps = parser.value(fps).toDouble(&ok);
    // Written as a negated range so that nan is refused: comparisons with nan are false, so a test
    // for below 1 or above 240 would let it through. Fractions such as 23.976 pass.
    if (!ok || !(o.fps >= 1 && o.fps <= 240))
        return bad(QStringLiteral("--fps: '%1' is not a frame rate from 1 to 240").arg(parser.value(fps)));
    if (parser.value(codec) == QLatin1String("h264"))
        o.encoder.codec = VideoCodec::H264;
    else if (parser.value(codec) != QLatin1String("mpeg4"))
        return bad(QStringLiteral("--codec: '%1' is neither mpeg4 nor h264").arg(parser.value(codec)));
    o.encoder.crf = parser.value(crf).toInt(&ok);
    if (!ok || o.encoder.crf < 0 || o.encoder.crf > 51)
        return bad(QStringLiteral("--crf: '%1' is not a whole number from 0 to 51").arg(parser.value(crf)));
    // Asks isSet, since crf reads 20 when absent and mpeg4 must not be refused for that. The codec
    // has to be settled by now.
    if (parser.isSet(crf) && o.encoder.codec != VideoCodec::H264)
        return bad(QStringLiteral("--crf goes with --codec h264"));
    // Comes last because it takes the output's name together with the final codec and crf; an
    // empty answer means no objection.
    const QString problem = encoder_problem(o.out, o.encoder);
    if (!problem.isEmpty())
        return bad(problem);
    return parsed;
}

} // namespace

ParsedRenderOptions parse_render_options(const QStringList &arguments)
{
    return parse_options(arguments, false);
}

} // namespace velastra
