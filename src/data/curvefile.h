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
};

// Fields 1 and 2 of a curve line, trimmed, as views into line; a missing field is empty (and so
// reads as 0.0).
QPair<QStringView, QStringView> curve_line_field_views(QStringView line);

// A field as a number in the C locale; anything that is not wholly a number is 0.0.
double curve_value(QStringView field);

// Reads rows from an open device until the first empty line or the end of the data.
CurveColumns read_curve_columns(QIODevice &device);

// Opens and reads a curve file; nothing when the file cannot be opened for reading.
std::optional<CurveColumns> read_curve_file(const QString &path);

} // namespace velastra
