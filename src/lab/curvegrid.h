#pragma once

#include "lab/labfile.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace velastra {

// The values at data times 0, step, 2 step, ... up to the last sample, interpolated linearly;
// before the first sample its values hold. skipped receives the samples before time 0.
struct GridRows {
    QVector<double> hrr, thr;
    int skipped = 0;
    bool too_long = false;    // more than kMaxGridRows rows: nothing is resampled
    bool before_zero = false; // every sample lies before data time 0: no row
};
constexpr long long kMaxGridRows = 20000000;
GridRows resample_to_grid(const LabData &data, double step);
// Why a grid came out too long, for the user.
QString grid_too_long(const LabData &data, double step);
// Why a grid of samples all before 0 has no row, for the user.
QString grid_before_zero(const LabData &data);

// The window's curve file: "HRR,THR" per row, "." decimals, LF, no header.
QByteArray window_curve_text(const GridRows &rows);

} // namespace velastra
