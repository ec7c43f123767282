/*
 * Checks the command line, then hands the folder and length to writeSample, whose returned text is
 * empty on success. Exit codes are 2 for bad usage, 1 for a failed write and 0 otherwise.
 */
#include "samplewriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool seconds_ok = true;
    // toInt clears seconds_ok when SECONDS is not a number; without SECONDS the flag stays true.
    const int seconds = args.size() == 3 ? args.at(2).toInt(&seconds_ok) : velastra::sample::kSeconds;
    if (args.size() < 2 || args.size() > 3 || args.at(1).startsWith(QLatin1Char('-')) || !seconds_ok ||
        seconds < 1) {
        std::fprintf(stderr,
                     "usage: velastra-sample DIR [SECONDS]\n"
                     "Writes DIR/test.mp4 (1920x1080, 25 fps, %d s unless SECONDS says) and DIR/data.csv.\n",
                     velastra::sample::kSeconds);
        return 2;
    }
    const QString error = velastra::sample::writeSample(args.at(1), seconds);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "velastra-sample: %s\n", qUtf8Printable(error));
        return 1;
    }
    return 0;
}
