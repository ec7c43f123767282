// Loads a curve file the way the window does and prints the time taken and the peak memory.
#include "data/curvefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peak_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velastra-bench-curves FILE\n");
        return 2;
    }
    const long before = peak_kib();
    QElapsedTimer clock;
    clock.start();
    const auto columns = velastra::read_curve_file(QString::fromLocal8Bit(argv[1]));
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!columns) {
        std::fprintf(stderr, "velastra-bench-curves: cannot open %s\n", argv[1]);
        return 1;
    }
    std::printf("rows %d  seconds %.3f  peak RSS %.1f MiB (%.1f MiB before loading)\n",
                static_cast<int>(columns->hrr.size()), seconds, static_cast<double>(peak_kib()) / 1024.0,
                static_cast<double>(before) / 1024.0);
    return 0;
}
