// Loads a curve file the way the window does (or, with --lab, as a lab export the way velastra-render
// and velastra-import do) and prints the time taken and the peak memory.
#include "data/curvefile.h"
#include "lab/labfile.h"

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
    const bool lab = argc == 3 && QByteArray(argv[1]) == "--lab";
    if (argc != 2 && !lab) {
        std::fprintf(stderr, "usage: velastra-bench-curves [--lab] FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    const long before = peak_kib();
    QElapsedTimer clock;
    clock.start();
    int rows = -1;
    if (lab) {
        const auto read = velastra::read_lab_file(path, {});
        if (read.data)
            rows = read.data->hrr.size();
    } else if (const auto columns = velastra::read_curve_file(path)) {
        rows = columns->hrr.size();
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (rows < 0) {
        std::fprintf(stderr, "velastra-bench-curves: cannot read %s\n", argv[argc - 1]);
        return 1;
    }
    std::printf("%-13s rows %d  seconds %.3f  peak RSS %.1f MiB (%.1f MiB before loading)\n",
                lab ? "lab reader" : "window reader", rows, seconds, static_cast<double>(peak_kib()) / 1024.0,
                static_cast<double>(before) / 1024.0);
    return 0;
}
