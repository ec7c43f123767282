/*
 * Declares the options that describe a lab export and turns the parsed command line into
 * LabReadOptions. A program calls add_lab_options before parsing; repeated_option and
 * lab_read_options then work on the parsed result. Problems come back as translated text, and an
 * empty string means there were none.
 */
#include "job/commandline.h"

#include "lab/labfile.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QCoreApplication>

namespace velastra {

QString repeated_option(const QCommandLineParser &parser)
{
    const QStringList names = parser.optionNames();
    for (const QString &name : names) {
        // optionNames() has one entry per occurrence, so the count detects repetition. A flag
        // given twice has no values and is not reported.
        if (names.count(name) > 1 && parser.values(name).size() > 1)
            return name;
    }
    return QString();
}

void add_lab_options(QCommandLineParser &parser, LabInput input)
{
    // The word for the column is translated on its own and then put into the shared sentence, so
    // one translated sentence serves the three columns.
    auto column = [](const char *name, const char *what) {
        return QCommandLineOption(
            QString::fromLatin1(name),
            QCoreApplication::translate("RenderOptions",
                                        "%1 column: a number from 1, or part of its header name "
                                        "(default: found from the header)")
                .arg(QCoreApplication::translate("RenderOptions", what)),
            QStringLiteral("column"));
    };
    const QString of_export = input == LabInput::AmongCurveFiles
                                  ? QCoreApplication::translate("RenderOptions", " of a lab export")
                                  : QString();
    parser.addOptions({
        column("time-col", QT_TRANSLATE_NOOP("RenderOptions", "time")),
        column("hrr-col", "HRR"),
        column("thr-col", "THR"),
        QCommandLineOption(
            QStringLiteral("delimiter"),
            QCoreApplication::translate("RenderOptions",
                                        "field delimiter%1: \",\", \";\", \"|\" or tab (default: found from "
                                        "the file)")
                .arg(of_export),
            QStringLiteral("char")),
        QCommandLineOption(
            QStringLiteral("decimal"),
            QCoreApplication::translate("RenderOptions",
                                        "decimal mark%1: \".\" or \",\" (default: found from the numbers)")
                .arg(of_export),
            QStringLiteral("char")),
    });
}

QString lab_read_options(const QCommandLineParser &parser, LabReadOptions *options)
{
    options->time_col = parser.value(QStringLiteral("time-col"));
    options->hrr_col = parser.value(QStringLiteral("hrr-col"));
    options->thr_col = parser.value(QStringLiteral("thr-col"));
    // A null QChar means the option was not given, which leaves the character to be found from the
    // file.
    options->delimiter = QChar();
    options->decimal = QChar();
    // isSet decides, not the text, so an explicitly empty value still goes through the parser
    // instead of counting as absent.
    if (const QString text = parser.value(QStringLiteral("delimiter"));
        parser.isSet(QStringLiteral("delimiter"))) {
        const auto given = parse_lab_delimiter(text);
        if (!given)
            return QCoreApplication::translate("RenderOptions",
                                               "--delimiter: '%1' is none of \",\", \";\", \"|\" and tab")
                .arg(text);
        options->delimiter = *given;
    }
    if (const QString text = parser.value(QStringLiteral("decimal"));
        parser.isSet(QStringLiteral("decimal"))) {
        const auto given = parse_lab_decimal(text);
        // The delimiter must already be stored here, because one character cannot serve as both:
        // with "," accepted for --delimiter, "," for --decimal is refused. On an error, options
        // keeps what was set before it.
        if (!given || *given == options->delimiter)
            return QCoreApplication::translate(
                       "RenderOptions", "--decimal: '%1' is neither \".\" nor \",\", or it is the delimiter")
                .arg(text);
        options->decimal = *given;
    }
    return QString();
}

} // namespace velastra
