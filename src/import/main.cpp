// velastra-import: turns a lab export into the window's curve file.
#include "app/defaults.h"
#include "data/commandline.h"
#include "lab/labfile.h"
#include "lab/curvegrid.h"
#include "lab/labreport.h"
#include "output/outputfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <new>

namespace {

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "velastra-import: %s\n", qUtf8Printable(message));
    if (code == 2)
        std::fputs("Try 'velastra-import --help'.\n", stderr);
    return code;
}

bool positive(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value) && *value > 0;
}

int run(int argc, char *argv[]);

} // namespace

int main(int argc, char *argv[])
{
    // A FIFO output whose reader went away is a failed write, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("velastra-import: out of memory\n", stderr);
        return 1;
    }
}

namespace {

int run(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velastra-import"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELASTRA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads a lab export (SBI, cone calorimeter, room test, Excel) and writes the Velastra "
        "window's curve file: one \"HRR,THR\" row per --refresh seconds of data time from 0."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption out(
        QStringLiteral("out"),
        QStringLiteral("the window's curve file, - for standard output (default: ./data.csv)"),
        QStringLiteral("file"), QStringLiteral("./data.csv"));
    const QCommandLineOption refresh(
        QStringLiteral("refresh"),
        QStringLiteral("seconds of data time per written row, a whole number as the "
                       "window's setting (default: 3)"),
        QStringLiteral("seconds"), QStringLiteral("3"));
    const QCommandLineOption step(QStringLiteral("input-step"),
                                  QStringLiteral("seconds between the rows of a file without a time column "
                                                 "(default: --refresh, so that the window's own file keeps "
                                                 "its rows)"),
                                  QStringLiteral("seconds"));
    auto column = [](const char *name, const char *what) {
        return QCommandLineOption(
            QString::fromLatin1(name),
            QStringLiteral("%1 column: a number from 1, or part of its header name (default: "
                           "found from the header)")
                .arg(QLatin1String(what)),
            QStringLiteral("column"));
    };
    const QCommandLineOption time_col = column("time-col", "time");
    const QCommandLineOption hrr_col = column("hrr-col", "HRR");
    const QCommandLineOption thr_col = column("thr-col", "THR");
    const QCommandLineOption delimiter(QStringLiteral("delimiter"),
                                       QStringLiteral("field delimiter: \",\", \";\", \"|\" or tab (default: "
                                                      "found from the file)"),
                                       QStringLiteral("char"));
    const QCommandLineOption decimal(QStringLiteral("decimal"),
                                     QStringLiteral("decimal mark: \".\" or \",\" (default: found from the "
                                                    "numbers)"),
                                     QStringLiteral("char"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("no report of what was read"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
                                       QStringLiteral("replace OUT if it exists"));
    parser.addOptions({out, refresh, step, time_col, hrr_col, thr_col, delimiter, decimal, quiet, overwrite});
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("the lab export"));

    if (!parser.parse(QCoreApplication::arguments()))
        return fail(2, parser.errorText());
    if (const QString twice = velastra::repeated_option(parser); !twice.isEmpty())
        return fail(2, QStringLiteral("--%1 is given more than once").arg(twice));
    if (parser.isSet(help)) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fputs("velastra-import " VELASTRA_VERSION "\n", stdout);
        return 0;
    }
    const QStringList inputs = parser.positionalArguments();
    if (inputs.size() != 1)
        return fail(2, inputs.isEmpty() ? QStringLiteral("no input file given")
                                        : QStringLiteral("unexpected argument '%1'").arg(inputs.at(1)));
    const QString in = inputs.first();
    const QString target = parser.value(out);
    double seconds = 0, input_step = 0;
    if (!positive(parser.value(refresh), &seconds) || seconds != std::floor(seconds) ||
        seconds > velastra::kMaxInt / velastra::kSourceFps)
        return fail(2, QStringLiteral("--refresh: '%1' is not a whole number of seconds of at least 1")
                           .arg(parser.value(refresh)));
    if (!parser.isSet(step))
        input_step = seconds;
    else if (!positive(parser.value(step), &input_step))
        return fail(2, QStringLiteral("--input-step: '%1' is not a number above 0").arg(parser.value(step)));
    velastra::LabReadOptions read_options{
        parser.value(time_col), parser.value(hrr_col), parser.value(thr_col), input_step, QChar(), QChar()};
    if (parser.isSet(delimiter)) {
        const auto given = velastra::parse_lab_delimiter(parser.value(delimiter));
        if (!given)
            return fail(2, QStringLiteral("--delimiter: '%1' is none of \",\", \";\", \"|\" and tab")
                               .arg(parser.value(delimiter)));
        read_options.delimiter = *given;
    }
    if (parser.isSet(decimal)) {
        const auto given = velastra::parse_lab_decimal(parser.value(decimal));
        if (!given || *given == read_options.delimiter)
            return fail(2,
                        QStringLiteral("--decimal: '%1' is neither \".\" nor \",\", or it is the delimiter")
                            .arg(parser.value(decimal)));
        read_options.decimal = *given;
    }
    if (target.isEmpty())
        return fail(2, QStringLiteral("--out needs a file name"));

    if (!QFileInfo::exists(in))
        return fail(1, QStringLiteral("cannot read %1: no such file").arg(in));
    // Checked before the input is read, and written whole or not at all: a failed write leaves an
    // earlier file as it was.
    velastra::OutputFile file;
    if (target != QLatin1String("-")) {
        const QString refused =
            file.open(target, parser.isSet(overwrite), {{in, QStringLiteral("the input")}});
        if (!refused.isEmpty())
            return fail(1, refused);
    }

    const velastra::LabReadResult read = velastra::read_lab_file(in, read_options);
    if (!read.data)
        return fail(1, QStringLiteral("cannot read the curve file %1: %2").arg(in, read.error));
    const velastra::GridRows grid = velastra::resample_to_grid(*read.data, seconds);
    if (grid.too_long || grid.before_zero)
        return fail(1, QStringLiteral("cannot read the curve file %1: %2")
                           .arg(in, grid.too_long ? velastra::grid_too_long(*read.data, seconds)
                                                  : velastra::grid_before_zero(*read.data)));
    if (!parser.isSet(quiet)) {
        for (const QString &line : velastra::lab_report(in, *read.data))
            std::fprintf(stderr, "velastra-import: %s\n", qUtf8Printable(line));
    }
    const QByteArray text = velastra::window_curve_text(grid);
    if (target == QLatin1String("-")) {
        if (std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout) !=
                static_cast<size_t>(text.size()) ||
            std::fflush(stdout) != 0)
            return fail(1, QStringLiteral("cannot write to standard output"));
    } else {
        if (!file.write(text))
            return fail(1, file.error());
        const velastra::CommitResult committed = file.commit();
        if (!committed.error.isEmpty())
            return fail(1, committed.error);
    }
    if (!parser.isSet(quiet))
        std::fprintf(stderr, "velastra-import: wrote %d rows, one per %g s of data time from 0%s, to %s\n",
                     static_cast<int>(grid.hrr.size()), seconds,
                     grid.skipped
                         ? qUtf8Printable(QStringLiteral(" (%1 samples before 0 left out)").arg(grid.skipped))
                         : "",
                     qUtf8Printable(target));
    return 0;
}

} // namespace
