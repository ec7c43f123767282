#pragma once

#include <QPair>
#include <QString>
#include <QStringView>
#include <QVector>

#include <optional>

class QIODevice;

namespace velastra {

// The two measured columns of a curve file, one entry per row in file order.
struct CurveColumns {
    QVector<double> hrr;
    QVector<double> thr;
    // What the file looks like beyond the two columns, for telling a lab export from a curve file.
    bool has_number_pair = false; // some row holds two numbers
    bool other_delimiter = false; // some row holds a ';' or a tab
};

// Whether values rise by one constant step over the whole series, as a time column does.
bool rises_by_constant_step(const QVector<double> &values);

// Why columns read from a file are probably not what the file means (a lab export read as a curve
// file); empty when nothing looks wrong.
enum class CurveDoubt { NoNumberPair, OtherDelimiter, TimeLikeFirstField };
QVector<CurveDoubt> curve_file_doubts(const CurveColumns &columns);

// Fields 1 and 2 of a curve line, trimmed, as views into line; a missing field is empty (and so
// reads as 0.0).
QPair<QStringView, QStringView> curve_line_field_views(QStringView line);

// A field as a number in the C locale; none for anything that is not wholly a number (which the
// window reads as 0.0).
std::optional<double> curve_value(QStringView field);

// Reads rows from an open device until the first empty line or the end of the data.
CurveColumns read_curve_columns(QIODevice &device);

// Opens and reads a curve file; nothing when the file cannot be opened for reading.
std::optional<CurveColumns> read_curve_file(const QString &path);

} // namespace velastra
