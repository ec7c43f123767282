// velastra-import: turns a lab export into the window's curve file.
#include "lab/curvegrid.h"
#include "lab/labfile.h"
#include "lab/labreport.h"
#include "output/outputfile.h"
#include "results/resultsoptions.h"
#include "job/commandline.h"
#include "job/programmain.h"
#include "chart/settings.h"
#include "app/defaults.h"
#include "app/language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Messages go to standard error, so standard output carries nothing but curves, results or help.
// Code 2 marks wrong usage and adds the pointer to the help; the code is handed back so that
// callers can return it directly.
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "velastra-import: %s\n", qUtf8Printable(message));
    if (code == 2)
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QCoreApplication::translate("Import", "Try 'velastra-import --help'.")));
    return code;
}

bool positive(const QString &text, double *value)
{
    // The value is stored even when the text is refused, so callers must look at the result first.
    // Qt also parses inf and nan as numbers, hence the check for a finite value.
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value) && *value > 0;
}

// What velastra-import was asked to do.
struct Request {
    // A target of - stands for standard output.
    QString in, target;
    double seconds = 0; // data time per row written
    velastra::LabReadOptions read;
    bool quiet = false, overwrite = false;
    // The test's results on standard output, as text or JSON; the curve file is then written only
    // where --out is given.
    bool results = false, results_json = false, write = true;
    velastra::ResultsOptions results_options;
};

void declare_options(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "Import", "Reads a lab export (SBI, cone calorimeter, room test, Excel) and writes the Velastra "
                  "window's curve file: one \"HRR,THR\" row per --refresh seconds of data time from 0."));
    // A single dash is read like two, so -refresh means --refresh and not a row of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    // An option with a default returns it from value() even when it was not given; only isSet()
    // tells the two apart. --input-step has no fixed default, as it follows --refresh.
    parser.addOptions({
        QCommandLineOption(
            QStringLiteral("out"),
            QCoreApplication::translate(
                "Import", "the window's curve file, - for standard output (default: ./data.csv)"),
            QStringLiteral("file"), QStringLiteral("./data.csv")),
        QCommandLineOption(QStringLiteral("refresh"),
                           QCoreApplication::translate(
                               "Import", "seconds of data time per written row, a whole number as the "
                                         "window's setting (default: 3)"),
                           QStringLiteral("seconds"), QStringLiteral("3")),
        QCommandLineOption(
            QStringLiteral("input-step"),
            QCoreApplication::translate("Import", "seconds between the rows of a file without a time column "
                                                  "(default: --refresh, so that the window's own file keeps "
                                                  "its rows)"),
            QStringLiteral("seconds")),
    });
    velastra::add_lab_options(parser, velastra::LabInput::Only);
    parser.addOptions({
        QCommandLineOption(QStringLiteral("results"),
                           QCoreApplication::translate("Import",
                                                       "print the test's results (SBI, cone, room) on "
                                                       "standard output; the curve file only with --out")),
        QCommandLineOption(QStringLiteral("results-json"),
                           QCoreApplication::translate("Import", "the same as JSON")),
    });
    velastra::add_results_options(parser);
    parser.addOptions({
        QCommandLineOption(QStringLiteral("quiet"),
                           QCoreApplication::translate("Import", "no report of what was read")),
        QCommandLineOption(QStringLiteral("overwrite"),
                           QCoreApplication::translate("Import", "replace OUT if it exists")),
    });
    parser.addPositionalArgument(QStringLiteral("IN"),
                                 QCoreApplication::translate("Import", "the lab export"));
}

// Fills request from the command line; returns the exit code where the program ends here (help,
// version, bad usage).
std::optional<int> read_request(const QStringList &arguments, Request &request)
{
    QCommandLineParser parser;
    declare_options(parser);
    // parse() only reports a problem, where process() would print its own message and end the
    // program. Errors can so leave through fail with code 2, and help and version have to be
    // handled below.
    if (!parser.parse(arguments))
        return fail(2, parser.errorText());
    // Qt would silently take the last of several values, so a repeated option is refused instead.
    if (const QString twice = velastra::repeated_option(parser); !twice.isEmpty())
        return fail(2, QCoreApplication::translate("Import", "--%1 is given more than once").arg(twice));
    // Help and version come before the check for an input file, so they work without one.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::fputs("velastra-import " VELASTRA_VERSION "\n", stdout);
        return 0;
    }
    const QStringList inputs = parser.positionalArguments();
    // Exactly one input is accepted; with more, the message names the second.
    if (inputs.size() != 1)
        return fail(
            2, inputs.isEmpty()
                   ? QCoreApplication::translate("Import", "no input file given")
                   : QCoreApplication::translate("Import", "unexpected argument '%1'").arg(inputs.at(1)));
    request.in = inputs.first();
    request.target = parser.value(QStringLiteral("out"));
    const QString refresh = parser.value(QStringLiteral("refresh"));
    // Accepts whole numbers from 1 to kMaxRefreshSeconds. 3 and 3.0 pass, 3.5 differs from its
    // floor, and 0 is already refused by positive.
    if (!positive(refresh, &request.seconds) || request.seconds != std::floor(request.seconds) ||
        request.seconds > velastra::kMaxRefreshSeconds)
        return fail(2, QCoreApplication::translate(
                           "Import", "--refresh: '%1' is not a whole number of seconds of at least 1")
                           .arg(refresh));
    const QString step = parser.value(QStringLiteral("input-step"));
    // With the step equal to the refresh, each row of a file without times falls on one written
    // row: at 3 s, rows stand at 0, 3, 6 and so on.
    if (!parser.isSet(QStringLiteral("input-step")))
        request.read.row_step = request.seconds;
    else if (!positive(step, &request.read.row_step))
        return fail(
            2, QCoreApplication::translate("Import", "--input-step: '%1' is not a number above 0").arg(step));
    if (const QString problem = velastra::lab_read_options(parser, &request.read); !problem.isEmpty())
        return fail(2, problem);
    // The default name fills in only for a missing option, so an empty target means that --out was
    // given an empty value.
    if (request.target.isEmpty())
        return fail(2, QCoreApplication::translate("Import", "--out needs a file name"));
    if (const QString problem = velastra::read_results_options(parser, &request.results_options);
        !problem.isEmpty())
        return fail(2, problem);
    request.results = parser.isSet(QStringLiteral("results"));
    request.results_json = parser.isSet(QStringLiteral("results-json"));
    if (request.results && request.results_json)
        return fail(2,
                    QCoreApplication::translate("Import", "--results and --results-json exclude each other"));
    // Without a results option the curve file is written to --out or its default. With --results
    // alone it is not, although target still holds ./data.csv; --results with --out does both.
    request.write = !(request.results || request.results_json) || parser.isSet(QStringLiteral("out"));
    // The default target is a file name, so - can only come from an explicit --out. Curves and
    // results would otherwise be mixed in one stream.
    if ((request.results || request.results_json) && request.target == QLatin1String("-"))
        return fail(2, QCoreApplication::translate(
                           "Import", "--out - and the results cannot both go to standard output"));
    request.quiet = parser.isSet(QStringLiteral("quiet"));
    request.overwrite = parser.isSet(QStringLiteral("overwrite"));
    // No value means that the program goes on; any code, including 0 after help, ends it.
    return std::nullopt;
}

// The curve file's text to standard output, or into file (opened) and in place.
int write_curves(const QByteArray &text, const QString &target, velastra::OutputFile &file)
{
    if (target == QLatin1String("-")) {
        // fwrite may only fill a buffer, so a full disk or a closed pipe can show up first in the
        // flush. Both results are checked before success is reported.
        if (std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout) !=
                static_cast<size_t>(text.size()) ||
            std::fflush(stdout) != 0)
            return fail(1, QCoreApplication::translate("Import", "cannot write to standard output"));
        return 0;
    }
    if (!file.write(text))
        return fail(1, file.error());
    // Writing alone does not put the file in place. An error from the commit counts as a failed
    // write too.
    const velastra::CommitResult committed = file.commit();
    if (!committed.error.isEmpty())
        return fail(1, committed.error);
    return 0;
}

int import(const Request &request)
{
    const QString &in = request.in;
    if (!QFileInfo::exists(in))
        return fail(1, QCoreApplication::translate("Import", "cannot read %1: no such file").arg(in));
    // Checked before the input is read, and written whole or not at all: a failed write leaves an
    // earlier file as it was.
    velastra::OutputFile file;
    // The output is opened only when a file will be written. For standard output, or for results
    // alone, file stays unopened and must not be written to.
    if (request.write && request.target != QLatin1String("-")) {
        const QString refused = file.open(request.target, request.overwrite,
                                          {{in, QCoreApplication::translate("Import", "the input")}});
        if (!refused.isEmpty())
            return fail(1, refused);
    }

    const velastra::LabReadResult read = velastra::read_lab_file(in, request.read);
    if (!read.data)
        return fail(
            1,
            QCoreApplication::translate("Import", "cannot read the curve file %1: %2").arg(in, read.error));
    const velastra::GridRows grid = velastra::resample_to_grid(*read.data, request.seconds);
    // Either flag means that the rows cannot be used, so the program stops before any of them is
    // written. Where both are set, the length is the one reported.
    if (grid.too_long || grid.before_zero)
        return fail(1, QCoreApplication::translate("Import", "cannot read the curve file %1: %2")
                           .arg(in, grid.too_long ? velastra::grid_too_long(*read.data, request.seconds)
                                                  : velastra::grid_before_zero(*read.data)));
    // The report goes to standard error, which keeps it out of curves or JSON sent to standard
    // output.
    if (!request.quiet) {
        for (const QString &line : velastra::lab_report(in, *read.data))
            std::fprintf(stderr, "velastra-import: %s\n", qUtf8Printable(line));
    }
    if (request.results || request.results_json) {
        // Results are computed from the data as read, not from the grid, so --refresh does not
        // thin out the values behind them.
        const velastra::TestResults results =
            velastra::compute_results(velastra::results_input(*read.data), request.results_options);
        // Both forms end with a line break: indented JSON brings its own, the joined text lines
        // get one added.
        const QByteArray text =
            request.results_json
                ? QJsonDocument(velastra::results_json(results)).toJson(QJsonDocument::Indented)
                : (velastra::results_lines(results).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        // The results are printed before the curve file is written. If that write fails
        // afterwards, they have already gone out and the exit code is 1.
        if (std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout) !=
                static_cast<size_t>(text.size()) ||
            std::fflush(stdout) != 0)
            return fail(1, QCoreApplication::translate("Import", "cannot write to standard output"));
        if (!request.write)
            return 0;
    }
    // A code other than 0 ends here, so the closing message appears only after the rows were
    // written.
    if (const int failed = write_curves(velastra::window_curve_text(grid), request.target, file))
        return failed;
    // The note on skipped samples fills in its own count before it is inserted, and is empty where
    // none were skipped. The target goes in last, so a file name containing %1 is not mistaken for
    // a place to fill.
    if (!request.quiet)
        std::fprintf(stderr, "velastra-import: %s\n",
                     qUtf8Printable(QCoreApplication::translate(
                                        "Import", "wrote %1 rows, one per %2 s of data time from 0%3, to %4")
                                        .arg(static_cast<int>(grid.hrr.size()))
                                        .arg(request.seconds)
                                        .arg(grid.skipped ? QCoreApplication::translate(
                                                                "Import", " (%1 samples before 0 left out)")
                                                                .arg(grid.skipped)
                                                          : QString())
                                        .arg(request.target)));
    return 0;
}

int run(int argc, char *argv[])
{
    // The application object comes first, as the language is installed on it. Both live until run
    // returns, and the language is in place before the options' help texts are translated.
    QCoreApplication app(argc, argv);
    const auto language = velastra::install_language(app);
    QCoreApplication::setApplicationName(QStringLiteral("velastra-import"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELASTRA_VERSION));
    Request request;
    // The value is tested for presence, not for being nonzero, so the 0 that follows help or
    // version also ends the run here.
    if (const auto ended = read_request(QCoreApplication::arguments(), request))
        return *ended;
    return import(request);
}

} // namespace

int main(int argc, char *argv[])
{
    return velastra::run_program("velastra-import", argc, argv, run);
}
