// Numbers: a cell as a number, a clock time or a gap, and what a row of cells holds.

#include "lab/labinternal.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velastra {

using namespace lab_detail;

std::optional<double> lab_number(QStringView field, const LabLayout &layout)
{
    // Into a buffer for std::from_chars, which ignores the C locale that the toolkit sets from the
    // user's. Thousands separators must group the integer part in threes.
    char buffer[64] = {};
    const qsizetype size = field.size();
    // Each character adds at most one byte to the buffer, so this limit is what keeps the writes
    // below within bounds.
    if (size == 0 || size >= qsizetype(sizeof buffer))
        return std::nullopt;
    const char16_t decimal = layout.decimal.unicode();
    const char16_t thousands = layout.thousands.unicode();
    // std::from_chars accepts no leading plus, so it is skipped here; a plus inside the exponent
    // is passed on.
    qsizetype i = field[0] == u'+' ? 1 : 0;
    int length = 0;
    bool seen_group = false, seen_decimal = false, seen_exponent = false, digits = false;
    int run = 0; // digits of the integer part since its start or the last separator
    for (; i < size; ++i) {
        const char16_t c = field[i].unicode();
        if (is_digit(c)) {
            buffer[length++] = static_cast<char>(c);
            digits = true;
            if (!seen_decimal && !seen_exponent)
                ++run;
        } else if (c == decimal && !seen_decimal && !seen_exponent) {
            // The group that the decimal mark closes must be complete: "1,234.5" passes, "1,23.4"
            // doesn't.
            if (seen_group && run != 3)
                return std::nullopt;
            buffer[length++] = '.';
            seen_decimal = true;
        } else if ((c == thousands && thousands != 0) || (layout.space_groups && is_group_space(c))) {
            // Separators belong to the integer part alone. The first group may have one to three
            // digits and later ones exactly three, so "1,234,567" is read with runs of 1, 3 and 3.
            if (seen_decimal || seen_exponent || run < 1 || run > 3 || (seen_group && run != 3))
                return std::nullopt;
            seen_group = true;
            run = 0;
        } else if ((c == u'e' || c == u'E') && digits && !seen_exponent) {
            if (seen_group && !seen_decimal && run != 3)
                return std::nullopt;
            buffer[length++] = 'e';
            seen_exponent = true;
        } else if (c == u'-' || (c == u'+' && seen_exponent)) {
            // A minus is let through at any place; std::from_chars stops at a misplaced one, and
            // the check for a fully used buffer then refuses "1-2".
            buffer[length++] = static_cast<char>(c);
        } else {
            return std::nullopt;
        }
    }
    // The last group has no mark after it to trigger the check, so "12,34" is caught here.
    if (seen_group && !seen_decimal && !seen_exponent && run != 3)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    // Trailing characters, values out of range and an empty buffer, as left by a lone "+", all end
    // as nullopt.
    if (error != std::errc() || end != buffer + length || length == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> lab_number(QStringView field, QChar decimal)
{
    LabLayout layout;
    layout.decimal = decimal;
    return lab_number(field, layout);
}

// Returns seconds: from zero for a plain clock time, or from the start of the Julian day count
// when a date is in front. Dated values are therefore large and useful mainly as differences,
// which stay right across midnight.
std::optional<double> lab_clock_seconds(QStringView field, QChar decimal, bool *has_date)
{
    if (has_date)
        *has_date = false;
    if (!field.contains(QLatin1Char(':')))
        return std::nullopt;
    // A date in front: "2026-01-05 10:00:03", "05.01.2026 10:00:03", "2026/1/5T10:00:03".
    double days = 0;
    QStringView clock = field;
    const qsizetype gap = std::max(field.lastIndexOf(QLatin1Char(' ')), field.lastIndexOf(QLatin1Char('T')));
    if (gap > 0) {
        const QString date = field.left(gap).trimmed().toString();
        QDate parsed;
        // The formats are tried in order and the first valid one wins. With slashes and the year
        // last, the day comes first: "03/04/2026" is 3 April.
        for (const char *format : {"yyyy-MM-dd", "yyyy/M/d", "d.M.yyyy", "d/M/yyyy", "yyyy.M.d"}) {
            parsed = QDate::fromString(date, QString::fromLatin1(format));
            if (parsed.isValid())
                break;
        }
        if (!parsed.isValid())
            return std::nullopt;
        days = static_cast<double>(parsed.toJulianDay());
        clock = field.mid(gap + 1).trimmed();
        if (has_date)
            *has_date = true;
    }
    const auto parts = clock.split(QLatin1Char(':'));
    // Two parts are minutes and seconds, three are hours, minutes and seconds.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    double seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QStringView part = parts[i];
        // The first part may be of any length, so "125:30" is accepted as 7530 s; a middle part
        // has at most two digits.
        if (part.isEmpty() || (!last && part.size() > 2 && i > 0))
            return std::nullopt;
        // The seconds may have a fraction after a point even if the file's decimal mark is a
        // comma.
        QChar mark = decimal;
        for (QChar c : part) {
            if (last && (c == decimal || c == u'.'))
                mark = c;
            else if (!c.isDigit())
                return std::nullopt;
        }
        const auto value = lab_number(part, mark);
        if (!value || (i > 0 && *value >= 60))
            return std::nullopt;
        // Each step moves the sum up by a factor of 60: "1:02:03" goes through 1 and 62 to 3723.
        seconds = seconds * 60 + *value;
    }
    return days * 86400 + seconds;
}

bool is_lab_gap(QStringView field)
{
    if (field.isEmpty())
        return true;
    // Skips the list for long text. The longest entry has eight characters, so a new one with more
    // than nine would need a higher limit.
    if (field.size() > 9)
        return false;
    static const QStringList gaps{"-",    "--",   "---",     "nan",     "-nan",  "n/a",   "na",
                                  "#n/a", "null", "none",    "inf",     "-inf",  "+inf",  "infinity",
                                  "*",    "?",    "#div/0!", "#value!", "#num!", "#ref!", "—"};
    for (const QString &gap : gaps) {
        if (field.compare(gap, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace lab_detail {

// Sorts a cell by its characters without converting it. Number means that it is built like one:
// "1-2" lands there too, although lab_number refuses it.
Cell cell_kind(QStringView f)
{
    if (f.isEmpty())
        return Cell::Empty;
    bool digit = false, numeric = true, clock = true, colon = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const char16_t c = f[i].unicode();
        if (is_digit(c)) {
            digit = true;
            continue;
        }
        // A NUL, a control character, an undecodable byte or a lone surrogate: a damaged cell.
        if (c < 0x20 || c == 0xFFFD || c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c))
            return Cell::Gap;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= f.size() || !QChar::isLowSurrogate(f[i + 1].unicode()))
                return Cell::Gap;
            // Steps over the second half of a valid pair, which would otherwise be seen as a lone
            // surrogate and turn the cell into a gap.
            ++i;
            numeric = clock = false;
            continue;
        }
        if (!(c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'e' || c == u'E' ||
              is_group_space(c)))
            numeric = false;
        if (c == u':')
            colon = true;
        else if (!(c == u'.' || c == u',' || c == u'-' || c == u'/' || c == u' ' || c == u'T'))
            clock = false;
    }
    if (digit && numeric)
        return Cell::Number;
    if (digit && colon && clock)
        return Cell::Clock;
    if (is_lab_gap(f))
        return Cell::Gap;
    return Cell::Text;
}

// The texts pointer must be valid and is always written; number_cells may be null and counts clock
// times as well as numbers.
RowKind row_kind(const QVector<QStringView> &fields, int *texts, int *number_cells)
{
    int numbers = 0, gaps = 0;
    *texts = 0;
    for (QStringView field : fields) {
        switch (cell_kind(field)) {
        case Cell::Empty:
            break;
        case Cell::Number:
        case Cell::Clock:
            ++numbers;
            break;
        case Cell::Gap:
            ++gaps;
            break;
        case Cell::Text:
            ++*texts;
            break;
        }
    }
    if (number_cells)
        *number_cells = numbers;
    if (numbers > 0)
        return numbers >= *texts ? RowKind::Numbers : RowKind::Text;
    if (*texts > 0)
        return RowKind::Text;
    return gaps > 0 ? RowKind::Gaps : RowKind::Empty;
}

// Both views must lie in the same buffer, since the offset is a pointer difference. Counting
// starts at the top on every call, so the cost grows with the position.
int line_of(QStringView text, QStringView record)
{
    const qsizetype offset = record.data() - text.data();
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, QChar(u'\n')));
}

} // namespace lab_detail

} // namespace velastra
