// libFuzzer entry: any bytes as a lab export. The reader must not crash, hang or leak; what it
// reads has three equally long columns of finite values and a time that never goes backwards.
#include "lab/labfile.h"
#include "lab/curvegrid.h"
#include "lab/labreport.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, {});
    if (read.data) {
        const velastra::LabData &d = *read.data;
        if (d.hrr.size() != d.time.size() || d.thr.size() != d.time.size() || d.time.isEmpty())
            std::abort();
        for (int i = 0; i < d.time.size(); ++i) {
            if ((i > 0 && d.time[i] < d.time[i - 1]) || !std::isfinite(d.hrr[i]) || !std::isfinite(d.thr[i]))
                std::abort();
        }
        const velastra::GridRows grid = velastra::resample_to_grid(d, 3);
        if (grid.hrr.size() != grid.thr.size() || grid.hrr.size() > velastra::kMaxGridRows + 1)
            std::abort();
        if (velastra::window_curve_text(grid).contains("n")) // "inf", "nan"
            std::abort();
        velastra::lab_report(QStringLiteral("fuzz"), d);
    } else if (read.error.isEmpty()) {
        std::abort();
    }
    return 0;
}
