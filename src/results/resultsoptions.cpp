/*
 * Registers the command-line options that steer the computing of test results, reads them back
 * into a ResultsOptions, and turns computed TestResults into text lines or a JSON object. The
 * parser must have been given the options and have parsed the arguments before they are read. An
 * option left out leaves its field untouched, so the code that computes the results can still take
 * the figure from the file or fall back on a default. The text lines carry translated names, while
 * the JSON keeps fixed keys and unrounded numbers beside the translated texts.
 */
#include "results/resultsoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>

#include <cmath>

namespace velastra {

namespace {

// positive chooses the lower bound: with true "0" is refused, with false it is accepted and only
// numbers below 0 are refused.
std::optional<double> number(const QString &text, bool positive)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || (positive ? value <= 0 : value < 0))
        return std::nullopt;
    return value;
}

// An absent number is written as an explicit null, so the key is there whether or not the value
// is.
QJsonValue optional_number(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

// No option is given a default value here. The defaults in the help texts are only words, and
// sbi_results and cone_results supply the 300 s and 0.0088 m² themselves. The names must match the
// literals in read_results_options.
void add_results_options(QCommandLineParser &parser)
{
    parser.addOptions({
        QCommandLineOption(QStringLiteral("test"),
                           QCoreApplication::translate(
                               "Results",
                               "the test whose results are computed: sbi, cone, room or none (default: "
                               "guessed from the file)"),
                           QStringLiteral("kind")),
        QCommandLineOption(QStringLiteral("t0"),
                           QCoreApplication::translate(
                               "Results",
                               "SBI: data time of the switch to the specimen burner (default: the file's, "
                               "else 300)"),
                           QStringLiteral("seconds")),
        QCommandLineOption(
            QStringLiteral("area"),
            QCoreApplication::translate(
                "Results", "cone: the exposed area, for HRR in kW (default: the file's, else 0.0088)"),
            QStringLiteral("m2")),
        QCommandLineOption(
            QStringLiteral("ignition"),
            QCoreApplication::translate("Results", "cone: data time of ignition (default: the file's)"),
            QStringLiteral("seconds")),
        QCommandLineOption(QStringLiteral("burner"),
                           QCoreApplication::translate(
                               "Results",
                               "room: the burner's programme taken off for the specimen's share: iso9705, "
                               "nfpa286 or none (default: none)"),
                           QStringLiteral("programme")),
        QCommandLineOption(QStringLiteral("burner-start"),
                           QCoreApplication::translate(
                               "Results", "room: data time the burner's programme starts (default: 0)"),
                           QStringLiteral("s")),
    });
}

// Stops at the first option that is wrong. Fields are written while reading, so after a non-empty
// return options may be partly filled.
QString read_results_options(const QCommandLineParser &parser, ResultsOptions *options)
{
    // "--test none" sets a kind, which is not the same as leaving the option out: compute_results
    // guesses only where no kind is set.
    if (parser.isSet(QStringLiteral("test"))) {
        const QString value = parser.value(QStringLiteral("test"));
        const auto kind = parse_test_kind(value);
        if (!kind)
            return QCoreApplication::translate("Results", "--test: '%1' is none of sbi, cone, room, none")
                .arg(value);
        options->kind = *kind;
    }
    // One row per optional number, with target pointing into the caller's options. Area is in m²,
    // not seconds, and shares the row because only its bound differs: HRR is divided by it, so 0
    // is refused, while t0 and ignition may be 0.
    struct Seconds {
        const char *name;
        std::optional<double> *target;
        bool positive;
    };
    for (const Seconds &s : {Seconds{"t0", &options->t0, false}, Seconds{"area", &options->area, true},
                             Seconds{"ignition", &options->ignition, false}}) {
        const QString name = QString::fromLatin1(s.name);
        if (!parser.isSet(name))
            continue;
        *s.target = number(parser.value(name), s.positive);
        // A bad number has already emptied the target. The two-argument arg() fills both places in
        // one pass, so a "%1" typed in the value is shown as it stands.
        if (!*s.target)
            return s.positive
                       ? QCoreApplication::translate("Results", "--%1: '%2' is not a number above 0")
                             .arg(name, parser.value(name))
                       : QCoreApplication::translate("Results", "--%1: '%2' is not a number of at least 0")
                             .arg(name, parser.value(name));
    }
    if (parser.isSet(QStringLiteral("burner"))) {
        const QString value = parser.value(QStringLiteral("burner"));
        const auto programme = parse_burner_programme(value);
        if (!programme)
            return QCoreApplication::translate("Results", "--burner: '%1' is none of iso9705, nfpa286, none")
                .arg(value);
        options->burner = *programme;
    }
    // Unlike the options above, this one may be negative, for a burner lit before data time 0:
    // with -60, the sample at time 0 falls 60 s into the programme.
    if (parser.isSet(QStringLiteral("burner-start"))) {
        const QString value = parser.value(QStringLiteral("burner-start"));
        bool ok = false;
        options->burner_start = value.toDouble(&ok);
        if (!ok || !std::isfinite(options->burner_start))
            return QCoreApplication::translate("Results", "--burner-start: '%1' is not a number").arg(value);
    }
    return QString();
}

// The literals are only marked for translation here; result_text looks them up when called. None
// leaves the switch for the last return, which also answers for a value outside the enum.
QString test_kind_title(TestKind kind, const QTranslator *language)
{
    switch (kind) {
    case TestKind::Sbi:
        return result_text({QT_TRANSLATE_NOOP("Results", "SBI (EN 13823)"), {}}, language);
    case TestKind::Cone:
        return result_text({QT_TRANSLATE_NOOP("Results", "cone calorimeter (ISO 5660-1)"), {}}, language);
    case TestKind::Room:
        return result_text({QT_TRANSLATE_NOOP("Results", "room corner (ISO 9705)"), {}}, language);
    case TestKind::None:
        break;
    }
    return result_text({QT_TRANSLATE_NOOP("Results", "none"), {}}, language);
}

QStringList results_lines(const TestResults &results)
{
    QStringList lines;
    lines << QCoreApplication::translate("Results", "test: %1 (%2)")
                 .arg(test_kind_title(results.kind), result_text(results.kind_reason));
    // compute_results adds no notes or values for this kind, so a hint on how to choose a test
    // takes their place.
    if (results.kind == TestKind::None) {
        lines << QCoreApplication::translate("Results",
                                             "  no results: --test sbi, cone or room chooses a test");
        return lines;
    }
    for (const ResultText &note : results.notes)
        lines << QStringLiteral("  ") + result_text(note);
    const QVector<ResultRow> rows = result_rows(results);
    // The widest name is found before any line is built, so that the values start in one column,
    // two spaces after the longest name.
    int width = 0;
    for (const ResultRow &row : rows)
        width = std::max(width, static_cast<int>(row.name.size()));
    for (const ResultRow &row : rows) {
        // row.stated already carries its unit, and is empty where the file states no such figure.
        QString line = row.name.leftJustified(width + 2) + row.value;
        if (!row.stated.isEmpty())
            line +=
                (row.differs ? QCoreApplication::translate("Results", "  (the file states %1: they differ)")
                             : QCoreApplication::translate("Results", "  (the file states %1)"))
                    .arg(row.stated);
        lines << line;
    }
    // The line is empty for every kind but SBI, so the other tests get none.
    if (const QString line = indicative_line(results); !line.isEmpty())
        lines << line;
    for (const ResultText &warning : results.warnings)
        lines << QCoreApplication::translate("Results", "warning: %1").arg(result_text(warning));
    return lines;
}

QJsonObject results_json(const TestResults &results)
{
    QJsonArray values;
    for (const ResultValue &v : results.values) {
        // An unfinished value is null even where a partial figure exists: THR600s over the first
        // 400 s has a running sum, yet "value" is null and "text" gives the reason.
        values.append(QJsonObject{
            {QStringLiteral("key"), v.key},
            {QStringLiteral("name"), v.name},
            {QStringLiteral("unit"), v.unit},
            {QStringLiteral("value"), v.complete ? optional_number(v.value) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("text"), result_value_text(v)},
            {QStringLiteral("at"), optional_number(v.at)},
            {QStringLiteral("why"),
             v.why.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(result_text(v.why))},
            {QStringLiteral("stated"), optional_number(v.stated)},
            {QStringLiteral("differs"), v.differs},
        });
    }
    QJsonArray notes, warnings;
    for (const ResultText &note : results.notes)
        notes.append(result_text(note));
    for (const ResultText &warning : results.warnings)
        warnings.append(result_text(warning));
    // "indicative" holds the bare class, such as "B-s1", and "indicative_line" the worded
    // sentence, which for an SBI is there even when no class could be given.
    const QString line = indicative_line(results);
    return QJsonObject{
        {QStringLiteral("test"), test_kind_name(results.kind)},
        {QStringLiteral("test_reason"), result_text(results.kind_reason)},
        {QStringLiteral("values"), values},
        {QStringLiteral("indicative"),
         results.indicative.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(results.indicative)},
        {QStringLiteral("indicative_line"), line.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(line)},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("warnings"), warnings},
    };
}

} // namespace velastra
