#include "samplewriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr,
                     "usage: velastra-sample DIR\n"
                     "Writes DIR/test.mp4 (1920x1080, 25 fps, %d s) and DIR/data.csv.\n",
                     velastra::sample::kSeconds);
        return 2;
    }
    const QString error = velastra::sample::writeSample(args.at(1));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "velastra-sample: %s\n", qUtf8Printable(error));
        return 1;
    }
    return 0;
}
