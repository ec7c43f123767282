/*
 * Works out an axis length that covers the data, and reads column names and a stated t0 from a lab
 * file's bytes. lab_file_facts needs its steps in order: the decoded text gives the records, these
 * the layout, and both the data block, whose preceding rows are searched for t0.
 */
#include "studio/labfacts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velastra {

double auto_x_range(const LabData &data, double x_origin)
{
    const double span = data.time.isEmpty() ? 0 : data.time.last() - x_origin;
    // Written as a negation so that a NaN span also gives 60, as empty data does.
    if (!(span > 0))
        return 60;
    // A span of 47 gives 50, 60 stays 60, and 61 gives 120.
    const double unit = span < 60 ? 10 : 60;
    return std::ceil(span / unit) * unit;
}

LabFileFacts lab_file_facts(const QByteArray &bytes)
{
    LabFileFacts facts;
    QString encoding;
    const QString text = decode_lab_text(bytes, &encoding);
    const QVector<QStringView> records = split_lab_records(text);
    const LabLayout layout = guess_lab_layout(records, {});
    const LabBlock block = find_lab_block(records, layout);
    if (block.first < 0)
        return facts;
    QVector<QStringView> fields;
    split_lab_fields(records[block.first], layout.delimiter, fields);
    // The longer of the first row and the header sets the count; a column without a name gets its
    // number, from 1.
    for (int i = 0; i < std::max<int>(fields.size(), block.names.size()); ++i) {
        const QString name = i < block.names.size() ? block.names[i].trimmed() : QString();
        facts.columns << (name.isEmpty() ? QString::number(i + 1) : name);
    }
    // "t0" (or "t0 (s)") in the metadata, with the first number after it in that row.
    static const QRegularExpression t0(QStringLiteral("^t0\\b"), QRegularExpression::CaseInsensitiveOption);
    for (int r = 0; r < block.first && !facts.t0; ++r) {
        split_lab_fields(records[r], layout.delimiter, fields);
        for (int i = 0; i < fields.size() && !facts.t0; ++i) {
            const QString field = lab_field_text(fields[i]).trimmed();
            if (!t0.match(field).hasMatch())
                continue;
            // "t0 = 300 s" in one field, or the number in a field after it.
            const QRegularExpression inline_number(QStringLiteral("[-+]?\\d+(?:[.,]\\d+)?"));
            // mid(2) skips "t0" itself, whose 0 would otherwise be the number found.
            const auto match = inline_number.match(field.mid(2));
            if (match.hasMatch())
                facts.t0 = lab_number(match.captured(0), layout);
            for (int j = i + 1; j < fields.size() && !facts.t0; ++j)
                facts.t0 = lab_number(fields[j], layout);
        }
    }
    return facts;
}

} // namespace velastra
