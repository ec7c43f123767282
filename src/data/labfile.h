#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velastra {

// How to pick the columns of a lab export; an empty choice is found from the header, or by the
// window's layout where there is none. A choice is a 1-based number or part of a header name.
struct LabReadOptions {
    QString time_col;
    QString hrr_col;
    QString thr_col;
    // Seconds between rows of a file without a time column.
    double row_step = 1.0;
};

struct LabColumn {
    int index = -1; // 0-based field; -1 when there is none
    QString name;   // from the header row, empty without one
    QString unit;   // from the units row or the name's brackets
};

// What was read: rows of (data time in seconds, HRR, THR), and how they were found.
struct LabData {
    QVector<double> time;
    QVector<double> hrr;
    QVector<double> thr;

    QString encoding;
    QChar delimiter;
    QChar decimal;
    int lines_skipped = 0; // before the numbers: metadata, title, header and units rows
    bool has_header = false;
    bool clock_time = false;   // the time column held clock times, counted from the first row
    bool thr_computed = false; // no THR column: integrated from HRR over time
    LabColumn time_col, hrr_col, thr_col;
    QStringList warnings;
};

struct LabReadResult {
    std::optional<LabData> data;
    QString error; // why nothing can be drawn, when data is empty
};

LabReadResult read_lab_bytes(const QByteArray &bytes, const LabReadOptions &options);
LabReadResult read_lab_file(const QString &path, const LabReadOptions &options);

// The text of bytes, by their byte-order mark, else UTF-8 if valid, else GB18030 if that decodes
// them and their high bytes come mostly in pairs, else Windows-1252; encoding receives the name used.
QString decode_lab_text(const QByteArray &bytes, QString *encoding);

// A number as lab software writes it, with the given decimal mark; none for anything else,
// infinities and NaN included.
std::optional<double> lab_number(QStringView field, QChar decimal);
// Seconds of a clock time (hh:mm:ss, hh:mm:ss.f, mm:ss, with a date before it); none otherwise.
std::optional<double> lab_clock_seconds(QStringView field, QChar decimal);

// A round number (1, 2 or 5 times a power of ten) above value, for an axis maximum.
double round_axis_maximum(double value);

// The values at data times 0, step, 2 step, ... up to the last sample, interpolated linearly;
// before the first sample its values hold. skipped receives the samples before time 0.
struct GridRows {
    QVector<double> hrr, thr;
    int skipped = 0;
    bool too_long = false; // more than kMaxGridRows rows: nothing is resampled
};
constexpr long long kMaxGridRows = 20000000;
GridRows resample_to_grid(const LabData &data, double step);
// Why a grid came out too long, for the user.
QString grid_too_long(const LabData &data, double step);

// The window's curve file: "HRR,THR" per row, "." decimals, LF, no header.
QByteArray window_curve_text(const GridRows &rows);

// What was read, in a few lines for the user.
QStringList lab_report(const QString &path, const LabData &data);

} // namespace velastra
