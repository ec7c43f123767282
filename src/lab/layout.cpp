// Layout guess: the delimiter and how the numbers are written, from every record of the file.

#include "lab/labinternal.h"

#include <algorithm>

namespace velastra {

using namespace lab_detail;

// Takes the word "tab", a backslash followed by t, or a real tab character, and otherwise exactly
// one of the three marks below. The match is case-sensitive, and empty or longer text gives
// nullopt.
std::optional<QChar> parse_lab_delimiter(const QString &text)
{
    if (text == QLatin1String("tab") || text == QLatin1String("\\t") || text == QLatin1String("\t"))
        return QChar(u'\t');
    if (text.size() == 1 && QStringLiteral(",;|").contains(text[0]))
        return text[0];
    return std::nullopt;
}

std::optional<QChar> parse_lab_decimal(const QString &text)
{
    if (text == QLatin1String(".") || text == QLatin1String(","))
        return text[0];
    return std::nullopt;
}

namespace {

// What each way of writing a number in the file says about its decimal mark and separators.
struct NumberEvidence {
    int decimal_point = 0, decimal_comma = 0;              // only that mark can be meant
    int unsure_point = 0, unsure_comma = 0;                // "1.234", "1,234": decimal or thousands
    int group_point = 0, group_comma = 0, group_space = 0; // plainly thousands
};

// Adds what one field proves to the counters. A field without separators, or one that isn't
// written like a number, adds nothing; a mixed one such as "1.234,5" adds to two counters, decimal
// comma and grouping point.
void weigh_number(QStringView field, NumberEvidence &e)
{
    qsizetype size = field.size();
    if (size == 0 || size > 40)
        return;
    qsizetype start = field[0] == u'-' || field[0] == u'+' ? 1 : 0;
    char16_t seps[16];
    int positions[16];
    int count = 0;
    qsizetype mantissa_end = size;
    for (qsizetype i = start; i < size; ++i) {
        const char16_t c = field[i].unicode();
        if (is_digit(c))
            continue;
        // After the exponent letter only digits may follow, with a sign allowed directly behind
        // the letter. The mantissa ends here, so the digits of the exponent aren't counted as
        // decimals.
        if ((c == u'e' || c == u'E') && i > start) {
            mantissa_end = i;
            for (qsizetype k = i + 1; k < size; ++k) {
                if (!is_digit(field[k].unicode()) && !(k == i + 1 && (field[k] == u'-' || field[k] == u'+')))
                    return;
            }
            break;
        }
        if (c != u'.' && c != u',' && !is_group_space(c))
            return;
        // A separator needs something before it and a digit after it, so ".5" and "1..2" give no
        // evidence. The limit of 16 keeps the two arrays from overflowing.
        if (count == 16 || i == start || i + 1 >= size || !is_digit(field[i + 1].unicode()))
            return;
        // All kinds of grouping space are stored as one, so a number that mixes them still counts
        // as evenly separated.
        seps[count] = is_group_space(c) ? u' ' : c;
        positions[count++] = static_cast<int>(i);
    }
    if (count == 0)
        return;
    const bool exponent = mantissa_end < size;
    const char16_t last = seps[count - 1];
    bool same = true;
    for (int k = 0; k < count - 1; ++k)
        same = same && seps[k] == seps[0];
    // The first group has one to three digits and the next separators lie four places apart: in
    // "12,345,678" they are at 2 and 6.
    auto grouped = [&](int upto) { // separators before index upto group the digits in threes
        if (positions[0] - start < 1 || positions[0] - start > 3)
            return false;
        for (int k = 1; k <= upto && k < count; ++k) {
            if (positions[k] - positions[k - 1] != 4)
                return false;
        }
        return true;
    };
    const int after = static_cast<int>(mantissa_end - positions[count - 1] - 1);
    // A mark that repeats can't be a decimal mark, and neither can a space. "1,234,567" counts for
    // the grouping comma, while "1,23,456" counts for nothing.
    if (same && last == seps[0] && (count > 1 || last == u' ')) {
        if (!exponent && after == 3 && grouped(count - 1))
            (last == u'.' ? e.group_point : last == u',' ? e.group_comma : e.group_space)++;
        return;
    }
    if (same && count == 1) {
        const int before = static_cast<int>(positions[0] - start);
        // A lone mark is in doubt only in the form "1,234". "12,5" has too few digits after it,
        // "1234,567" too many before it, and "0,125" starts with a zero that no thousands group
        // would have.
        const bool sure = exponent || after != 3 || before > 3 || field[start] == u'0';
        if (last == u'.')
            (sure ? e.decimal_point : e.unsure_point)++;
        else
            (sure ? e.decimal_comma : e.unsure_comma)++;
        return;
    }
    // Mixed: the last mark is the decimal one, the others group the digits before it.
    if (last == u' ')
        return;
    for (int k = 0; k < count - 1; ++k) {
        if (seps[k] != seps[0] || seps[k] == last)
            return;
    }
    // In "1.234,5" the marks are at 1 and 5, so the group before the comma has three digits.
    // "1.23,5" has them at 1 and 4 and is dropped.
    if (!grouped(count - 1) || positions[count - 1] - positions[count - 2] != 4)
        return;
    (last == u'.' ? e.decimal_point : e.decimal_comma)++;
    (seps[0] == u'.' ? e.group_point : seps[0] == u',' ? e.group_comma : e.group_space)++;
}

} // namespace

// Settles the delimiter first, because the fields must be split before their numbers can be
// weighed. Values given in the options win over the guess.
LabLayout guess_lab_layout(const QVector<QStringView> &records, const LabReadOptions &options)
{
    LabLayout layout;
    // The delimiter: the one most lines with digits hold, tabs and semicolons before commas, which
    // may be decimal marks.
    int with_digits = 0, tabs = 0, semicolons = 0, commas = 0;
    for (QStringView record : records) {
        // These flags record presence, so a line with ten commas has the same one vote as a line
        // with a single comma.
        bool digit = false, tab = false, semicolon = false, comma = false;
        for (QChar c : record) {
            const char16_t u = c.unicode();
            digit = digit || is_digit(u);
            tab = tab || u == u'\t';
            semicolon = semicolon || u == u';';
            comma = comma || u == u',';
        }
        if (!digit)
            continue;
        ++with_digits;
        tabs += tab;
        semicolons += semicolon;
        commas += comma;
    }
    // Rounded up, so 5 lines with digits need 3 votes. The minimum of 1 stops a file without
    // digits from choosing the tab with zero votes.
    const int half = std::max(1, (with_digits + 1) / 2);
    if (!options.delimiter.isNull())
        layout.delimiter = options.delimiter;
    else if (tabs >= half)
        layout.delimiter = u'\t';
    else if (semicolons >= half)
        layout.delimiter = u';';
    else if (options.decimal == u',' && (semicolons > 0 || tabs > 0))
        layout.delimiter = semicolons >= tabs ? u';' : u'\t';
    else
        layout.delimiter = u',';

    NumberEvidence e;
    QVector<QStringView> fields;
    for (QStringView record : records) {
        split_lab_fields(record, layout.delimiter, fields);
        for (QStringView field : fields)
            weigh_number(field, e);
    }
    // Certain evidence decides by majority. On a tie the comma is chosen only if doubtful commas
    // stand against no doubtful points and the comma doesn't split the fields.
    if (!options.decimal.isNull())
        layout.decimal = options.decimal;
    else if (e.decimal_comma != e.decimal_point)
        layout.decimal = e.decimal_comma > e.decimal_point ? u',' : u'.';
    else
        layout.decimal = e.unsure_comma > 0 && e.unsure_point == 0 && layout.delimiter != u',' ? u',' : u'.';
    const char16_t other = layout.decimal == u',' ? u'.' : u',';
    // Once the decimal mark is known, doubtful uses of the other mark count as grouping: with a
    // decimal point, "1,234" now speaks for a thousands comma.
    const int other_groups = other == u'.' ? e.group_point + e.unsure_point : e.group_comma + e.unsure_comma;
    if (other_groups > 0 && other != layout.delimiter.unicode())
        layout.thousands = other;
    layout.space_groups = e.group_space > 0;
    return layout;
}

} // namespace velastra
