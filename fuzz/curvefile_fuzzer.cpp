// libFuzzer entry: any bytes as a curve file. The reader must not crash, hang or leak, and the
// two columns must stay equally long.
#include "data/curvefile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const velastra::CurveColumns columns = velastra::read_curve_columns(buffer);
    if (columns.hrr.size() != columns.thr.size())
        std::abort();
    return 0;
}
