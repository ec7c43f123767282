#pragma once

// The test-results options both programs share, and the results as text and JSON.

#include "results/testresults.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace velastra {

// --test, --t0, --area, --ignition, --burner and --burner-start.
void add_results_options(QCommandLineParser &parser);
// Reads them into options; returns what was wrong, empty when nothing was.
QString read_results_options(const QCommandLineParser &parser, ResultsOptions *options);

// "SBI (EN 13823)", "cone calorimeter (ISO 5660-1)", ...
QString test_kind_title(TestKind kind, const QTranslator *language = nullptr);

// The results for the command line: the test and how it was chosen, the notes, a line per value
// with the export's own beside it, the indicative class and the warnings.
QStringList results_lines(const TestResults &results);
QJsonObject results_json(const TestResults &results);

} // namespace velastra
