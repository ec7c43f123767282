/*
 * Turns unevenly spaced samples into rows at a fixed step, and those rows into text. Resampling
 * walks the samples once, forward, so it relies on ascending times. A refused grid has no rows,
 * and its flag matches one of the two message functions; empty data or a step that is not positive
 * sets no flag.
 */
#include "lab/curvegrid.h"

#include "lab/labinternal.h"

#include <algorithm>
#include <QCoreApplication>

namespace velastra {

using lab_detail::number_text;

GridRows resample_to_grid(const LabData &data, double step)
{
    GridRows grid;
    const int n = data.time.size();
    if (n == 0 || !(step > 0))
        return grid;
    grid.skipped =
        static_cast<int>(std::count_if(data.time.begin(), data.time.end(), [](double t) { return t < 0; }));
    const double last = data.time.last();
    if (last < 0) {
        grid.before_zero = true;
        return grid;
    }
    // A time column in the wrong unit (milliseconds, a clock's raw count) would ask for billions.
    if (last / step >= static_cast<double>(kMaxGridRows)) {
        // Equality is refused too, as time 0 adds a row: 20000000 s at step 1 would make 20000001.
        grid.too_long = true;
        return grid;
    }
    int k = 0;
    // The tolerance keeps the last row despite rounding: 3 * 0.1 comes out just above 0.3.
    for (long long i = 0; i * step <= last + 1e-9; ++i) {
        const double t = static_cast<double>(i) * step;
        // Among samples of equal time, the last one wins.
        while (k + 1 < n && data.time[k + 1] <= t)
            ++k;
        double h = data.hrr[k], r = data.thr[k];
        if (t > data.time[k] && k + 1 < n && data.time[k + 1] > data.time[k]) {
            // Samples of 10 at 0 s and 30 at 4 s give f = 0.25 and 15 at 1 s.
            const double f = (t - data.time[k]) / (data.time[k + 1] - data.time[k]);
            h += f * (data.hrr[k + 1] - data.hrr[k]);
            r += f * (data.thr[k + 1] - data.thr[k]);
        }
        grid.hrr.append(h);
        grid.thr.append(r);
    }
    return grid;
}

QByteArray window_curve_text(const GridRows &rows)
{
    QByteArray text;
    text.reserve(rows.hrr.size() * 16);
    for (int i = 0; i < rows.hrr.size(); ++i) {
        // QByteArray::number ignores the locale, so the decimal mark cannot clash with the comma
        // between fields.
        text += QByteArray::number(rows.hrr[i], 'g', 10);
        text += ',';
        text += QByteArray::number(rows.thr[i], 'g', 10);
        text += '\n';
    }
    return text;
}

QString grid_too_long(const LabData &data, double step)
{
    return QCoreApplication::translate(
               "LabFile", "its data time runs to %1 s, more than %2 rows at one row per %3 s; is the time "
                          "column in seconds?")
        .arg(number_text(data.time.isEmpty() ? 0 : data.time.last()))
        .arg(kMaxGridRows)
        .arg(number_text(step));
}

QString grid_before_zero(const LabData &data)
{
    return QCoreApplication::translate(
               "LabFile", "every sample lies before data time 0 (its time runs from %1 to %2 s), so no row "
                          "would be written; is the time column counted from the start of the test?")
        .arg(number_text(data.time.isEmpty() ? 0 : data.time.first()),
             number_text(data.time.isEmpty() ? 0 : data.time.last()));
}

} // namespace velastra
