#pragma once

#include "lab/labfile.h"

#include <QString>
#include <QVector>

#include <optional>

namespace velastra {

// The moment of the data that flames appearing in the video stand for.
struct DataOnset {
    enum class Kind { Rise, Stated, Sbi };
    Kind kind = Kind::Rise;
    double time = 0; // data time, s
    // An SBI: flames appear twice, the auxiliary burner's this long before the main burner's at time.
    bool paired = false;
    double pair_gap = 0;
};

// Seconds between an SBI's auxiliary burner lighting (about 120 s of data time) and its main
// burner at t0 = 300 s.
constexpr double kSbiBurnerGap = 180;
constexpr double kSbiT0 = 300;

// Where HRR starts to rise: the last row at the noise floor (measured on the first rows) before
// a rise that holds for hold seconds; none where HRR never rises so.
std::optional<double> hrr_rise(const QVector<double> &time, const QVector<double> &hrr, double hold = 5);

// A t0 or ignition time the file's lines before its numbers state ("t0 = 300 s", "Ignition time;45");
// none where they state none.
std::optional<double> stated_onset(const QString &text);
// Whether the file is an SBI's: its lines name the test (SBI, EN 13823, GB/T 20284), or its rows
// are 3 s apart and run for about 1500 to 1600 s from 0.
bool is_sbi(const QString &text, const LabData &data);

// The data's onset: an SBI's t0 (stated, else 300 s) with its pair of burners, else the time the
// file states, else where HRR rises; none where there is none of those. text is the file's text.
std::optional<DataOnset> data_onset(const QString &text, const LabData &data);
// The same from the file at path, read with options; why not receives the reason where none.
std::optional<DataOnset> data_onset_of(const QString &path, const LabReadOptions &options, QString *why_not);

} // namespace velastra
