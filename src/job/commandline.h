#pragma once

#include <QString>

class QCommandLineParser;

namespace velastra {

struct LabReadOptions;

// The name of an option given its value more than once (the programs would quietly take the last);
// empty when there is none. Call after parsing.
QString repeated_option(const QCommandLineParser &parser);

// Where the lab export stands among a program's inputs: its only input (velastra-import), or one
// kind of curve file the program takes (velastra-render), which the help then names.
enum class LabInput { Only, AmongCurveFiles };

// The options that say how a lab export is read, the same in both programs: --time-col, --hrr-col,
// --thr-col, --delimiter and --decimal.
void add_lab_options(QCommandLineParser &parser, LabInput input);
// Reads them into options (its row_step untouched); returns what was wrong, empty when nothing was.
QString lab_read_options(const QCommandLineParser &parser, LabReadOptions *options);

} // namespace velastra
