// Values and gaps: the rows of the chosen columns read, gaps and overrange marks bridged from the
// rows around them, THR computed where the file has none.

#include "lab/labinternal.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velastra {

using namespace lab_detail;

namespace {

// Bridges the gaps (NaN) of values linearly in time between the rows around them, holding the
// first and the last value at the ends.
LabGaps bridge_gaps(const QVector<double> &time, QVector<double> &values)
{
    LabGaps gaps;
    const int n = values.size();
    int previous = -1;
    for (int i = 0; i < n; ++i) {
        if (!std::isnan(values[i])) {
            previous = i;
            continue;
        }
        if (gaps.count++ == 0)
            gaps.first_time = time[i];
        int next = i + 1;
        while (next < n && std::isnan(values[next]))
            ++next;
        for (int k = i; k < next; ++k) {
            if (previous < 0 && next < n)
                values[k] = values[next];
            else if (next >= n)
                values[k] = previous >= 0 ? values[previous] : 0.0;
            else if (time[next] > time[previous])
                values[k] = values[previous] + (values[next] - values[previous]) *
                                                   (time[k] - time[previous]) / (time[next] - time[previous]);
            else
                values[k] = values[previous];
            if (k > i)
                ++gaps.count;
        }
        i = next - 1;
    }
    return gaps;
}

// Cells beyond this are no measurement: a logger's overrange mark (+9.9E+37), a value that would
// overflow on the way to the curve file.
bool within_measure(double value)
{
    return std::abs(value) < 1e30;
}

struct Overrange {
    int count = 0;
    int line = 0;      // of the first
    double time = 0;   // its data time
    double value = 0;  // as written
    QVector<int> rows; // of the values read
};

// The gaps of values that are not overrange marks, which have a warning of their own.
LabGaps bridge_gaps_besides(const QVector<double> &time, QVector<double> &values, const Overrange &over)
{
    LabGaps gaps;
    for (int i = 0, k = 0; i < values.size(); ++i) {
        while (k < over.rows.size() && over.rows[k] < i)
            ++k;
        if (std::isnan(values[i]) && !(k < over.rows.size() && over.rows[k] == i) && gaps.count++ == 0)
            gaps.first_time = time[i];
    }
    bridge_gaps(time, values);
    return gaps;
}

// Where the numbers of the file go on past a blank line or a repeated header, or stop although
// more follow.
QStringList block_warnings(const QString &text, const QVector<QStringView> &records, const LabBlock &block)
{
    QStringList warnings;
    if (!block.resumes.isEmpty())
        warnings << QCoreApplication::translate(
                        "LabFile",
                        "the data go on after a blank line or a repeated header (%1 time(s), the "
                        "first in line %2): the rows that follow, with the same columns, are read on")
                        .arg(block.resumes.size())
                        .arg(line_of(text, records[block.skipped.first()]));
    if (block.stop < 0)
        return warnings;
    const int line = line_of(text, records[block.stop]);
    const int after = line_of(text, records[block.first_after]);
    if (block.window_rule)
        warnings << QCoreApplication::translate(
                        "LabFile",
                        "the numbers stop at the empty line in line %1 and go on in line %2; as the "
                        "window reads this layout, only the rows before it are read (%3 row(s) "
                        "after it are not)")
                        .arg(line)
                        .arg(after)
                        .arg(block.rows_after);
    else
        warnings << QCoreApplication::translate(
                        "LabFile", "the data end in line %1, yet %2 row(s) of numbers follow from line %3 on "
                                   "(other columns, or no header of their own); they are not read")
                        .arg(line)
                        .arg(block.rows_after)
                        .arg(after);
    return warnings;
}

// Reads the rows of the block. With a time column a row is data where its time reads; a chosen cell
// that is no number is a gap. Without one every row keeps its place.
class RowReader {
public:
    RowReader(const QString &text, const QVector<QStringView> &records, const LabLayout &layout,
              LabBlock &block, const LabColumnChoice &choice, const LabReadOptions &options,
              double time_scale, LabData &data) :
        text_(text),
        records_(records),
        layout_(layout),
        block_(block),
        choice_(choice),
        options_(options),
        time_scale_(time_scale),
        data_(data)
    {
    }

    // Why nothing can be drawn, or nothing.
    QString read()
    {
        const int most = block_.end - block_.first;
        data_.time.reserve(most);
        data_.hrr.reserve(most);
        data_.thr.reserve(most);
        for (r_ = block_.first; r_ < block_.end; ++r_) {
            if (skip_ < block_.skipped.size() && block_.skipped[skip_] == r_) {
                ++skip_;
                resumed_ = true;
                continue;
            }
            split_lab_fields(records_[r_], layout_.delimiter, row_);
            t_ = static_cast<double>(++index_) * options_.row_step;
            if (choice_.time >= 0) {
                const Step step = read_time();
                if (step == Step::Skip)
                    continue;
                if (step == Step::Stop)
                    break;
                if (step == Step::Fail)
                    return error_;
            }
            resumed_ = false;
            data_.time.append(t_);
            data_.hrr.append(value(choice_.hrr, data_.hrr_col.scale, hrr_over));
            data_.thr.append(choice_.thr >= 0 ? value(choice_.thr, data_.thr_col.scale, thr_over) : 0.0);
            if (choice_.spr >= 0)
                data_.spr.append(value(choice_.spr, 1.0, spr_over));
        }
        return QString();
    }

    Overrange hrr_over, thr_over, spr_over;

private:
    enum class Step { Take, Skip, Stop, Fail };

    // The row's time into t_, or why the row is not taken.
    Step read_time()
    {
        const QStringView field = choice_.time < row_.size() ? row_[choice_.time] : QStringView();
        auto number = lab_number(field, layout_);
        if (number && !within_measure(*number))
            number.reset();
        bool has_date = false;
        const auto clock = number ? std::nullopt : lab_clock_seconds(field, layout_.decimal, &has_date);
        if (!number && !clock) {
            if (pending_without_time_++ == 0)
                first_pending_ = r_;
            return Step::Skip;
        }
        if (data_.time.isEmpty()) {
            data_.clock_time = clock.has_value();
            // A clock counts from the test's start as written; a date or a time of day from the first
            // row.
            data_.time_from_first = clock && (has_date || *clock >= 3600);
            origin_ = data_.time_from_first ? *clock : 0;
        }
        t_ = clock ? clock_time(*clock, has_date) : *number * time_scale_;
        if (!data_.time.isEmpty() && t_ < data_.time.last())
            return went_back();
        if (pending_without_time_ > 0 && !data_.time.isEmpty()) {
            if (data_.rows_without_time == 0)
                data_.first_row_without_time = line_of(text_, records_[first_pending_]);
            data_.rows_without_time += pending_without_time_;
        }
        pending_without_time_ = 0;
        return Step::Take;
    }

    double clock_time(double clock, bool has_date)
    {
        // A time of day that passes midnight.
        if (data_.time_from_first && !has_date && clock + day_ < previous_clock_ - 43200)
            day_ += 86400;
        previous_clock_ = clock + day_;
        return clock + day_ - origin_;
    }

    // Rows that start again after a blank line or a repeated header are another test's; elsewhere
    // a time that goes back is an error.
    Step went_back()
    {
        if (resumed_) {
            data_.warnings << QCoreApplication::translate(
                                  "LabFile", "the rows from line %1 on start again at %2 s, after %3 s "
                                             "(another test joined on?); they are not read")
                                  .arg(line_of(text_, records_[r_]))
                                  .arg(number_text(t_), number_text(data_.time.last()));
            // The data did not go on where they started again.
            auto from = std::upper_bound(block_.resumes.begin(), block_.resumes.end(), r_);
            block_.resumes.erase(from == block_.resumes.begin() ? from : from - 1, block_.resumes.end());
            block_.stop = -1;
            return Step::Stop;
        }
        error_ =
            QCoreApplication::translate("LabFile", "the time column goes backwards in line %1: %2 after %3")
                .arg(line_of(text_, records_[r_]))
                .arg(number_text(t_), number_text(data_.time.last()));
        return Step::Fail;
    }

    double value(int index, double scale, Overrange &over)
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        if (index < 0 || index >= row_.size())
            return nan;
        const auto number = lab_number(row_[index], layout_);
        if (number && !within_measure(*number)) {
            if (over.count++ == 0) {
                over.line = line_of(text_, records_[r_]);
                over.time = t_;
                over.value = *number;
            }
            over.rows.append(data_.time.size() - 1); // the row being read
            return nan;
        }
        return number ? *number * scale : nan;
    }

    const QString &text_;
    const QVector<QStringView> &records_;
    const LabLayout &layout_;
    LabBlock &block_;
    const LabColumnChoice &choice_;
    const LabReadOptions &options_;
    const double time_scale_;
    LabData &data_;
    QVector<QStringView> row_;
    int r_ = 0;
    double t_ = 0;
    double origin_ = 0, day_ = 0, previous_clock_ = 0;
    int pending_without_time_ = 0, first_pending_ = 0, index_ = -1, skip_ = 0;
    bool resumed_ = false;
    QString error_;
};

QStringList overrange_warnings(const Overrange &hrr_over, const Overrange &thr_over,
                               const Overrange &spr_over)
{
    QStringList warnings;
    for (const auto &[what, over] : {std::pair{"HRR", hrr_over}, {"THR", thr_over}, {"SPR", spr_over}}) {
        if (over.count > 0)
            warnings << QCoreApplication::translate(
                            "LabFile", "%1 cell(s) of the %2 column hold a value beyond any measurement "
                                       "(%3 in line %4, at data time %5 s: a logger's overrange mark?); "
                                       "bridged from the rows around them")
                            .arg(over.count)
                            .arg(QLatin1String(what), number_text(over.value))
                            .arg(over.line)
                            .arg(number_text(over.time));
    }
    return warnings;
}

// Rows padded with gaps after a test's end are no data of it.
void trim_trailing_gaps(LabData &data, const LabColumnChoice &choice)
{
    int end = data.time.size();
    while (end > 0 && std::isnan(data.hrr[end - 1]) && (choice.thr < 0 || std::isnan(data.thr[end - 1])))
        --end;
    data.time.resize(end);
    data.hrr.resize(end);
    data.thr.resize(end);
    if (!data.spr.isEmpty())
        data.spr.resize(end);
}

bool all_nan(const QVector<double> &values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
}

// Trapezoids over the time column: kW·s is kJ, a thousandth of a MJ.
void compute_thr(LabData &data)
{
    data.thr_computed = true;
    double sum = 0;
    for (int i = 0; i < data.time.size(); ++i) {
        if (i > 0)
            sum += (data.hrr[i] + data.hrr[i - 1]) / 2 * (data.time[i] - data.time[i - 1]) / 1000.0;
        data.thr[i] = sum;
    }
    data.thr_col.unit = data.per_area ? QStringLiteral("MJ/m²") : QStringLiteral("MJ");
}

} // namespace

namespace lab_detail {

// Whether each column whose header names HRR holds a number in some row; the others count as
// holding one. (An empty THR column has a warning of its own, and THR is computed.)
QVector<bool> named_columns_holding_numbers(const QVector<QStringView> &records, const LabLayout &layout,
                                            const LabBlock &block, int width)
{
    if (!block.has_header)
        return {};
    QVector<bool> holds(width, true);
    int missing = 0;
    for (int c = 0; c < width; ++c) {
        const QString text = (c < block.names.size() ? block.names[c] : QString()) + QLatin1Char(' ') +
                             (c < block.descriptions.size() ? block.descriptions[c] : QString());
        if (looks_like_hrr(text)) {
            holds[c] = false;
            ++missing;
        }
    }
    QVector<QStringView> row;
    for (int r = block.first; r < block.end && missing > 0; ++r) {
        split_lab_fields(records[r], layout.delimiter, row);
        for (int c = 0; c < std::min(width, static_cast<int>(row.size())); ++c) {
            const Cell kind = holds[c] ? Cell::Empty : cell_kind(row[c]);
            if (kind == Cell::Number || kind == Cell::Clock) {
                holds[c] = true;
                --missing;
            }
        }
    }
    return holds;
}

QString read_lab_values(const QString &text, const QVector<QStringView> &records, const LabLayout &layout,
                        LabBlock &block, const LabColumnChoice &choice, const LabReadOptions &options,
                        double time_scale, LabData &data)
{
    RowReader rows(text, records, layout, block, choice, options, time_scale, data);
    const QString error = rows.read();
    if (!error.isEmpty())
        return error;
    data.warnings << block_warnings(text, records, block)
                  << overrange_warnings(rows.hrr_over, rows.thr_over, rows.spr_over);
    if (choice.time >= 0)
        trim_trailing_gaps(data, choice);
    if (data.time.isEmpty())
        return QCoreApplication::translate("LabFile", "no row of numbers found (%1)").arg(data.encoding);
    if (all_nan(data.hrr))
        return QCoreApplication::translate("LabFile", "the HRR column (column %1) holds no number%2")
            .arg(choice.hrr + 1)
            .arg(rows.hrr_over.count == 0
                     ? QString()
                     : QCoreApplication::translate("LabFile", " within any measurement (%1 in line %2)")
                           .arg(number_text(rows.hrr_over.value))
                           .arg(rows.hrr_over.line));
    data.hrr_gaps = bridge_gaps_besides(data.time, data.hrr, rows.hrr_over);
    if (choice.thr >= 0 && all_nan(data.thr)) {
        data.warnings << QCoreApplication::translate(
                             "LabFile",
                             "the THR column (column %1) holds no number; THR is computed from HRR")
                             .arg(choice.thr + 1);
        data.thr_col = LabColumn();
    } else if (choice.thr >= 0) {
        data.thr_gaps = bridge_gaps_besides(data.time, data.thr, rows.thr_over);
    }
    if (data.thr_col.index < 0)
        compute_thr(data);
    if (choice.spr >= 0 && all_nan(data.spr)) {
        data.warnings << QCoreApplication::translate(
                             "LabFile", "the SPR column (column %1) holds no number; it is left out")
                             .arg(choice.spr + 1);
        data.spr.clear();
        data.spr_col = LabColumn();
    } else if (choice.spr >= 0) {
        data.spr_gaps = bridge_gaps_besides(data.time, data.spr, rows.spr_over);
    }
    return QString();
}

} // namespace lab_detail

} // namespace velastra
