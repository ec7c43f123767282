// The lab reader: its stages in order, from the bytes of an export to what the window draws. Each
// stage has a file of its own: records.cpp, layout.cpp, numbers.cpp, block.cpp (with names.cpp),
// columns.cpp, units.cpp, values.cpp; labreport.cpp tells the user what was read.

#include "lab/labinternal.h"

#include "data/curvefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace velastra {

using namespace lab_detail;

namespace {

// A largest value out of all proportion for a fire test: the unit is probably wrong.
QStringList implausible_totals(const LabData &data)
{
    QStringList warnings;
    auto check = [&](const QVector<double> &values, const LabColumn &column, double limit, const char *what,
                     const char *above) {
        const double largest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
        if (largest <= limit)
            return;
        const QString read =
            column.file_unit.isEmpty() ? QCoreApplication::translate("LabFile", "none") : column.file_unit;
        warnings << QCoreApplication::translate(
                        "LabFile", "the largest %1 read, %2%3, lies above %4, out of all proportion for a "
                                   "fire test: the unit is probably wrong (the unit read: %5)")
                        .arg(QLatin1String(what), number_text(largest),
                             column.unit.isEmpty() ? QString() : QLatin1Char(' ') + column.unit,
                             QLatin1String(above), read);
    };
    check(data.hrr, data.hrr_col, 1e5, "HRR", data.per_area ? "100,000 kW/m²" : "100 MW");
    check(data.thr, data.thr_col, 1e5, "THR", data.per_area ? "100,000 MJ/m²" : "100,000 MJ");
    return warnings;
}

// The lines before the data and after them, where exports state their test and results.
QStringList notes_around(const QVector<QStringView> &records, const LabBlock &block)
{
    constexpr int kMost = 200;
    QStringList notes;
    for (int r = 0; r < std::min(block.first, kMost); ++r) {
        if (!records[r].trimmed().isEmpty())
            notes << records[r].trimmed().toString();
    }
    const int after = block.stop >= 0 ? block.stop : block.end;
    for (int r = std::max(after, block.first + 1);
         r < std::min(static_cast<int>(records.size()), after + kMost); ++r) {
        if (!records[r].trimmed().isEmpty())
            notes << records[r].trimmed().toString();
    }
    return notes;
}

// How the numbers are written, into what was read.
void take_layout(LabData &data, const LabLayout &layout, const LabReadOptions &options)
{
    data.delimiter = layout.delimiter;
    data.decimal = layout.decimal;
    data.layout_given = !options.delimiter.isNull() || !options.decimal.isNull();
    if (!layout.thousands.isNull())
        data.thousands += layout.thousands;
    if (layout.space_groups)
        data.thousands += QLatin1Char(' ');
}

// The fields of the widest of the block's first rows, or of the header.
int block_width(const QVector<QStringView> &records, const LabLayout &layout, const LabBlock &block)
{
    QVector<QStringView> row;
    int width = block.has_header ? static_cast<int>(block.names.size()) : 0;
    for (int r = block.first; r < std::min(block.end, block.first + 200); ++r) {
        split_lab_fields(records[r], layout.delimiter, row);
        width = std::max(width, static_cast<int>(row.size()));
    }
    return width;
}

LabReadResult read_lab_text(const QString &text, const QString &encoding, const LabReadOptions &options)
{
    LabReadResult result;
    LabData data;
    data.encoding = encoding;
    const QVector<QStringView> records = split_lab_records(text);
    const LabLayout layout = guess_lab_layout(records, options);
    take_layout(data, layout, options);
    LabBlock block = find_lab_block(records, layout);
    if (block.first < 0) {
        result.error =
            QCoreApplication::translate("LabFile", "no row of numbers found (%1)").arg(data.encoding);
        return result;
    }
    data.lines_skipped = block.first;
    data.has_header = block.has_header;
    data.units = block.units;

    const int width = block_width(records, layout, block);
    const LabColumnChoice choice =
        choose_lab_columns(block.has_header ? block.names : QStringList(), block.units, block.descriptions,
                           width, options, named_columns_holding_numbers(records, layout, block, width));
    if (!choice.error.isEmpty()) {
        result.error = choice.error;
        return result;
    }
    data.warnings = choice.warnings;
    data.time_col = make_column(choice.time, block);
    data.hrr_col = make_column(choice.hrr, block);
    data.thr_col = make_column(choice.thr, block);
    data.spr_col = make_column(choice.spr, block);
    data.window_layout = choice.time < 0 && choice.hrr == 0 && (choice.thr == 1 || choice.thr < 0) &&
                         layout.delimiter == u',' && layout.decimal == u'.';
    const double time_scale = convert_units(data);

    result.error = read_lab_values(text, records, layout, block, choice, options, time_scale, data);
    if (!result.error.isEmpty())
        return result;
    data.warnings << implausible_totals(data);
    data.notes = notes_around(records, block);
    if (!data.has_header && choice.time < 0 && rises_by_constant_step(data.hrr))
        data.warnings << QCoreApplication::translate(
            "LabFile", "field 1 rises by a constant step like a time column, yet it is read as "
                       "HRR; name the time column with --time-col 1 if it is one");
    result.data = std::move(data);
    return result;
}

// Lines of an export hold a few kilobytes at most; one of many megabytes is no export, and would
// take many times its size on its way through the stages.
constexpr qsizetype kMaxLineBytes = qsizetype(16) << 20;

QString overlong_line(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    int line = 1;
    for (qsizetype at = 0; at < size; ++line) {
        const void *end = std::memchr(data + at, '\n', static_cast<size_t>(size - at));
        const qsizetype next = end ? static_cast<const char *>(end) - data : size;
        if (next - at > kMaxLineBytes)
            return QCoreApplication::translate("LabFile",
                                               "line %1 is longer than %2 MB, which no lab export's line is")
                .arg(line)
                .arg(kMaxLineBytes >> 20);
        at = next + 1;
    }
    return QString();
}

} // namespace

LabReadResult read_lab_bytes(const QByteArray &bytes, const LabReadOptions &options)
{
    LabReadResult result;
    result.error = overlong_line(bytes);
    if (!result.error.isEmpty())
        return result;
    QString encoding;
    const QString text = decode_lab_text(bytes, &encoding);
    return read_lab_text(text, encoding, options);
}

LabReadResult read_lab_file(const QString &path, const LabReadOptions &options)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        LabReadResult result;
        result.error = QCoreApplication::translate("LabFile", "cannot open it");
        return result;
    }
    // The bytes go once decoded, so that a large export is held only once.
    QString encoding, text;
    {
        const QByteArray bytes = file.readAll();
        LabReadResult result;
        result.error = overlong_line(bytes);
        if (!result.error.isEmpty())
            return result;
        text = decode_lab_text(bytes, &encoding);
    }
    return read_lab_text(text, encoding, options);
}

} // namespace velastra
