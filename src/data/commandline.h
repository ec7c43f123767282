#pragma once

#include <QString>

class QCommandLineParser;

namespace velastra {

// The name of an option given its value more than once (the programs would quietly take the last);
// empty when there is none. Call after parsing.
QString repeated_option(const QCommandLineParser &parser);

} // namespace velastra
