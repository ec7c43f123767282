#include "data/curvefile.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace velastra {

QPair<QStringView, QStringView> curve_line_field_views(QStringView line)
{
    // Only the first two of the comma-separated fields matter, so the rest is never split off.
    const qsizetype first_comma = line.indexOf(QLatin1Char(','));
    if (first_comma < 0)
        return {line.trimmed(), QStringView()};
    const qsizetype second_comma = line.indexOf(QLatin1Char(','), first_comma + 1);
    const qsizetype thr_end = second_comma < 0 ? line.size() : second_comma;
    return {line.left(first_comma).trimmed(), line.mid(first_comma + 1, thr_end - first_comma - 1).trimmed()};
}

std::optional<double> curve_value(QStringView field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool rises_by_constant_step(const QVector<double> &values)
{
    if (values.size() < 3)
        return false;
    const double step = values[1] - values[0];
    if (!(step > 0))
        return false;
    for (int i = 2; i < values.size(); ++i) {
        if (std::abs(values[i] - values[i - 1] - step) > 1e-9 * std::max(1.0, std::abs(step)))
            return false;
    }
    return true;
}

QVector<CurveDoubt> curve_file_doubts(const CurveColumns &columns)
{
    QVector<CurveDoubt> doubts;
    if (!columns.has_number_pair && !columns.hrr.isEmpty())
        doubts << CurveDoubt::NoNumberPair;
    if (columns.other_delimiter)
        doubts << CurveDoubt::OtherDelimiter;
    if (rises_by_constant_step(columns.hrr))
        doubts << CurveDoubt::TimeLikeFirstField;
    return doubts;
}

CurveColumns read_curve_columns(QIODevice &device)
{
    // Every line is collected before any number is converted. The two fields of all rows are packed
    // into one buffer, so a file of millions of rows costs little more than its own text.
    QTextStream in(&device);
    QString fields;
    QVector<int> field_ends;
    QString line; // reused, so that a row costs no allocation of its own
    bool other_delimiter = false;
    while (in.readLineInto(&line) && !line.isEmpty()) {
        if (!other_delimiter)
            other_delimiter = line.contains(QLatin1Char(';')) || line.contains(QLatin1Char('\t'));
        const auto row = curve_line_field_views(line);
        fields += row.first;
        field_ends.append(fields.size());
        fields += row.second;
        field_ends.append(fields.size());
    }

    CurveColumns columns;
    columns.other_delimiter = other_delimiter;
    const int rows = field_ends.size() / 2;
    columns.hrr.reserve(rows);
    columns.thr.reserve(rows);
    const QStringView all(fields);
    int start = 0;
    bool first_is_number = false;
    for (int i = 0; i < field_ends.size(); ++i) {
        const auto value = curve_value(all.mid(start, field_ends[i] - start));
        (i % 2 == 0 ? columns.hrr : columns.thr).append(value.value_or(0.0));
        if (i % 2 == 0)
            first_is_number = value.has_value();
        else if (value && first_is_number)
            columns.has_number_pair = true;
        start = field_ends[i];
    }
    return columns;
}

std::optional<CurveColumns> read_curve_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read_curve_columns(file);
}

} // namespace velastra
