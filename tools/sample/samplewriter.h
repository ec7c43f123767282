#pragma once

#include <QString>
#include <QVector>

namespace velastra::sample {

struct CurveRow {
    double hrr_kw;
    double thr_mj;
};

constexpr int kFps = 25;
constexpr int kSeconds = 120;
constexpr int kRowSeconds = 3;

// Heat release rate of the sample test at second t: a t-squared growth to the peak, then decay.
double sampleHrr(double t);
// One row per kRowSeconds over seconds of test; THR is the running integral of HRR.
QVector<CurveRow> sampleCurve(int seconds = kSeconds);

// Writes DIR/test.mp4 and DIR/data.csv. Returns an empty string on success, else the reason.
QString writeSample(const QString &dir, int seconds = kSeconds);

} // namespace velastra::sample
