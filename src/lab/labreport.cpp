/*
 * Builds a translated text summary of a LabData that has already been filled, and changes nothing
 * in it. The entry point, lab_report, joins the line on the file's layout, the lines on its
 * columns and the lines on its rows, then appends the reader's warnings. The helpers share no
 * state beyond the const LabData they are handed, so their order matters just for the order of the
 * output. Absent parts are settled here: a negative time or SPR index means there is no such
 * column, and an empty time vector gives zeros instead of values.
 */
#include "lab/labreport.h"

#include "lab/labinternal.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace velastra {

using lab_detail::number_text;

namespace {

// A tab between quotes would look like blank space, so it is given as a translated word; other
// characters are shown themselves, in quotes.
QString delimiter_name(QChar c)
{
    return c == '\t' ? QCoreApplication::translate("LabFile", "tab") : QStringLiteral("\"%1\"").arg(c);
}

QString describe(const LabColumn &c)
{
    // The index counts from 0 while the user counts columns from 1, so index 0 reads "column 1".
    QString text = QCoreApplication::translate("LabFile", "column %1").arg(c.index + 1);
    if (!c.name.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(c.name);
    if (!c.description.isEmpty())
        text += QStringLiteral(" (%1)").arg(c.description);
    // The file's unit appears beside the converted one only when the two differ; an empty file
    // unit falls through to the plain form below.
    if (!c.file_unit.isEmpty() && c.file_unit != c.unit)
        text += QCoreApplication::translate("LabFile", " [%1, converted to %2]").arg(c.file_unit, c.unit);
    else if (!c.unit.isEmpty())
        text += QStringLiteral(" [%1]").arg(c.unit);
    return text;
}

// How the file was read: its encoding, delimiter, numbers and header.
QString layout_line(const QString &path, const LabData &data)
{
    // Stays empty when there are no thousands separators, so that %5 below leaves no trace. A file
    // with both commas and spaces gets both phrases, one after the other.
    QString thousands;
    for (QChar c : data.thousands)
        thousands += c == ' ' ? QCoreApplication::translate("LabFile", ", thousands grouped by spaces")
                              : QCoreApplication::translate("LabFile", ", thousands separator \"%1\"").arg(c);
    // Each arg call fills the lowest markers still open: the first takes %1 to %4, the second %5
    // and %6, then come the line count and the header text. The encoding name is looked up as a
    // translation key, and comes back unchanged if it has no translation.
    return QCoreApplication::translate(
               "LabFile",
               "curve file %1: %2, delimiter %3, decimal mark \"%4\"%5%6, %7 line(s) skipped before the "
               "numbers, %8")
        .arg(path, QCoreApplication::translate("LabFile", data.encoding.toUtf8().constData()),
             delimiter_name(data.delimiter), data.decimal)
        .arg(thousands, data.layout_given ? QCoreApplication::translate("LabFile", " (as given)")
                                          : QCoreApplication::translate("LabFile", " (found from the file)"))
        .arg(data.lines_skipped)
        .arg(data.has_header ? QCoreApplication::translate("LabFile", "header row read")
                             : QCoreApplication::translate("LabFile", "no header row"));
}

// The units row and the columns taken.
QStringList column_lines(const LabData &data)
{
    QStringList lines;
    if (!data.units.isEmpty())
        lines << QCoreApplication::translate("LabFile", "  units row: %1")
                     .arg(data.units.join(QStringLiteral(", ")));
    if (data.time_col.index >= 0) {
        QString clock;
        if (data.clock_time)
            clock = data.time_from_first
                        ? QCoreApplication::translate("LabFile",
                                                      ", dates or times of day, counted from the first row")
                        : QCoreApplication::translate("LabFile",
                                                      ", clock times read as the time since the start");
        lines << QCoreApplication::translate("LabFile", "  time: %1%2").arg(describe(data.time_col), clock);
    } else {
        // The spacing is that of the first two rows alone, and reads 0 when there are fewer than
        // two.
        lines << QCoreApplication::translate("LabFile", "  time: no time column; rows taken %1 s apart")
                     .arg(number_text(data.time.size() > 1 ? data.time[1] - data.time[0] : 0));
    }
    lines << QCoreApplication::translate("LabFile", "  HRR: %1%2")
                 .arg(describe(data.hrr_col),
                      data.per_area ? QCoreApplication::translate("LabFile", ", per exposed area")
                                    : QString());
    // A computed THR has no column in the file to describe, so just its unit is given.
    if (data.thr_computed)
        lines << QCoreApplication::translate(
                     "LabFile",
                     "  THR: no THR column; computed from HRR over time (trapezoids, kW·s to MJ) [%1]")
                     .arg(data.thr_col.unit);
    else
        lines << QCoreApplication::translate("LabFile", "  THR: %1").arg(describe(data.thr_col));
    if (data.spr_col.index >= 0)
        lines << QCoreApplication::translate("LabFile", "  SPR: %1").arg(describe(data.spr_col));
    return lines;
}

// The rows, their largest values, and what was bridged or left out.
QStringList row_lines(const LabData &data)
{
    QStringList lines;
    const int n = data.time.size();
    const double span = n > 0 ? data.time.last() - data.time.first() : 0;
    // The step is a mean: 121 rows from 0 to 600 s give 600 / 120 = 5 s, however unevenly they
    // lie. A single row would divide by zero and reports 0.
    lines << QCoreApplication::translate("LabFile", "  %1 rows, time %2 to %3 s, step %4 s")
                 .arg(n)
                 .arg(number_text(n ? data.time.first() : 0), number_text(n ? data.time.last() : 0),
                      number_text(n > 1 ? span / (n - 1) : 0));
    // Here n counts the times but guards the HRR and THR vectors, which must therefore hold values
    // whenever time does: on an empty range max_element returns the end, which can't be
    // dereferenced.
    const double hrr_max = n ? *std::max_element(data.hrr.begin(), data.hrr.end()) : 0;
    const double thr_max = n ? *std::max_element(data.thr.begin(), data.thr.end()) : 0;
    lines << QCoreApplication::translate("LabFile", "  largest HRR %1%2, largest THR %3%4")
                 .arg(number_text(hrr_max),
                      data.hrr_col.unit.isEmpty() ? QString() : QStringLiteral(" ") + data.hrr_col.unit,
                      number_text(thr_max),
                      data.thr_col.unit.isEmpty() ? QString() : QStringLiteral(" ") + data.thr_col.unit);
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // braced ones after it are converted to that type.
    for (const auto &[what, gaps] :
         {std::pair{"HRR", data.hrr_gaps}, {"THR", data.thr_gaps}, {"SPR", data.spr_gaps}}) {
        if (gaps.count > 0)
            lines << QCoreApplication::translate(
                         "LabFile", "  warning: %1 cell(s) of the %2 column hold no number (a gap or a "
                                    "remark), bridged from the rows around them; the first at data time %3 s")
                         .arg(gaps.count)
                         .arg(QLatin1String(what), number_text(gaps.first_time));
    }
    if (data.rows_without_time > 0)
        lines << QCoreApplication::translate(
                     "LabFile", "  warning: %1 row(s) among the data have no time that reads and are left "
                                "out, the first in line %2")
                     .arg(data.rows_without_time)
                     .arg(data.first_row_without_time);
    return lines;
}

} // namespace

QStringList lab_report(const QString &path, const LabData &data)
{
    QStringList lines{layout_line(path, data)};
    lines << column_lines(data) << row_lines(data);
    for (const QString &warning : data.warnings)
        lines << QCoreApplication::translate("LabFile", "  warning: %1").arg(warning);
    return lines;
}

} // namespace velastra
