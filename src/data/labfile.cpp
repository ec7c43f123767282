/*
 * Turns the bytes of a lab export into time, HRR and THR series, with known units converted to
 * seconds, kW and MJ. The bytes are decoded and cut into records, the delimiter and decimal mark
 * are guessed from them, a run of number rows is picked with its header, and columns are chosen by
 * name and unit. The rows are read last: cells without a number are NaN until they are bridged,
 * and THR is integrated where no column gives it. Records and fields are views, so the decoded
 * text must outlive them. What stops the reading goes into error, doubts into warnings.
 */
#include "data/labfile.h"

#include "data/curvefile.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

namespace velastra {

namespace {

// The plain, no-break, narrow no-break and thin spaces. A tab is not among them, since it may
// delimit fields.
bool is_group_space(char16_t c)
{
    return c == u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}

// ASCII digits alone, unlike QChar::isDigit, which accepts digits of other scripts. lab_number
// narrows each accepted digit to a char, so a wider test here would put wrong characters into its
// buffer.
bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Six significant digits, for messages: 123456.789 gives "123457" and 1e30 gives "1e+30".
QString number_text(double value)
{
    return QString::number(value, 'g', 6);
}

// Chinese text in GBK comes in pairs of bytes above 0x7F; Western text in Windows-1252 has single
// ones between ASCII letters ("Süd", "°C"), which GB18030 would also decode, into wrong characters.
bool mostly_byte_pairs(const QByteArray &bytes)
{
    int pairs = 0, singles = 0;
    // Pairs greedily from the left: a high byte followed by another makes one pair and both are
    // passed, while one before an ASCII byte or at the end is single. "Süd" in Windows-1252 gives
    // 0 pairs and 1 single. The second byte of a GBK character may also lie below 0x80 and then
    // counts as single, so the majority has to decide.
    for (int i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            continue;
        if (i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) >= 0x80) {
            ++pairs;
            ++i;
        } else {
            ++singles;
        }
    }
    // A tie goes to the pairs, and so does text without high bytes (0 >= 0); decode_lab_text still
    // asks for a GB18030 decoding without invalid bytes after this.
    return pairs >= singles;
}

// Well-formed multi-byte UTF-8 sequences and bytes that fit none: text with many of the first and a
// stray one of the second (a damaged row) is UTF-8 still.
void utf8_sequences(const QByteArray &bytes, int *valid, int *invalid)
{
    *valid = *invalid = 0;
    const int n = bytes.size();
    for (int i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The continuation bytes that the lead byte asks for: 0 for ASCII, 1 for 110xxxxx, 2 for
        // 1110xxxx, 3 for 11110xxx, and -1 for a byte that cannot lead, such as a stray
        // continuation byte. For "ü", C3 BC, 0xC3 >> 5 is 6, so one more byte is expected.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra == 0) {
            ++i;
            continue;
        }
        bool ok = extra > 0;
        // A continuation byte reads 10xxxxxx, which is 2 after the shift by 6. A sequence cut off
        // by the end of the data fails the bound and counts as invalid.
        for (int k = 1; ok && k <= extra; ++k)
            ok = i + k < n && (static_cast<unsigned char>(bytes[i + k]) >> 6) == 0x2;
        if (ok) {
            ++*valid;
            i += extra + 1;
        } else {
            // After a bad byte the scan moves on by one byte and not by the length it asked for,
            // so that a valid sequence right behind it is still counted.
            ++*invalid;
            ++i;
        }
    }
}

} // namespace

// Takes a real tab, the word "tab" or the two characters \t, as a shell may pass them, and
// otherwise a single comma, semicolon or pipe. The text is neither trimmed nor folded in case;
// other text, the empty one included, gives none.
std::optional<QChar> parse_lab_delimiter(const QString &text)
{
    if (text == QLatin1String("tab") || text == QLatin1String("\\t") || text == QLatin1String("\t"))
        return QChar(u'\t');
    if (text.size() == 1 && QStringLiteral(",;|").contains(text[0]))
        return text[0];
    return std::nullopt;
}

// The text has to be exactly one point or one comma; an empty or longer text gives none.
std::optional<QChar> parse_lab_decimal(const QString &text)
{
    if (text == QLatin1String(".") || text == QLatin1String(","))
        return text[0];
    return std::nullopt;
}

// Copies the field into a buffer with the decimal mark as a point and the separators dropped,
// checking the groups on the way, and then has std::from_chars read the copy. With a decimal comma
// and points between thousands, "1.234,5" becomes "1234.5", while "12.34,5" is refused because its
// last group has two digits.
std::optional<double> lab_number(QStringView field, const LabLayout &layout)
{
    // Into a buffer for std::from_chars, which ignores the C locale that the toolkit sets from the
    // user's. Thousands separators must group the integer part in threes.
    char buffer[64] = {};
    const qsizetype size = field.size();
    // The loop below writes at most one char for each character of the field, so a field shorter
    // than the buffer cannot overrun it.
    if (size == 0 || size >= qsizetype(sizeof buffer))
        return std::nullopt;
    const char16_t decimal = layout.decimal.unicode();
    const char16_t thousands = layout.thousands.unicode();
    // std::from_chars takes no leading plus, so it is stepped over here; a leading minus is copied
    // and read by it.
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
            // The decimal mark closes the last group, which must then be full: with commas between
            // thousands "1,234.5" passes and "1,23.4" does not.
            if (seen_group && run != 3)
                return std::nullopt;
            buffer[length++] = '.';
            seen_decimal = true;
        } else if ((c == thousands && thousands != 0) || (layout.space_groups && is_group_space(c))) {
            // Separators belong to the integer part, after one to three digits at first and after
            // exactly three from then on. "1234,567" fails at the comma with run at 4, and
            // "1,,234" fails at the second comma with run at 0.
            if (seen_decimal || seen_exponent || run < 1 || run > 3 || (seen_group && run != 3))
                return std::nullopt;
            seen_group = true;
            run = 0;
        } else if ((c == u'e' || c == u'E') && digits && !seen_exponent) {
            // An exponent right behind grouped digits closes the last group as the decimal mark
            // does, so "1,23e4" is no number.
            if (seen_group && !seen_decimal && run != 3)
                return std::nullopt;
            buffer[length++] = 'e';
            seen_exponent = true;
        } else if (c == u'-' || (c == u'+' && seen_exponent)) {
            // A minus is copied wherever it stands, and std::from_chars sorts out a misplaced one:
            // of "5-3" it reads just the 5, and the test of end below refuses the field. A plus
            // passes only behind an exponent mark.
            buffer[length++] = static_cast<char>(c);
        } else {
            return std::nullopt;
        }
    }
    // The end of the field closes the last group too, so "12,34" is refused where the comma
    // separates thousands.
    if (seen_group && !seen_decimal && !seen_exponent && run != 3)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    // The whole copy must have been used up. A value beyond the range of a double comes back as an
    // error and gives none, so callers get no infinity.
    if (error != std::errc() || end != buffer + length || length == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// For callers that know just the decimal mark: the other settings stay at LabLayout's defaults.
// lab_clock_seconds reads the parts of a clock this way.
std::optional<double> lab_number(QStringView field, QChar decimal)
{
    LabLayout layout;
    layout.decimal = decimal;
    return lab_number(field, layout);
}

// Folds the parts of a clock from the left by 60: "1:02:03" gives 1 * 60 + 2 = 62, then 62 * 60 +
// 3 = 3723. Two parts are minutes and seconds, so "10:30" is 630. With a date in front, its days
// are added. has_date may be null; otherwise it is set to false at once and to true when a date
// has been read.
std::optional<double> lab_clock_seconds(QStringView field, QChar decimal, bool *has_date)
{
    if (has_date)
        *has_date = false;
    // A field without a colon holds no clock, so a date on its own gives none.
    if (!field.contains(QLatin1Char(':')))
        return std::nullopt;
    // A date in front: "2026-01-05 10:00:03", "05.01.2026 10:00:03", "2026/1/5T10:00:03".
    double days = 0;
    QStringView clock = field;
    // The clock starts behind the last space or T, whichever comes later, and what stands before
    // it must be a date.
    const qsizetype gap = std::max(field.lastIndexOf(QLatin1Char(' ')), field.lastIndexOf(QLatin1Char('T')));
    if (gap > 0) {
        const QString date = field.left(gap).trimmed().toString();
        QDate parsed;
        // Tried in this order until one fits. Where the day comes first it stands before the
        // month, so "5/1/2026" is 5 January.
        for (const char *format : {"yyyy-MM-dd", "yyyy/M/d", "d.M.yyyy", "d/M/yyyy", "yyyy.M.d"}) {
            parsed = QDate::fromString(date, QString::fromLatin1(format));
            if (parsed.isValid())
                break;
        }
        if (!parsed.isValid())
            return std::nullopt;
        // The Julian day number makes dates comparable across months and years. The sum is a large
        // number that has meaning only as a difference; read_lab_text subtracts the first row's
        // value.
        days = static_cast<double>(parsed.toJulianDay());
        clock = field.mid(gap + 1).trimmed();
        if (has_date)
            *has_date = true;
    }
    const auto parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    double seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QStringView part = parts[i];
        // No part may be empty, and the middle one of three has at most two digits. The first may
        // be longer, so that a clock of elapsed time can pass 99 hours, as in "100:00:00".
        if (part.isEmpty() || (!last && part.size() > 2 && i > 0))
            return std::nullopt;
        // Only the last part may have a fraction. A point is accepted there even in a file with
        // decimal commas, and mark then tells lab_number which of the two was found.
        QChar mark = decimal;
        for (QChar c : part) {
            if (last && (c == decimal || c == u'.'))
                mark = c;
            else if (!c.isDigit())
                return std::nullopt;
        }
        const auto value = lab_number(part, mark);
        // Parts after the first must stay below 60, while the first may exceed it: "90:15" is 90 *
        // 60 + 15 = 5415 s.
        if (!value || (i > 0 && *value >= 60))
            return std::nullopt;
        seconds = seconds * 60 + *value;
    }
    return days * 86400 + seconds;
}

// Whether a cell is empty or holds one of the usual marks for a missing value, in upper or lower
// case. The field is compared as a whole, so "n/a (broken)" is no gap.
bool is_lab_gap(QStringView field)
{
    if (field.isEmpty())
        return true;
    // The longest entry of the list, "infinity", has eight characters, so longer cells need no
    // comparison at all.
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

// Tries byte-order marks first, then strict UTF-8, then UTF-8 with a few stray bytes, then GB18030
// where high bytes come in pairs, and last Windows-1252. The order matters: the later encodings
// also accept much of what is really UTF-8 and would turn it into wrong characters. encoding must
// not be null; it receives the name used in messages.
QString decode_lab_text(const QByteArray &bytes, QString *encoding)
{
    // Decodes from byte skip on and reports whether nothing was invalid or left over. text is
    // filled even when that fails, on which the tolerant UTF-8 branch and the last one rely. It
    // stays untouched only when the codec does not exist.
    auto decode = [&bytes](const char *name, int skip, QString *text) {
        QTextCodec *codec = QTextCodec::codecForName(name);
        if (!codec)
            return false;
        // IgnoreHeader keeps the codec from treating a byte-order mark itself, as skip has already
        // passed the one that was found.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        *text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
        return state.invalidChars == 0 && state.remainingChars == 0;
    };
    QString text;
    // Filled by utf8_sequences in the chain below, after strict UTF-8 has failed. One invalid byte
    // for twenty valid sequences is tolerated: 40 valid ones bear 2 bad bytes (2 * 20 <= 40) but
    // not 3.
    int valid = 0, invalid = 0;
    // The UTF-32 LE mark FF FE 00 00 begins with the UTF-16 LE mark FF FE and therefore has to be
    // tested before it. The marks with zero bytes are built with an explicit length, as a plain
    // literal would end at its first zero.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = QStringLiteral("UTF-8 with byte-order mark");
        decode("UTF-8", 3, &text);
    } else if (bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4))) {
        *encoding = QStringLiteral("UTF-32 LE");
        decode("UTF-32LE", 4, &text);
    } else if (bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))) {
        *encoding = QStringLiteral("UTF-32 BE");
        decode("UTF-32BE", 4, &text);
    } else if (bytes.startsWith("\xFF\xFE")) {
        *encoding = QStringLiteral("UTF-16 LE");
        decode("UTF-16LE", 2, &text);
    } else if (bytes.startsWith("\xFE\xFF")) {
        *encoding = QStringLiteral("UTF-16 BE");
        decode("UTF-16BE", 2, &text);
    } else if (decode("UTF-8", 0, &text)) {
        *encoding = QStringLiteral("UTF-8");
    } else if (utf8_sequences(bytes, &valid, &invalid), valid > 0 && invalid * 20 <= valid) {
        *encoding = QStringLiteral("UTF-8");
        decode("UTF-8", 0, &text); // the stray bytes become U+FFFD, a cell that reads as a gap
    } else if (mostly_byte_pairs(bytes) && decode("GB18030", 0, &text)) {
        *encoding = QStringLiteral("GB18030");
    } else {
        *encoding = QStringLiteral("Windows-1252");
        // The last resort: the result of decode is not looked at, so the text is used even if some
        // bytes have no character.
        decode("Windows-1252", 0, &text);
    }
    return text;
}

// Cuts the text at line feeds outside quoted fields and drops one carriage return at the end of a
// record: "a\r\nb\n" gives "a" and "b". Blank lines stay as empty records, because the search for
// the block needs them, while a final line feed adds none. The records are views into text, which
// line_of uses to find their line numbers.
QVector<QStringView> split_lab_records(QStringView text)
{
    QVector<QStringView> records;
    const qsizetype n = text.size();
    qsizetype start = 0;
    // True while nothing but spaces has passed since a line start or a delimiter. A quote opens a
    // field there and nowhere else, so that the inch mark in 5" pipe stays text.
    bool field_start = true;
    bool quotes = true; // false once a quote was found that never closes: later ones are text too
    auto add = [&](qsizetype end) {
        QStringView record = text.mid(start, end - start);
        if (record.endsWith(u'\r'))
            record.chop(1);
        records.append(record);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n') {
            add(i);
            start = i + 1;
            field_start = true;
        } else if (c == u'"' && field_start && quotes) {
            // Searches the closing quote and steps over doubled ones, which stand for a quote
            // inside the field: in "a""b" the search passes the pair and ends at the last quote.
            qsizetype close = i + 1;
            for (;;) {
                close = text.indexOf(u'"', close);
                if (close < 0 || close + 1 >= n || text[close + 1] != u'"')
                    break;
                close += 2;
            }
            // An unclosed quote must not swallow the rest of the file: it counts as text, and the
            // line feeds behind it go on ending records.
            if (close < 0) {
                quotes = false;
                field_start = false;
            } else {
                // Jumps to the closing quote, so that line feeds and delimiters within the quotes
                // neither end the record nor start a field.
                i = close;
                field_start = false;
            }
        } else if (c == u',' || c == u';' || c == u'\t') {
            // The delimiter is guessed from the finished records and is not known yet, so comma,
            // semicolon and tab all start a field here.
            field_start = true;
        } else if (c != u' ') {
            field_start = false;
        }
    }
    // A last line without a line feed is a record as well.
    if (start < n)
        add(n);
    return records;
}

// Fills fields with trimmed views into record and clears it first, so that callers can reuse one
// vector for many rows. With a comma as delimiter, "a,b", 2,, gives the two fields a,b and 2: the
// quotes go, and so do empty fields at the end. Rows of one table can therefore differ in length,
// and callers must check an index against size().
void split_lab_fields(QStringView record, QChar delimiter, QVector<QStringView> &fields)
{
    fields.clear();
    const qsizetype n = record.size();
    qsizetype i = 0;
    for (;;) {
        qsizetype j = i;
        while (j < n && record[j] == u' ')
            ++j;
        qsizetype end = -1;
        if (j < n && record[j] == u'"') {
            qsizetype close = j + 1;
            for (;;) {
                close = record.indexOf(u'"', close);
                if (close < 0 || close + 1 >= n || record[close + 1] != u'"')
                    break;
                close += 2;
            }
            if (close >= 0) {
                // The view keeps doubled quotes as they are; lab_field_text makes single ones of
                // them. Whatever stands between the closing quote and the next delimiter is
                // dropped.
                fields.append(record.mid(j + 1, close - j - 1).trimmed());
                end = record.indexOf(delimiter, close + 1);
                if (end < 0)
                    break;
                i = end + 1;
                continue;
            }
        }
        // Reached by a field without quotes and by one whose quote does not close within the
        // record, which keeps its quote as text.
        end = record.indexOf(delimiter, i);
        fields.append(record.mid(i, (end < 0 ? n : end) - i).trimmed());
        if (end < 0)
            break;
        i = end + 1;
    }
    // Delimiters that merely pad a row must not make it look wider than its data; block_of_run and
    // run_shape compare these widths.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
}

// An owned copy of a field as the user should see it, with doubled quotes turned into one. Names
// and units outlive the decoded text, so they must not stay views.
QString lab_field_text(QStringView field)
{
    QString text = field.toString();
    text.replace(QLatin1String("\"\""), QLatin1String("\""));
    return text;
}

namespace {

// What each way of writing a number in the file says about its decimal mark and separators.
struct NumberEvidence {
    int decimal_point = 0, decimal_comma = 0;              // only that mark can be meant
    int unsure_point = 0, unsure_comma = 0;                // "1.234", "1,234": decimal or thousands
    int group_point = 0, group_comma = 0, group_space = 0; // plainly thousands
};

// Adds to e what one field reveals about the marks. "12,5" shows a decimal comma, "1,234" is
// unsure, "1,234,567" shows commas between thousands, and "1.234,5" shows both a decimal comma and
// points between thousands. The separators and their positions are collected first and judged
// afterwards; a field that holds anything else, or no separator, leaves e as it was.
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
        // The digits to be judged end at the exponent. Behind it one sign and digits may follow;
        // otherwise the field is no number and says nothing.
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
        // A separator must stand between digits, so ".5" and "5." give no evidence. The test of
        // count also keeps seps and positions from overrunning their 16 places.
        if (count == 16 || i == start || i + 1 >= size || !is_digit(field[i + 1].unicode()))
            return;
        // The different group spaces count as one separator, as a file may mix them.
        seps[count] = is_group_space(c) ? u' ' : c;
        positions[count++] = static_cast<int>(i);
    }
    if (count == 0)
        return;
    const bool exponent = mantissa_end < size;
    const char16_t last = seps[count - 1];
    // Compares the separators before the last one with the first. The last is compared on its own
    // below, because it may be the decimal mark.
    bool same = true;
    for (int k = 0; k < count - 1; ++k)
        same = same && seps[k] == seps[0];
    auto grouped = [&](int upto) { // separators before index upto group the digits in threes
        if (positions[0] - start < 1 || positions[0] - start > 3)
            return false;
        // Separators around three digits lie four positions apart: in "1,234,567" they stand at 1
        // and 5.
        for (int k = 1; k <= upto && k < count; ++k) {
            if (positions[k] - positions[k - 1] != 4)
                return false;
        }
        return true;
    };
    const int after = static_cast<int>(mantissa_end - positions[count - 1] - 1);
    // A number has one decimal mark, so a mark that comes twice, or a space, can only separate
    // thousands. Where the groups are not threes, as in "1.2.3", the field counts for nothing.
    if (same && last == seps[0] && (count > 1 || last == u' ')) {
        if (!exponent && after == 3 && grouped(count - 1))
            (last == u'.' ? e.group_point : last == u',' ? e.group_comma : e.group_space)++;
        return;
    }
    if (same && count == 1) {
        const int before = static_cast<int>(positions[0] - start);
        // One mark is surely decimal with an exponent, where other than three digits follow, where
        // more than three precede, or behind a leading zero: "12,5", "1234,567" and "0,125". What
        // remains, such as "1,234", can be read both ways.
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
    // The marks before the last must be of one kind and differ from it, so "1,234.567,8" is no
    // evidence.
    for (int k = 0; k < count - 1; ++k) {
        if (seps[k] != seps[0] || seps[k] == last)
            return;
    }
    // The decimal mark has to follow a full group as well: "1.234,5" passes, "1.23,4" does not.
    if (!grouped(count - 1) || positions[count - 1] - positions[count - 2] != 4)
        return;
    (last == u'.' ? e.decimal_point : e.decimal_comma)++;
    (seps[0] == u'.' ? e.group_point : seps[0] == u',' ? e.group_comma : e.group_space)++;
}

} // namespace

// Goes over the records twice: the first pass finds the delimiter, the second splits the fields by
// it and weighs them for the decimal mark and the separators. One pass cannot do both, because
// "1,5" is one number or two fields depending on the delimiter. Marks given in options take
// precedence over the guess.
LabLayout guess_lab_layout(const QVector<QStringView> &records, const LabReadOptions &options)
{
    LabLayout layout;
    // The delimiter: the one most lines with digits hold, tabs and semicolons before commas, which
    // may be decimal marks.
    int with_digits = 0, tabs = 0, semicolons = 0, commas = 0;
    for (QStringView record : records) {
        bool digit = false, tab = false, semicolon = false, comma = false;
        for (QChar c : record) {
            const char16_t u = c.unicode();
            digit = digit || is_digit(u);
            tab = tab || u == u'\t';
            semicolon = semicolon || u == u';';
            comma = comma || u == u',';
        }
        // Titles and remarks without a digit have no say in the choice of the delimiter.
        if (!digit)
            continue;
        ++with_digits;
        tabs += tab;
        semicolons += semicolon;
        commas += comma;
    }
    // Half of the lines with digits, rounded up: 5 lines need 3 with the delimiter. The minimum of
    // 1 keeps a text without digits from choosing the tab by 0 >= 0.
    const int half = std::max(1, (with_digits + 1) / 2);
    // A given delimiter goes first, then a tab or semicolon that reaches half. When a decimal
    // comma was asked for, the comma is a poor delimiter, so a single line with a semicolon or a
    // tab is enough to prefer that one. The comma is what remains.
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
    // The mark with more sure evidence wins. On a tie, 0 to 0 included, the comma is taken where
    // unsure commas but no unsure points were seen and the comma does not delimit: a semicolon
    // file whose only marked number is "1,234" gets a decimal comma.
    if (!options.decimal.isNull())
        layout.decimal = options.decimal;
    else if (e.decimal_comma != e.decimal_point)
        layout.decimal = e.decimal_comma > e.decimal_point ? u',' : u'.';
    else
        layout.decimal = e.unsure_comma > 0 && e.unsure_point == 0 && layout.delimiter != u',' ? u',' : u'.';
    const char16_t other = layout.decimal == u',' ? u'.' : u',';
    // Once the decimal mark is settled, an unsure number with the other mark can only have
    // thousands separators, so it counts here. A tab file with "0.5" and "1,234" gets the point as
    // decimal and the comma between thousands. A mark that delimits the fields is not taken.
    const int other_groups = other == u'.' ? e.group_point + e.unsure_point : e.group_comma + e.unsure_comma;
    if (other_groups > 0 && other != layout.delimiter.unicode())
        layout.thousands = other;
    layout.space_groups = e.group_space > 0;
    return layout;
}

namespace {

enum class Cell { Empty, Number, Clock, Gap, Text };

// Sorts a field by its characters without parsing it, which is enough to find the rows of numbers.
// "1-2" and the date "2026-01-05" count as Number, although lab_number refuses both; such a cell
// becomes a gap or a row without time when the values are read.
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
            // Steps over the second half of the pair, which on its own would be taken for damage.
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
    // A date with a clock, "2026-01-05 10:00:03", gets here because the colon rules out Number,
    // while its other characters may all occur in a clock.
    if (digit && colon && clock)
        return Cell::Clock;
    // Comes after the tests for numbers, so "-" without a digit and "#DIV/0!", whose letters rule
    // out a number despite its 0, are recognised here.
    if (is_lab_gap(f))
        return Cell::Gap;
    return Cell::Text;
}

enum class RowKind : char { Empty, Numbers, Gaps, Text };

// Counts the cells of a row by kind and names the row after them. It is a row of numbers when they
// are at least as many as the texts, so "Lab A, 12" is one and "Test, No, 12" is not. Gaps decide
// only where neither numbers nor texts occur. texts is written in each case, number_cells where it
// is given.
RowKind row_kind(const QVector<QStringView> &fields, int *texts, int *number_cells = nullptr)
{
    int numbers = 0, gaps = 0;
    *texts = 0;
    for (QStringView field : fields) {
        switch (cell_kind(field)) {
        case Cell::Empty:
            break;
        // A clock counts as a number, since the time column of a row of data may hold one.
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

// The text is taken as UTF-8 because the patterns contain umlauts, accents and Chinese words.
// Callers keep the result in a static variable, so that a pattern is compiled once and not for
// each name.
QRegularExpression pattern(const char *text)
{
    return QRegularExpression(QString::fromUtf8(text), QRegularExpression::CaseInsensitiveOption |
                                                           QRegularExpression::UseUnicodePropertiesOption);
}

// "hrr" may be part of a longer word, as in "HRRPUA", while "rhr" needs a character other than a
// letter, or the end of the text, on both sides.
bool looks_like_hrr(const QString &name)
{
    static const QRegularExpression re = pattern(
        R"(hrr|(^|[^a-z])rhr([^a-z]|$)|heat[ -]?release[ -]?rate|rate of heat release|wärmefreisetzungsrate|)"
        R"(d[ée]bit calorifique|taux de d[ée]gagement de chaleur|热释放速率|热释放率|放热速率|热释放功率)");
    return re.match(name).hasMatch();
}

// A text that names HRR as well counts as HRR, so a column cannot match both. "thr" has to stand
// alone, or words such as "three" would match.
bool looks_like_thr(const QString &name)
{
    static const QRegularExpression re =
        pattern(R"((^|[^a-z])thr([^a-z]|$)|total heat release|gesamtwärme|freigesetzte wärme|)"
                R"(d[ée]gagement total de chaleur|chaleur totale|总热释放|总放热|累计热释放)");
    return !looks_like_hrr(name) && re.match(name).hasMatch();
}

// HRR and THR take precedence, so "HRR, 30 s time average" is no time column. A single "t" counts
// just at the start of the name, as in "t (s)".
bool looks_like_time(const QString &name)
{
    static const QRegularExpression re = pattern(
        R"((^|[^a-z])(time|zeit|temps|tiempo|tijd|tempo|czas|elapsed|timestamp)([^a-z]|$)|^t([^a-z]|$)|)"
        R"(时间|時間|时刻)");
    return !looks_like_hrr(name) && !looks_like_thr(name) && re.match(name).hasMatch();
}

// Names of other quantities, which tell a header row from a metadata line.
bool looks_like_quantity(const QString &name)
{
    // The Latin words must stand without letters beside them, so "overflow" is no flow; the
    // Chinese ones may stand anywhere in the name.
    static const QRegularExpression re =
        pattern(R"((^|[^a-z])(mass|masse|mlr|temp|temperature|o2|co2|co|flow|spr|tsp|smoke|flux|pressure|)"
                R"(mass loss|hrrpua|q)([^a-z]|$)|质量|温度|烟)");
    return re.match(name).hasMatch();
}

// The unit in a name's last brackets ("HRR (kW)", "THR [MJ]", "时间(s)"), where it is one.
QString unit_in_name(const QString &name)
{
    // The brackets have to close the name, and the full-width ones of Chinese text count too. In
    // "HRR (corr) (kW)" the last pair gives the unit.
    static const QRegularExpression brackets(QStringLiteral(R"([\(\[（]([^\(\)\[\]（）]+)[\)\]）]\s*$)"));
    const auto match = brackets.match(name);
    if (!match.hasMatch())
        return QString();
    const QString unit = match.captured(1).trimmed();
    // Brackets often hold a remark instead of a unit: "HRR (corrected)" gives an empty text here,
    // as no unit list knows the word.
    return lab_unit_kind(unit) == LabUnitKind::None ? QString() : unit;
}

// Takes off one pair of brackets around the whole text: "[kW]" becomes "kW". Text without brackets
// at both ends is just trimmed.
QString strip_brackets(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.startsWith('[') || text.startsWith('(')) &&
        (text.endsWith(']') || text.endsWith(')')))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// The name without its unit in brackets, in lower case: what an exact match compares.
QString bare_name(const QString &name)
{
    // Removes the last brackets whatever they hold, together with the spaces before them: "HRR
    // (kW)" becomes "hrr", and so does "HRR (corrected)".
    static const QRegularExpression brackets(QStringLiteral(R"(\s*[\(\[（][^\(\)\[\]（）]*[\)\]）]\s*$)"));
    QString bare = name;
    bare.remove(brackets);
    return bare.trimmed().toLower();
}

// A row of units: each cell a known unit, in brackets, or, beside mostly known ones, one that looks
// like a unit (a logger's "mol/mol" or "V/V" among "s, K, W").
bool is_units_row(const QVector<QStringView> &fields)
{
    // A short word without spaces. This is a weak sign, because names such as "Time" look the
    // same, so the count at the end limits how many such cells a row may have.
    static const QRegularExpression unit_like(QStringLiteral(R"(^[^\d\s]?[^\s]{0,9}$)"));
    int known = 0, like = 0;
    for (QStringView field : fields) {
        if (field.isEmpty())
            continue;
        const QString text = field.toString();
        const bool bracketed =
            (text.startsWith('[') && text.endsWith(']')) || (text.startsWith('(') && text.endsWith(')'));
        // A lone "-" is the usual entry for a column without a unit and counts as known.
        if (bracketed || text == QLatin1String("-") || lab_unit_kind(text) != LabUnitKind::None)
            ++known;
        else if (unit_like.match(text).hasMatch() && cell_kind(field) == Cell::Text)
            ++like;
        else
            return false;
    }
    // At least one known unit is needed, and two for each cell that merely looks like one: "s, kW,
    // abc" passes with 2 >= 2, "s, abc" fails with 1 >= 2.
    return known > 0 && (like == 0 || known >= 2 * like);
}

// How many fields hold a known name. A score of 0 marks a row that names no known column:
// number_runs takes it for a remark, and block_of_run ranks it below rows that do.
int name_score(const QVector<QStringView> &fields)
{
    int score = 0;
    for (QStringView field : fields) {
        const QString name = field.toString();
        if (looks_like_time(name) || looks_like_hrr(name) || looks_like_thr(name) ||
            looks_like_quantity(name))
            ++score;
    }
    return score;
}

} // namespace

namespace {

// A unit in one spelling: lower case, without spaces, "kW m-2", "kW·m⁻²" and "kW m^-2" as "kw/m2".
QString normal_unit(const QString &unit)
{
    QString u = strip_brackets(unit).toLower();
    // Superscripts become plain characters first, so that the search for negative powers below
    // sees "m-2" for "m⁻²" as well.
    u.replace(QStringLiteral("⁻"), QStringLiteral("-"))
        .replace(QStringLiteral("¹"), QStringLiteral("1"))
        .replace(QStringLiteral("²"), QStringLiteral("2"))
        .replace(QStringLiteral("³"), QStringLiteral("3"));
    // Without the power signs "m^-2", "m**-2" and "m-2" are the same text.
    u.replace(QStringLiteral("^"), QString()).replace(QStringLiteral("**"), QString());
    // Factors with a negative power divide: "m-2" is "/m2", "s-1" is "/s".
    static const QRegularExpression inverse(QStringLiteral(R"([\s·⋅*]*([a-z]+)-([1-3]))"));
    // Rebuilds the unit around each inverse factor, together with the spaces or dots before it:
    // "kw m-2" becomes "kw/m2", and "g s-1" becomes "g/s" because the power 1 is left out.
    QString divided;
    qsizetype at = 0;
    for (auto it = inverse.globalMatch(u); it.hasNext();) {
        const auto m = it.next();
        // An inverse factor at the very start has nothing to divide, so the unit stays as it is
        // apart from its spaces. "m-1" remains "m-1", and lab_unit_refusal lists it in this form.
        if (m.capturedStart() == 0)
            return u.remove(QLatin1Char(' '));
        divided += u.mid(at, m.capturedStart() - at) + QLatin1Char('/') + m.captured(1) +
                   (m.captured(2) == QLatin1String("1") ? QString() : m.captured(2));
        at = m.capturedEnd();
    }
    divided += u.mid(at);
    divided.remove(QLatin1Char(' '));
    return divided;
}

} // namespace

// Looks the normalised unit up in the lists. Other means a unit that is known but is neither time,
// power nor energy, for which lab_unit_refusal has the reason; None means an empty or unknown
// text, which choose_lab_columns lets pass like a missing unit.
LabUnitKind lab_unit_kind(const QString &unit)
{
    const QString u = normal_unit(unit);
    if (u.isEmpty())
        return LabUnitKind::None;
    // The clock formats are listed as units of time too, since a header may give the format in
    // place of a unit.
    static const QStringList time{"s",    "sec",      "secs",   "second",     "seconds", "ms",
                                  "min",  "mins",     "minute", "minutes",    "h",       "hr",
                                  "hrs",  "hour",     "hours",  "秒",         "分",      "分钟",
                                  "小时", "hh:mm:ss", "mm:ss",  "hh:mm:ss.s", "mm:ss.s"};
    static const QStringList power{"w", "kw", "mw", "gw"};
    static const QStringList power_area{"w/m2", "kw/m2", "mw/m2"};
    static const QStringList energy{"j", "kj", "mj", "gj", "kwh"};
    static const QStringList energy_area{"j/m2", "kj/m2", "mj/m2"};
    if (time.contains(u))
        return LabUnitKind::Time;
    if (power.contains(u))
        return LabUnitKind::Power;
    if (power_area.contains(u))
        return LabUnitKind::PowerPerArea;
    if (energy.contains(u))
        return LabUnitKind::Energy;
    if (energy_area.contains(u))
        return LabUnitKind::EnergyPerArea;
    if (!lab_unit_refusal(unit).isEmpty())
        return LabUnitKind::Other;
    return LabUnitKind::None;
}

// Says in words why a unit cannot become kW or MJ. An empty result does not mean that the unit
// fits, just that it is in none of the lists here: "kW" and an unknown word both give it.
QString lab_unit_refusal(const QString &unit)
{
    const QString u = normal_unit(unit);
    // Power or energy per mass, volume or second: "kJ/g" is a value per mass, "kW/m3" one per
    // volume, "kW/s" a change. Values per m² are missing on purpose of the test, since
    // lab_unit_kind accepts them.
    static const QRegularExpression power_per = pattern(R"(^(w|kw|mw|j|kj|mj)/(g|kg|mg|m3|l|cm3|s)$)");
    if (const auto m = power_per.match(u); m.hasMatch()) {
        const QString by = m.captured(2);
        if (by == QLatin1String("s"))
            return QCoreApplication::translate("LabFile", "a change per second");
        // The units of mass in the pattern, g, kg and mg, end in g; those of volume, m3, l and
        // cm3, do not.
        return by.endsWith(QLatin1Char('g')) ? QCoreApplication::translate("LabFile", "a value per mass")
                                             : QCoreApplication::translate("LabFile", "a value per volume");
    }
    static const QStringList temperature{"°c", "c", "k", "°f", "℃", "degc", "degk", "deg"};
    static const QStringList fraction{"%",   "ppm",     "vol%", "%vol", "vol-%",  "mol%",
                                      "g/g", "mol/mol", "v/v",  "-",    "ppm(v)", "%/s"};
    // normal_unit does not reorder a chain of divisors, so the spellings of a flow per area are
    // listed one by one.
    static const QStringList flow{"g/s", "kg/s", "mg/s",     "m3/s",  "nm3/s",  "l/min",  "lpm",
                                  "l/s", "m2/s", "g/(s·m2)", "g/sm2", "g/s/m2", "g/m2/s", "kg/m2/s"};
    static const QStringList other{
        "g",    "kg",    "mg",    "m",     "m2",   "m3",    "mm",  "cm", "m/s",  "1/m",     "m-1",
        "pa",   "kpa",   "mbar",  "bar",   "v",    "mv",    "a",   "ma", "mol",  "lux",     "db",
        "g/m2", "kg/m2", "m2/kg", "kg/m3", "g/m3", "mg/m3", "ohm", "ω",  "w/mk", "w/(m·k)", "kw/m2k"};
    if (temperature.contains(u))
        return QCoreApplication::translate("LabFile", "a temperature");
    if (fraction.contains(u))
        return QCoreApplication::translate("LabFile", "a fraction or concentration");
    if (flow.contains(u))
        return QCoreApplication::translate("LabFile", "a flow");
    if (other.contains(u))
        return QCoreApplication::translate("LabFile", "no unit of power");
    return QString();
}

// The factor that takes a value to seconds, kW or MJ. The part before the first slash decides,
// because the area stays as it is: "W/m²" has the head "w" and gives 1e-3. Units of other kinds
// give 1, which leaves the values as written.
double lab_unit_scale(const QString &unit)
{
    const QString head = normal_unit(unit).section(QLatin1Char('/'), 0, 0);
    switch (lab_unit_kind(unit)) {
    case LabUnitKind::Time:
        if (head == QLatin1String("ms"))
            return 1e-3;
        // The prefix covers "min", "mins", "minute" and "minutes", and the Chinese one both forms
        // in the list of time units.
        if (head.startsWith(QLatin1String("min")) || head.startsWith(QStringLiteral("分")))
            return 60;
        // "h", "hr" and "hours" start with h, and so does the format "hh:mm:ss". The colon tells
        // the format apart; it gets the factor 1, as lab_clock_seconds already returns seconds.
        if (head.startsWith('h') && !head.contains(':'))
            return 3600;
        if (head == QStringLiteral("小时"))
            return 3600;
        return 1;
    case LabUnitKind::Power:
    case LabUnitKind::PowerPerArea: // to kW
        return head == QLatin1String("w")    ? 1e-3
               : head == QLatin1String("mw") ? 1e3
               : head == QLatin1String("gw") ? 1e6
                                             : 1;
    case LabUnitKind::Energy:
    case LabUnitKind::EnergyPerArea: // to MJ
        // One kWh is 1 kW over 3600 s, thus 3600 kJ or 3.6 MJ.
        return head == QLatin1String("j")     ? 1e-6
               : head == QLatin1String("kj")  ? 1e-3
               : head == QLatin1String("gj")  ? 1e3
               : head == QLatin1String("kwh") ? 3.6
                                              : 1;
    default:
        return 1;
    }
}

namespace {

// What the reader knows of each record before it looks for the numbers.
struct RecordKinds {
    // Indexed by record number, as are texts and numbers: find_lab_block gives the three the
    // length of the records.
    QVector<RowKind> kinds;
    QVector<int> texts, numbers;
};

// A run of rows of numbers: [first, end), score rows of numbers in it.
struct Run {
    int first, end, score;
};

// The runs of rows of numbers. Rows of gaps and damaged rows belong to a run, and so does a lone
// line of remarks or junk between two rows of it; a blank line or a row of names ends it.
QVector<Run> number_runs(const QVector<QStringView> &records, const LabLayout &layout, const RecordKinds &rk)
{
    const QVector<RowKind> &kinds = rk.kinds;
    const int n = static_cast<int>(records.size());
    QVector<QStringView> fields;
    auto names_nowhere = [&](int row) {
        split_lab_fields(records[row], layout.delimiter, fields);
        return name_score(fields) == 0;
    };
    QVector<Run> runs;
    for (int i = 0; i < n;) {
        if (kinds[i] != RowKind::Numbers && kinds[i] != RowKind::Gaps) {
            ++i;
            continue;
        }
        int score = 0, end = i, j = i;
        for (; j < n; ++j) {
            // Rows of numbers and gaps carry the run on. A row of text does so only inside the
            // run, with such a row right behind it, and with at most one text cell or no known
            // name. Two remarks in a row therefore end the run, and so does a repeated header such
            // as "Time,HRR".
            const RowKind k = kinds[j];
            if (k == RowKind::Numbers || k == RowKind::Gaps) {
                score += k == RowKind::Numbers;
                // end moves on rows of numbers and gaps alone, so a run does not finish with a
                // line of text.
                end = j + 1;
            } else if (!(k == RowKind::Text && j > i && j + 1 < n &&
                         (kinds[j + 1] == RowKind::Numbers || kinds[j + 1] == RowKind::Gaps) &&
                         (rk.texts[j] <= 1 || names_nowhere(j)))) {
                break;
            }
        }
        runs.append({i, end, score});
        i = std::max(j, i + 1);
    }
    return runs;
}

// The block of a run of numbers with the rows above it: names, units (above or under the names),
// descriptions, channel ids.
LabBlock block_of_run(const QVector<QStringView> &records, const LabLayout &layout,
                      const QVector<RowKind> &kinds, const Run &run)
{
    // Works in three steps: rows at the start of the run that are really names are taken off, the
    // rows above are collected, and from these the names, the units and the descriptions are
    // picked. Where no names are found the block still has its range of rows.
    LabBlock block;
    const int best_first = run.first, best_end = run.end;
    QVector<QStringView> fields;
    int first = best_first;
    int names_row = -1;

    // Names over columns of numbers ("Time,25,50,70") make a row of numbers of their own: a first
    // row with a known name where most rows below hold numbers names the columns.
    QVector<QStringView> below;
    // Tries at most the first four rows of the run and leaves its last row alone, so that at least
    // one row of data remains.
    for (int k = best_first; k < std::min(best_first + 4, best_end - 1); ++k) {
        split_lab_fields(records[k], layout.delimiter, fields);
        bool names = false;
        for (int c = 0; c < fields.size() && !names; ++c) {
            if (cell_kind(fields[c]) != Cell::Text)
                continue;
            // Looks at up to six rows below in the same column. A text over a column that holds
            // numbers in more than half of them counts as a name; 3 of 6 is not enough, as 3 * 2 >
            // 6 fails.
            int numbers = 0, rows = 0;
            for (int r = k + 1; r < std::min(k + 7, best_end); ++r, ++rows) {
                split_lab_fields(records[r], layout.delimiter, below);
                const Cell kind = c < below.size() ? cell_kind(below[c]) : Cell::Empty;
                numbers += kind == Cell::Number || kind == Cell::Clock;
            }
            names = rows > 0 && numbers * 2 > rows;
        }
        // The row must hold a known name too; otherwise a first row of data with one damaged cell
        // would pass for a header.
        if (!names || name_score(fields) == 0)
            break;
        // The data start below the names. Where several such rows follow each other, the last one
        // is kept as the names.
        names_row = k;
        first = k + 1;
    }
    block.first = first;
    block.end = best_end;

    // The rows above: names, units (above or under the names), descriptions, channel ids.
    int top = first;
    // Goes up at most eight rows and stops at a blank one, so that a preamble set apart from the
    // table is not searched for names.
    while (top > 0 && first - top < 8 && kinds[top - 1] != RowKind::Empty)
        --top;
    QVector<QVector<QStringView>> rows;
    QVector<bool> units_rows;
    for (int r = top; r < first; ++r) {
        split_lab_fields(records[r], layout.delimiter, fields);
        rows.append(fields);
        // A names row found inside the run is not tested for units, or one row could serve as
        // both.
        units_rows.append(r != names_row && is_units_row(fields));
    }
    if (names_row < 0) {
        int width = 0;
        // The width of the data is that of the widest among the first 20 rows, because trailing
        // empty fields are dropped and a single row may be too short.
        for (int r = first; r < std::min(first + 20, best_end); ++r) {
            split_lab_fields(records[r], layout.delimiter, fields);
            width = std::max(width, static_cast<int>(fields.size()));
        }
        // The row that names the columns: as wide as the rows of numbers, with the most known
        // names; of several, the first (a logger's descriptions come under its names), and without
        // any known name the nearest.
        int best = -1;
        std::tuple<int, int, int> best_key{-1, -1, 0};
        for (int r = 0; r < rows.size(); ++r) {
            if (units_rows[r])
                continue;
            const int filled = static_cast<int>(
                std::count_if(rows[r].begin(), rows[r].end(), [](QStringView f) { return !f.isEmpty(); }));
            // A row with one filled cell over a wider table is a title, not names. Data of a
            // single column ask for just one filled cell.
            if (filled == 0 || filled < std::min(2, width))
                continue;
            const int score = name_score(rows[r]);
            // Compared from left to right: wide enough, with one column less allowed; then the
            // count of known names; then the position. Of rows with equal scores, -r favours the
            // upper one where names are known and r the lower one where none are.
            const std::tuple<int, int, int> key{rows[r].size() >= width - 1 ? 1 : 0, score,
                                                score > 0 ? -r : r};
            if (key > best_key) {
                best_key = key;
                best = r;
            }
        }
        if (best >= 0)
            names_row = top + best;
    }
    int units_row = -1;
    // Searches outwards from the names row, or from the data where there are no names. At the same
    // distance the row below wins over the one above, so units under the names are preferred.
    for (int d = 1; d < 8 && units_row < 0; ++d) {
        const int anchor = names_row >= 0 ? names_row : first;
        for (const int r : {anchor + d, anchor - d}) {
            if (r >= top && r < first && units_rows[r - top]) {
                units_row = r;
                break;
            }
        }
    }
    auto cells = [](const QVector<QStringView> &row) {
        QStringList list;
        for (QStringView field : row)
            list << lab_field_text(field);
        return list;
    };
    if (names_row >= 0) {
        if (names_row >= top) {
            block.names = cells(rows[names_row - top]);
        } else {
            split_lab_fields(records[names_row], layout.delimiter, fields);
            block.names = cells(fields);
        }
        // A names row whose cells are all empty is no header, and the columns are then chosen by
        // position.
        block.has_header = std::any_of(block.names.begin(), block.names.end(),
                                       [](const QString &name) { return !name.isEmpty(); });
        // The rows between the names and the data, apart from units, describe the columns. Several
        // are joined for each column: "Corrected" above "by oxygen" gives "Corrected by oxygen".
        for (int r = std::max(names_row + 1, top); r < first; ++r) {
            if (r == units_row || units_rows[r - top])
                continue;
            const QStringList description = cells(rows[r - top]);
            for (int c = 0; c < description.size(); ++c) {
                while (block.descriptions.size() <= c)
                    block.descriptions << QString();
                if (!description[c].isEmpty())
                    block.descriptions[c] =
                        (block.descriptions[c] + QLatin1Char(' ') + description[c]).trimmed();
            }
        }
    }
    if (units_row >= 0) {
        for (const QString &unit : cells(rows[units_row - top]))
            block.units << strip_brackets(unit);
    }
    return block;
}

// Tells a real header from a line of other text that merely happens to stand over the numbers.
// find_lab_block looks for an earlier run when this fails.
bool known_names(const LabBlock &block)
{
    return block.has_header && std::any_of(block.names.begin(), block.names.end(), [](const QString &name) {
               return looks_like_time(name) || looks_like_hrr(name) || looks_like_thr(name) ||
                      looks_like_quantity(name);
           });
}

// The fields and the numbers of the widest of a run's first rows: what "the same columns" compares.
std::pair<int, int> run_shape(const QVector<QStringView> &records, const LabLayout &layout,
                              const RecordKinds &rk, int first, int end)
{
    // Takes up to 20 rows of numbers. Pairs are compared by fields first and numbers second, so
    // rows with (5, 4) and (5, 5) give (5, 5), and a short or damaged row among them does not
    // change the shape.
    std::pair<int, int> shape{0, 0};
    QVector<QStringView> fields;
    for (int r = first, seen = 0; r < end && seen < 20; ++r) {
        if (rk.kinds[r] != RowKind::Numbers)
            continue;
        split_lab_fields(records[r], layout.delimiter, fields);
        shape = std::max(shape, std::pair<int, int>{static_cast<int>(fields.size()), rk.numbers[r]});
        ++seen;
    }
    return shape;
}

// Reads the block on past blank lines and repeated header rows (a logger that writes its header
// again, files joined) where rows of the same columns follow; in the window's own layout the data
// end at the first empty line, as the window reads them. Where rows of numbers follow that are not
// read, the block says where.
void read_on(LabBlock &block, const QVector<QStringView> &records, const LabLayout &layout,
             const RecordKinds &rk, const QVector<Run> &runs, bool window)
{
    const int n = static_cast<int>(records.size());
    // Maps the row where a run starts to the index of the run; other rows have -1.
    QVector<int> run_at(n, -1);
    for (int k = 0; k < runs.size(); ++k)
        run_at[runs[k].first] = k;
    // The rows above the data, trimmed, by which a header that is written again further down is
    // recognised.
    QSet<QStringView> above;
    for (int r = 0; r < block.first; ++r) {
        if (rk.kinds[r] != RowKind::Empty)
            above.insert(records[r].trimmed());
    }
    const auto shape = run_shape(records, layout, rk, block.first, block.end);
    int r = block.end;
    for (;;) {
        const int gap = r;
        if (window) {
            // Rows of text before the next run are passed over and stay inside the block, since
            // they are not added to skipped. An empty record stops the search, and as no run
            // starts there the loop ends below.
            while (r < n && !records[r].isEmpty() && run_at[r] < 0)
                ++r;
        } else {
            while (r < n && (rk.kinds[r] == RowKind::Empty || above.contains(records[r].trimmed())))
                ++r;
        }
        // Goes on only if at least one row was passed and the row now reached starts a run.
        if (r >= n || run_at[r] < 0 || r == gap)
            break;
        const Run &next = runs[run_at[r]];
        // Another shape means another table. It is left unread, and its rows are counted below.
        if (!window && run_shape(records, layout, rk, next.first, next.end) != shape)
            break;
        // Notes the blank and repeated rows, which read_lab_text must leave out, and the row where
        // the data go on, which block_warnings counts.
        for (int k = gap; k < r && !window; ++k)
            block.skipped.append(k);
        if (!window)
            block.resumes.append(r);
        block.end = next.end;
        r = next.end;
    }
    // Counts the rows of numbers that remain behind the block and notes the first. stop is set
    // only where there are some, and block_warnings reports them then.
    for (; r < n; ++r) {
        if (rk.kinds[r] != RowKind::Numbers)
            continue;
        if (block.rows_after++ == 0)
            block.first_after = r;
    }
    if (block.rows_after > 0)
        block.stop = block.end;
}

} // namespace

// Sorts each record once, collects the runs, picks one and has read_on extend it over the parts
// that belong to it. Without a row of numbers a default block comes back, which read_lab_text
// recognises by its negative first.
LabBlock find_lab_block(const QVector<QStringView> &records, const LabLayout &layout)
{
    const int n = static_cast<int>(records.size());
    RecordKinds rk;
    rk.kinds.resize(n);
    rk.texts.resize(n);
    rk.numbers.resize(n);
    QVector<QStringView> fields;
    for (int i = 0; i < n; ++i) {
        split_lab_fields(records[i], layout.delimiter, fields);
        rk.kinds[i] = row_kind(fields, &rk.texts[i], &rk.numbers[i]);
    }
    // The block of numbers: the run with the most rows of numbers, under its header. A later run
    // is never taken without its header: where the largest has none, an earlier one with names
    // over it is the data's, or, in a file that starts with numbers, the first.
    const QVector<Run> runs = number_runs(records, layout, rk);
    int best = -1;
    // The strict comparison keeps the first of equally long runs. A run of nothing but gaps has
    // the score 0 and cannot be picked.
    for (int k = 0; k < runs.size(); ++k) {
        if (runs[k].score > 0 && (best < 0 || runs[k].score > runs[best].score))
            best = k;
    }
    if (best < 0)
        return LabBlock();
    // A header can only stand in a text row right above the run. The test is cheap and saves
    // building a block for runs that cannot have one.
    auto may_have_header = [&](int k) {
        return runs[k].first > 0 && rk.kinds[runs[k].first - 1] == RowKind::Text;
    };
    int chosen = best;
    LabBlock block = block_of_run(records, layout, rk.kinds, runs[best]);
    if (!known_names(block)) {
        // Goes upwards from the largest run, so the nearest earlier run under known names is
        // taken.
        for (int k = best - 1; k >= 0; --k) {
            if (!may_have_header(k))
                continue;
            LabBlock earlier = block_of_run(records, layout, rk.kinds, runs[k]);
            if (known_names(earlier)) {
                block = earlier;
                chosen = k;
                break;
            }
        }
        // No earlier run has known names either. If the file begins with a row that holds numbers
        // and no text, its first run is the data.
        if (chosen == best && best > 0 && runs[0].first == 0 && rk.texts[0] == 0 && runs[0].score > 0) {
            chosen = 0;
            block = block_of_run(records, layout, rk.kinds, runs[0]);
        }
    } else {
        // The same header further up: the data begin under its first.
        for (int k = 0; k < best; ++k) {
            if (!may_have_header(k))
                continue;
            LabBlock earlier = block_of_run(records, layout, rk.kinds, runs[k]);
            // Equal names and units mean one table written in several parts. The block starts with
            // the first part, and read_on joins the later ones where their shape agrees.
            if (earlier.names == block.names && earlier.units == block.units) {
                block = earlier;
                chosen = k;
                break;
            }
        }
    }
    // The file starts with numbers in its very first record, without any text there and without a
    // header: the layout of a curve file. In this case read_on stops at an empty line instead of
    // reading past it.
    const bool window = runs[chosen].first == 0 && rk.texts[0] == 0 && !block.has_header;
    block.window_rule = window;
    read_on(block, records, layout, rk, runs, window);
    return block;
}

namespace {

// Part: the convective or the radiative part of one fire, never its HRR beside the whole.
enum class Family { Specimen, Plain, Total, Burner, Part };

// Sorts a column by the words in its name and description. The first match decides in the order
// part, total, specimen, burner, so "Total HRR incl. burner" is Total. best_candidate ranks by the
// order of the enumerators, so moving one of them changes which column is preferred.
Family family_of(const QString &text, bool thr)
{
    static const QRegularExpression thr_words = pattern(R"(total heat released?|总热释放量?|总放热量?)");
    // Exports also name the specimen's columns by the word's first four letters, standing alone.
    static const QRegularExpression specimen = pattern(
        R"(specimen|sample|product|probe|prüfling|produit|[ée]prouvette|[ée]chantillon|试样|样品|产品|(^|[^a-z])spec([^a-z]|$))");
    static const QRegularExpression burner = pattern(R"(burner|brenner|br[ûu]leur|燃烧器|propane)");
    static const QRegularExpression total = pattern(R"((^|[^a-z])(total|gesamt|tot)([^a-z]|$)|总)");
    static const QRegularExpression part =
        pattern(R"((^|[^a-z])(conv|rad|radi)([^a-z]|$)|convect|radiat|radiant|konvekt|strahlung|对流|辐射)");
    QString t = text;
    // In "total heat release" the word total belongs to the quantity and not to the family.
    // Without this removal each THR column with the full name would be Total, "Total heat
    // released, specimen" included.
    if (thr)
        t.remove(thr_words);
    if (part.match(t).hasMatch())
        return Family::Part;
    if (total.match(t).hasMatch())
        return Family::Total;
    if (specimen.match(t).hasMatch())
        return Family::Specimen;
    if (burner.match(t).hasMatch())
        return Family::Burner;
    return Family::Plain;
}

// Compares the whole name without its brackets and case: "HRR (kW)" is exact, "HRR corrected" is
// not.
bool exact_name(const QString &name, bool thr)
{
    static const QStringList hrr{"hrr",
                                 "rhr",
                                 "hrrpua",
                                 "heat release rate",
                                 "rate of heat release",
                                 "热释放速率",
                                 "热释放率",
                                 "wärmefreisetzungsrate",
                                 "débit calorifique"};
    static const QStringList thr_names{"thr",      "total heat release", "total heat released",
                                       "总热释放", "总热释放量",         "总放热量"};
    return (thr ? thr_names : hrr).contains(bare_name(name));
}

// Numbers and words that mark an average, a peak or a sum up to a given time: "HRR 30 s avg" and
// "THR600" are derived, "HRR (kW)" is not.
bool derived_name(const QString &name)
{
    static const QRegularExpression re =
        pattern(R"((hrr|thr)\s*\d+|\d+\s*s([^a-z]|$)|avg|average|mean|smooth|moving|rolling|peak|max)");
    return re.match(bare_name(name)).hasMatch();
}

// 0: corrected, measured, by oxygen; 2: raw, ideal, by load cell; 1 otherwise.
int quality_of(const QString &text)
{
    static const QRegularExpression worse = pattern(
        R"(uncorr|(^|[^a-z])raw([^a-z]|$)|ideal|theoret|nominal|calculated|estimat|load ?cell|mass[ -]?loss|(^|[^a-z])mlr([^a-z]|$)|(^|[^a-z])roh([^a-z]|$))");
    static const QRegularExpression better =
        pattern(R"(corr|actual|measured|oxygen|(^|[^a-z])(o2|oc)([^a-z]|$)|耗氧|修正|gemessen|mesur)");
    // Must be tested first, because "uncorrected" also contains "corr" and would otherwise count
    // as corrected.
    if (worse.match(text).hasMatch())
        return 2;
    return better.match(text).hasMatch() ? 0 : 1;
}

struct Column {
    QString name, unit, text; // text: name and description, what the names are matched in
};

// For messages. The index runs from 0 in the code and from 1 in the text, as a column number on
// the command line does: index 2 gives column 3 "HRR" [kW].
QString describe_column(int index, const Column &c)
{
    QString text = QCoreApplication::translate("LabFile", "column %1").arg(index + 1);
    if (!c.name.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(c.name);
    if (!c.unit.isEmpty())
        text += QStringLiteral(" [%1]").arg(c.unit);
    return text;
}

QString list_columns(const QVector<Column> &columns)
{
    QStringList list;
    for (int i = 0; i < columns.size(); ++i)
        list << describe_column(i, columns[i]);
    return list.join(QStringLiteral(", "));
}

// resolve_column returns either an index with an empty error or -1 with a message.
struct Resolved {
    int index = -1;
    QString error;
};

// A --*-col value: an exact header name, else a 1-based number, else part of a name or description.
Resolved resolve_column(const QString &asked, const QString &what, const QVector<Column> &columns,
                        bool has_header)
{
    const QString wanted = asked.trimmed();
    // Names go before numbers, so that a column headed "50" can be asked for by that name; "2"
    // means the second column only where none is called 2.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0 ||
            (!columns[i].name.isEmpty() && bare_name(columns[i].name) == wanted.toLower()))
            return {i, QString()};
    }
    bool number = false;
    const int n = wanted.toInt(&number);
    if (number) {
        if (n < 1 || n > columns.size())
            return {-1, QCoreApplication::translate("LabFile",
                                                    "%1 column %2 does not exist: the rows have %3 fields")
                            .arg(what)
                            .arg(n)
                            .arg(columns.size())};
        return {n - 1, QString()};
    }
    // Parts of names are searched in all columns before descriptions are, so a match in a name
    // wins even if a description further left matches too. Within each search the first column is
    // taken.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.contains(wanted, Qt::CaseInsensitive))
            return {i, QString()};
    }
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].text.contains(wanted, Qt::CaseInsensitive))
            return {i, QString()};
    }
    if (!has_header)
        return {-1, QCoreApplication::translate(
                        "LabFile", "%1 column '%2' does not exist: the file has no header row; give a number")
                        .arg(what, asked)};
    QStringList names;
    for (const Column &c : columns)
        names << c.name;
    return {-1, QCoreApplication::translate("LabFile", "%1 column '%2' does not exist; the columns are: %3")
                    .arg(what, asked, names.join(QStringLiteral(", ")))};
}

// The best of several candidate columns, by family (the specimen's first), an exact name, a plain
// curve before an average, a corrected or measured one before a raw or ideal one, and order; where
// there are several, a warning names the others and the rule that chose.
int best_candidate(const QVector<int> &candidates, const QVector<Column> &columns, bool thr,
                   std::optional<Family> pair_with, const QString &what, const QString &option,
                   QStringList &warnings)
{
    if (candidates.isEmpty())
        return -1;
    using Key = std::tuple<int, int, int, int, int, int>;
    // The smaller key wins, compared from left to right in the order listed above the function.
    // The column index stands last and differs between candidates, so no two keys are equal and
    // the order after sorting is definite.
    auto key = [&](int c) {
        const Family family = family_of(columns[c].text, thr);
        // Without pair_with this is 1 for each candidate and has no influence. THR columns of the
        // HRR column's own family get 0 and come first.
        const int paired = pair_with && family == *pair_with ? 0 : 1;
        return Key{paired,
                   static_cast<int>(family),
                   exact_name(columns[c].name, thr) ? 0 : 1,
                   derived_name(columns[c].name) ? 1 : 0,
                   quality_of(columns[c].text),
                   c};
    };
    QVector<int> sorted = candidates;
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return key(a) < key(b); });
    if (sorted.size() > 1) {
        // The first place where the two best keys differ is the rule that decided between them,
        // and the warning names it. The tests below must follow the order of the key for that to
        // be true.
        const Key a = key(sorted[0]), b = key(sorted[1]);
        QString rule;
        if (std::get<0>(a) != std::get<0>(b))
            rule = QCoreApplication::translate("LabFile", "the same family as the HRR column");
        else if (std::get<1>(b) == static_cast<int>(Family::Part) && std::get<1>(a) != std::get<1>(b))
            rule = QCoreApplication::translate("LabFile",
                                               "the whole fire before its convective or radiative part");
        else if (std::get<1>(a) != std::get<1>(b))
            rule =
                QCoreApplication::translate("LabFile", "a specimen's column before a total's or a burner's");
        else if (std::get<2>(a) != std::get<2>(b))
            rule = QCoreApplication::translate("LabFile", "an exact name before one that only contains it");
        else if (std::get<3>(a) != std::get<3>(b))
            rule =
                QCoreApplication::translate("LabFile", "the curve itself before an average or a limited sum");
        else if (std::get<4>(a) != std::get<4>(b))
            rule = QCoreApplication::translate("LabFile",
                                               "corrected or measured before raw, ideal or by load cell");
        else
            rule = QCoreApplication::translate("LabFile", "the first of equals");
        QStringList others;
        for (int k = 1; k < sorted.size(); ++k)
            others << describe_column(sorted[k], columns[sorted[k]]);
        warnings << QCoreApplication::translate(
                        "LabFile", "several columns could be %1: %2 is taken (%3); not taken: %4; %5 "
                                   "chooses another")
                        .arg(what, describe_column(sorted[0], columns[sorted[0]]), rule,
                             others.join(QStringLiteral(", ")), option);
    }
    return sorted[0];
}

// Why a column named HRR is not taken: its unit is one that no factor makes kW.
QString hrr_unit_refused(int c, const QVector<Column> &columns)
{
    return QCoreApplication::translate("LabFile",
                                       "%1 cannot be read as HRR: %2 is %3, which cannot become kW or kW/m²; "
                                       "--hrr-col names another column")
        .arg(describe_column(c, columns[c]), columns[c].unit, lab_unit_refusal(columns[c].unit));
}

} // namespace

// Picks the columns of time, HRR and THR. Columns asked for are resolved first and take
// precedence; without a header the position decides, with one the names and units do. Where HRR
// cannot be settled error is set and the choice returned at once, while doubtful choices add
// warnings. A column beyond the end of holds_number counts as holding numbers, so an empty vector
// excludes none.
LabColumnChoice choose_lab_columns(const QStringList &names, const QStringList &units,
                                   const QStringList &descriptions, int width, const LabReadOptions &options,
                                   const QVector<bool> &holds_number)
{
    LabColumnChoice choice;
    const bool has_header =
        std::any_of(names.begin(), names.end(), [](const QString &name) { return !name.isEmpty(); });
    // The rows may be wider than the header and the header wider than the rows; the larger of the
    // two covers both.
    const int n = std::max(width, has_header ? static_cast<int>(names.size()) : 0);
    QVector<Column> columns(n);
    for (int i = 0; i < n; ++i) {
        Column &c = columns[i];
        c.name = i < names.size() && has_header ? names[i] : QString();
        const QString description = i < descriptions.size() ? descriptions[i] : QString();
        c.unit = i < units.size() ? units[i] : QString();
        // The unit comes from the units row, else from the brackets of the name, else from those
        // of the description. make_column keeps the same order; if the two differed, a column
        // could be chosen by one unit and scaled by another.
        if (c.unit.isEmpty())
            c.unit = unit_in_name(c.name);
        if (c.unit.isEmpty())
            c.unit = unit_in_name(description);
        c.text = (c.name + QLatin1Char(' ') + description).trimmed();
    }
    // True when nothing was asked for or the column was found. Each call that looks up a column
    // writes choice.error, with an empty text on success.
    auto resolve = [&](const QString &asked, const char *what, int *target) {
        if (asked.isEmpty())
            return true;
        const Resolved r =
            resolve_column(asked, QCoreApplication::translate("LabFile", what), columns, has_header);
        choice.error = r.error;
        *target = r.index;
        return r.error.isEmpty();
    };
    int asked_time = -1, asked_hrr = -1, asked_thr = -1;
    // The chain stops at the first column that is not found. If it went on, a later success would
    // overwrite the message with an empty one.
    if (!resolve(options.time_col, "time", &asked_time) || !resolve(options.hrr_col, "HRR", &asked_hrr) ||
        !resolve(options.thr_col, "THR", &asked_thr))
        return choice;

    if (!has_header) {
        // The window's layout, or the first two fields after a time column.
        choice.time = asked_time;
        // HRR is field 1, or field 2 where field 1 was given as the time.
        choice.hrr = asked_hrr >= 0 ? asked_hrr : (choice.time == 0 ? 1 : 0);
        if (asked_thr >= 0) {
            choice.thr = asked_thr;
        } else if (options.thr_col.isEmpty() && asked_hrr < 0) {
            // THR follows HRR and steps over a time column in between: with the time in field 2,
            // HRR is field 1 and THR field 3. After an explicit HRR column no THR is guessed,
            // since its place is unknown.
            choice.thr = choice.hrr + 1 == choice.time ? choice.hrr + 2 : choice.hrr + 1;
        }
        // A position beyond the width of the rows is no column. A missing THR is acceptable, as it
        // is then computed, but a missing HRR is an error.
        if (choice.hrr >= n)
            choice.hrr = -1;
        if (choice.thr >= n)
            choice.thr = -1;
        if (choice.hrr < 0)
            choice.error =
                QCoreApplication::translate("LabFile", "no field is left for HRR: the rows have %1 field(s)")
                    .arg(n);
        return choice;
    }

    const auto kind = [&](int c) { return lab_unit_kind(columns[c].unit); };
    // A column that was asked for is taken in spite of its unit, with a warning; one found by its
    // name would be refused.
    if (asked_hrr >= 0 && kind(asked_hrr) == LabUnitKind::Other)
        choice.warnings << QCoreApplication::translate(
                               "LabFile", "%1 is read as HRR as asked, but %2 is %3, which cannot "
                                          "become kW or kW/m²: its values are drawn as they are")
                               .arg(describe_column(asked_hrr, columns[asked_hrr]), columns[asked_hrr].unit,
                                    lab_unit_refusal(columns[asked_hrr].unit));
    const auto empty = [&](int c) { return c < holds_number.size() && !holds_number[c]; };
    QVector<int> times, hrrs, thrs, unfit, empties;
    for (int c = 0; c < n; ++c) {
        const LabUnitKind k = kind(c);
        // An HRR column that was asked for stays in even if it is empty, and read_lab_text then
        // reports that it holds no number.
        if (empty(c) && c != asked_hrr) {
            choice.warnings << QCoreApplication::translate("LabFile",
                                                           "%1 holds no number in any row and is left out")
                                   .arg(describe_column(c, columns[c]));
            empties << c;
            continue;
        }
        // Kept for the error message, in case no other column can be the HRR.
        if (looks_like_hrr(columns[c].text) && k == LabUnitKind::Other)
            unfit << c;
        // The unit must not contradict the name, so "HRR" in g/s is no candidate. A time is looked
        // for in the description only where the name is empty, because descriptions mention times
        // for other reasons; HRR and THR are looked for in both.
        if ((looks_like_time(columns[c].name) ||
             (columns[c].name.isEmpty() && looks_like_time(columns[c].text))) &&
            (k == LabUnitKind::None || k == LabUnitKind::Time))
            times << c;
        else if (looks_like_hrr(columns[c].text) &&
                 (k == LabUnitKind::None || k == LabUnitKind::Power || k == LabUnitKind::PowerPerArea))
            hrrs << c;
        else if (looks_like_thr(columns[c].text) &&
                 (k == LabUnitKind::None || k == LabUnitKind::Energy || k == LabUnitKind::EnergyPerArea))
            thrs << c;
    }
    // Several tests side by side: each time column starts the columns of one test.
    auto test_of = [&times](int c) {
        // Finds the last time column at or before c, or -1: with times in columns 0 and 3, column
        // 2 belongs to 0 and column 4 to 3. It relies on times being in ascending order, as the
        // loop above fills it.
        int test = -1;
        for (int t : times) {
            if (t <= c)
                test = t;
        }
        return test;
    };
    QVector<int> tests;
    // A time column counts as a test only where an HRR column belongs to it. A clock in column 0
    // beside elapsed seconds in column 1, with HRR in column 2, is therefore one test and not two.
    for (int t : times) {
        if (std::any_of(hrrs.begin(), hrrs.end(), [&](int h) { return test_of(h) == t; }))
            tests << t;
    }
    const bool side_by_side = tests.size() > 1;
    if (asked_time >= 0) {
        choice.time = asked_time;
    } else if (side_by_side) {
        // An HRR column that was asked for brings the time of its own test; otherwise the first
        // test is read.
        choice.time = asked_hrr >= 0 && test_of(asked_hrr) >= 0 ? test_of(asked_hrr) : tests.first();
    } else if (!times.isEmpty()) {
        // Elapsed seconds before a clock or a date.
        choice.time = times.first();
        for (int t : times) {
            if (kind(t) == LabUnitKind::Time ||
                columns[t].text.contains(QLatin1String("elapsed"), Qt::CaseInsensitive)) {
                choice.time = t;
                break;
            }
        }
        if (times.size() > 1) {
            QStringList others;
            for (int t : times) {
                if (t != choice.time)
                    others << describe_column(t, columns[t]);
            }
            choice.warnings << QCoreApplication::translate(
                                   "LabFile",
                                   "several columns could be the time: %1 is taken; not taken: %2; "
                                   "--time-col chooses another")
                                   .arg(describe_column(choice.time, columns[choice.time]),
                                        others.join(QStringLiteral(", ")));
        }
    }
    if (side_by_side) {
        QStringList others;
        for (int t : tests) {
            if (t != choice.time)
                others << describe_column(t, columns[t]);
        }
        choice.warnings << QCoreApplication::translate(
                               "LabFile",
                               "the file holds %1 tests side by side; the one timed by %2 is read, "
                               "not those timed by %3; --time-col and --hrr-col choose another")
                               .arg(tests.size())
                               .arg(describe_column(choice.time, columns[choice.time]),
                                    others.join(QStringLiteral(", ")));
        const int test = test_of(choice.time);
        // Drops candidates of the other tests, so that the HRR and THR found by name come from the
        // test whose time is read.
        auto outside = [&](int c) { return test_of(c) != test; };
        hrrs.erase(std::remove_if(hrrs.begin(), hrrs.end(), outside), hrrs.end());
        thrs.erase(std::remove_if(thrs.begin(), thrs.end(), outside), thrs.end());
    }
    // A column taken as the time cannot be a curve as well, even if its name says HRR. With no
    // time column the value is -1 and nothing is removed.
    hrrs.removeAll(choice.time);
    thrs.removeAll(choice.time);

    if (asked_hrr >= 0) {
        choice.hrr = asked_hrr;
    } else if (!hrrs.isEmpty()) {
        choice.hrr = best_candidate(hrrs, columns, false, std::nullopt, QStringLiteral("HRR"),
                                    QStringLiteral("--hrr-col"), choice.warnings);
    } else if (!unfit.isEmpty()) {
        // A column is named HRR but its unit rules it out. This is reported as an error before any
        // column in kW could be taken in its place.
        choice.error = hrr_unit_refused(unfit.first(), columns);
        return choice;
    } else if (!empties.isEmpty()) {
        choice.error = QCoreApplication::translate(
                           "LabFile", "%1 holds no number in any row, and no other column's name says HRR")
                           .arg(describe_column(empties.first(), columns[empties.first()]));
        return choice;
    } else {
        // No name says HRR: only the one column in kW may be meant.
        QVector<int> power;
        // Without a name just the unit can point to HRR, and only a single column in a unit of
        // power leaves no choice; with none or several the user has to name one.
        for (int c = 0; c < n; ++c) {
            if (c != choice.time && !empty(c) &&
                (kind(c) == LabUnitKind::Power || kind(c) == LabUnitKind::PowerPerArea))
                power << c;
        }
        if (power.size() == 1) {
            choice.hrr = power.first();
            choice.warnings << QCoreApplication::translate(
                                   "LabFile", "no column's name says HRR; %1 is read as HRR, the only column "
                                              "in a unit of power; --hrr-col names another")
                                   .arg(describe_column(choice.hrr, columns[choice.hrr]));
        } else {
            choice.error =
                QCoreApplication::translate(
                    "LabFile", "no column's name says HRR; the columns are: %1; name the HRR column "
                               "with --hrr-col (its header name or its number from 1)")
                    .arg(list_columns(columns));
            return choice;
        }
    }
    if (asked_thr >= 0) {
        choice.thr = asked_thr;
    } else if (options.thr_col.isEmpty()) {
        thrs.removeAll(choice.hrr);
        const Family hrr_family = family_of(columns[choice.hrr].text, false);
        QVector<int> paired;
        // The THR should belong to the same part of the test as the HRR. For a specimen's HRR, a
        // THR of the specimen or one without such a word is accepted, and a total's is left out; a
        // plain HRR column accepts them all.
        for (int t : thrs) {
            const Family f = family_of(columns[t].text, true);
            if (hrr_family == Family::Plain || f == hrr_family || f == Family::Plain)
                paired << t;
        }
        if (paired.isEmpty() && !thrs.isEmpty()) {
            QStringList others;
            for (int t : thrs)
                others << describe_column(t, columns[t]);
            choice.warnings << QCoreApplication::translate(
                                   "LabFile", "THR is computed from the HRR column: %1 belong(s) to another "
                                              "part of the test; --thr-col takes one all the same")
                                   .arg(others.join(QStringLiteral(", ")));
        }
        // Gives -1 when paired is empty, and read_lab_text then computes THR from HRR.
        choice.thr = best_candidate(paired, columns, true, hrr_family, QStringLiteral("THR"),
                                    QStringLiteral("--thr-col"), choice.warnings);
    }
    return choice;
}

namespace {

// The line (from 1) on which a record starts, for messages.
int line_of(QStringView text, QStringView record)
{
    // record must be a view into text, because the distance of their data pointers gives the
    // offset. Counting line feeds covers those inside quotes as well, so the number agrees with an
    // editor. The cost grows with the offset, which is why it is called for messages and not for
    // each row.
    const qsizetype offset = record.data() - text.data();
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, QChar(u'\n')));
}

// Bridges the gaps (NaN) of values linearly in time between the rows around them, holding the
// first and the last value at the ends.
LabGaps bridge_gaps(const QVector<double> &time, QVector<double> &values)
{
    // Fills each stretch of NaN, from i up to next, in one go from the values on both sides. With
    // 10 at 0 s and 30 at 20 s, a gap at 5 s becomes 10 + 20 * 5 / 20 = 15. The count is of cells,
    // and first_time is the time of the first one.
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
        // Before the first value the next one is held, after the last the previous one; a series
        // without any value becomes 0. Where the rows on both sides have the same time the
        // previous value is held, as the slope would divide by zero.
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
            // The first cell of the stretch was counted above, so just the others are added here.
            if (k > i)
                ++gaps.count;
        }
        i = next - 1;
    }
    return gaps;
}

// An index of -1 gives a column without name and unit, which stands for no column. The unit is
// searched in the same order as in choose_lab_columns.
LabColumn make_column(int index, const LabBlock &block)
{
    LabColumn c;
    c.index = index;
    if (index < 0)
        return c;
    if (block.has_header && index < block.names.size())
        c.name = block.names[index];
    if (index < block.descriptions.size())
        c.description = block.descriptions[index];
    if (index < block.units.size() && !block.units[index].isEmpty())
        c.file_unit = block.units[index];
    else if (!unit_in_name(c.name).isEmpty())
        c.file_unit = unit_in_name(c.name);
    else
        c.file_unit = unit_in_name(c.description);
    // Starts as the unit written in the file; read_lab_text replaces it only where the values are
    // scaled.
    c.unit = c.file_unit;
    return c;
}

// Cells beyond this are no measurement: a logger's overrange mark (+9.9E+37), a value that would
// overflow on the way to the curve file.
bool within_measure(double value)
{
    return std::abs(value) < 1e30;
}

// The overrange marks found in one column. rows is in ascending order because the rows are read in
// order, and bridge_gaps_besides relies on that.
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
    // Counts before bridging, as no NaN is left afterwards. k moves through over.rows along with
    // i, so one pass is enough. The result of bridge_gaps is not used, since its count includes
    // the overrange cells.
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

// Whether each column whose header names HRR holds a number in some row; the others count as
// holding one. (An empty THR column has a warning of its own, and THR is computed.)
QVector<bool> named_columns_holding_numbers(const QVector<QStringView> &records, const LabLayout &layout,
                                            const LabBlock &block, int width)
{
    // An empty result tells choose_lab_columns that no column is to be excluded.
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
    // Ends as soon as each HRR column has shown a number, so the whole block is read only if one
    // of them stays empty.
    for (int r = block.first; r < block.end && missing > 0; ++r) {
        split_lab_fields(records[r], layout.delimiter, row);
        for (int c = 0; c < std::min(width, static_cast<int>(row.size())); ++c) {
            // Settled columns are passed as Empty, which saves looking at their cells again.
            const Cell kind = holds[c] ? Cell::Empty : cell_kind(row[c]);
            if (kind == Cell::Number || kind == Cell::Clock) {
                holds[c] = true;
                --missing;
            }
        }
    }
    return holds;
}

// Where the numbers of the file go on past a blank line or a repeated header, or stop although
// more follow.
QStringList block_warnings(const QString &text, const QVector<QStringView> &records, const LabBlock &block)
{
    QStringList warnings;
    // read_on notes a resumption only after at least one skipped row, so skipped is not empty
    // here.
    if (!block.resumes.isEmpty())
        warnings << QCoreApplication::translate(
                        "LabFile",
                        "the data go on after a blank line or a repeated header (%1 time(s), the "
                        "first in line %2): the rows that follow, with the same columns, are read on")
                        .arg(block.resumes.size())
                        .arg(line_of(text, records[block.skipped.first()]));
    if (block.stop < 0)
        return warnings;
    // stop is the row right behind the block. It lies within records, because read_on sets it only
    // where rows of numbers follow.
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

// A largest value out of all proportion for a fire test: the unit is probably wrong.
QStringList implausible_totals(const LabData &data)
{
    QStringList warnings;
    // Compares the values after conversion. A fire of 500 kW written in W without a unit reads as
    // 500,000 and exceeds the limit of 1e5; an empty series counts as 0 and gives no warning.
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

// Runs the stages from the decoded text to the finished series. records, row and the fields are
// views into text, and no view goes into the result. result.data is filled at the very end, so an
// error comes back without data.
LabReadResult read_lab_text(const QString &text, const QString &encoding, const LabReadOptions &options)
{
    LabReadResult result;
    LabData data;
    data.encoding = encoding;
    const QVector<QStringView> records = split_lab_records(text);
    const LabLayout layout = guess_lab_layout(records, options);
    data.delimiter = layout.delimiter;
    data.decimal = layout.decimal;
    data.layout_given = !options.delimiter.isNull() || !options.decimal.isNull();
    if (!layout.thousands.isNull())
        data.thousands += layout.thousands;
    if (layout.space_groups)
        data.thousands += QLatin1Char(' ');
    LabBlock block = find_lab_block(records, layout);
    if (block.first < 0) {
        result.error =
            QCoreApplication::translate("LabFile", "no row of numbers found (%1)").arg(data.encoding);
        return result;
    }
    // The records before the data, with the names and units among them.
    data.lines_skipped = block.first;
    data.has_header = block.has_header;
    data.units = block.units;

    QVector<QStringView> row;
    int width = block.has_header ? static_cast<int>(block.names.size()) : 0;
    // The first 200 rows are enough to find the width, starting from that of the header; a field
    // further right in a later row cannot be chosen.
    for (int r = block.first; r < std::min(block.end, block.first + 200); ++r) {
        split_lab_fields(records[r], layout.delimiter, row);
        width = std::max(width, static_cast<int>(row.size()));
    }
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
    // The layout that read_curve_columns takes as it stands: HRR in the first field, THR in the
    // second or missing, no time, commas between the fields and decimal points.
    data.window_layout = choice.time < 0 && choice.hrr == 0 && (choice.thr == 1 || choice.thr < 0) &&
                         layout.delimiter == u',' && layout.decimal == u'.';

    // Units: time to seconds, HRR to kW (kW/m²), THR to MJ (MJ/m²).
    const LabUnitKind time_kind = lab_unit_kind(data.time_col.file_unit);
    // A unit that is not one of time leaves the time as it is, with the factor 1.
    const double time_scale = time_kind == LabUnitKind::Time ? lab_unit_scale(data.time_col.file_unit) : 1;
    if (time_kind == LabUnitKind::Time && time_scale != 1)
        data.time_col.unit = QStringLiteral("s");
    const LabUnitKind hrr_kind = lab_unit_kind(data.hrr_col.file_unit);
    static const QRegularExpression per_area = pattern(R"(pua|per (unit )?area|/m2|/m²)");
    // The name may say it where the unit does not: "HRRPUA" without a unit counts as per area.
    data.per_area = hrr_kind == LabUnitKind::PowerPerArea || per_area.match(data.hrr_col.name).hasMatch();
    if (hrr_kind == LabUnitKind::Power || hrr_kind == LabUnitKind::PowerPerArea) {
        data.hrr_col.scale = lab_unit_scale(data.hrr_col.file_unit);
        // The label changes only where the values do, so a file in kW keeps its own spelling of
        // the unit.
        if (data.hrr_col.scale != 1)
            data.hrr_col.unit = data.per_area ? QStringLiteral("kW/m²") : QStringLiteral("kW");
    }
    const LabUnitKind thr_kind = lab_unit_kind(data.thr_col.file_unit);
    if (thr_kind == LabUnitKind::Energy || thr_kind == LabUnitKind::EnergyPerArea) {
        data.thr_col.scale = lab_unit_scale(data.thr_col.file_unit);
        if (data.thr_col.scale != 1)
            data.thr_col.unit =
                thr_kind == LabUnitKind::EnergyPerArea ? QStringLiteral("MJ/m²") : QStringLiteral("MJ");
    }

    // The values. With a time column a row is data where its time reads; a chosen cell that is no
    // number is a gap. Without one every row keeps its place.
    const int most = block.end - block.first;
    data.time.reserve(most);
    data.hrr.reserve(most);
    data.thr.reserve(most);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Overrange hrr_over, thr_over;
    int r = block.first;
    double t = 0;
    // Works on row, r and t of the loop below, so these must be set before it is called. A missing
    // or unreadable cell gives NaN, which is bridged later. An overrange mark gives NaN as well,
    // but the first one is kept with its line, time and unscaled value for a warning.
    auto value = [&](int index, double scale, Overrange &over) {
        if (index < 0 || index >= row.size())
            return nan;
        const auto number = lab_number(row[index], layout);
        if (number && !within_measure(*number)) {
            if (over.count++ == 0) {
                over.line = line_of(text, records[r]);
                over.time = t;
                over.value = *number;
            }
            over.rows.append(data.thr.size()); // the row being read: its THR comes last
            return nan;
        }
        return number ? *number * scale : nan;
    };
    // origin is the clock of the first row where times count from there, day the seconds added for
    // midnights passed, and previous_clock the last clock with those included.
    double origin = 0, day = 0, previous_clock = 0;
    // Rows without a readable time wait as pending and are counted once a row with a time follows.
    // Lines of text behind the data are thus not reported as missing times.
    int pending_without_time = 0, first_pending = 0, index = -1, skip = 0;
    bool resumed = false;
    for (; r < block.end; ++r) {
        // skipped is in ascending order, so one index that moves along with r finds its rows.
        // resumed stays set until the next row that is read.
        if (skip < block.skipped.size() && block.skipped[skip] == r) {
            ++skip;
            resumed = true;
            continue;
        }
        split_lab_fields(records[r], layout.delimiter, row);
        // Without a time column the time is the row's number from 0 times row_step, and skipped
        // rows do not count. With a time column this value is replaced below.
        t = static_cast<double>(++index) * options.row_step;
        if (choice.time >= 0) {
            const QStringView field = choice.time < row.size() ? row[choice.time] : QStringView();
            // A plain number is tried first and a clock only where that fails; an overrange mark
            // is no time. A row with neither is left out and waits as pending.
            auto number = lab_number(field, layout);
            if (number && !within_measure(*number))
                number.reset();
            bool has_date = false;
            const auto clock = number ? std::nullopt : lab_clock_seconds(field, layout.decimal, &has_date);
            if (!number && !clock) {
                if (pending_without_time++ == 0)
                    first_pending = r;
                continue;
            }
            if (data.time.isEmpty()) {
                // The first row with a time settles how the clocks of the file are read.
                // "00:05:00" is 300 s, below an hour, and stands as written; "14:30:00" is 52200 s
                // and becomes the origin, so this row has the time 0.
                data.clock_time = clock.has_value();
                // A clock counts from the test's start as written; a date or a time of day from the
                // first row.
                data.time_from_first = clock && (has_date || *clock >= 3600);
                origin = data.time_from_first ? *clock : 0;
            }
            // A fall by more than 43200 s, half a day, means midnight: after 23:59:59 (86399)
            // comes 00:00:01 (1), day grows by 86400, and the row lies 2 s later. A smaller fall
            // is not taken for a new day and is caught below as time going backwards.
            if (clock) {
                // A time of day that passes midnight.
                if (data.time_from_first && !has_date && *clock + day < previous_clock - 43200)
                    day += 86400;
                previous_clock = *clock + day;
                t = *clock + day - origin;
            } else {
                t = *number * time_scale;
            }
            // A fall in time right behind skipped rows means that another test begins. The rows
            // read so far are kept and the rest is left out, whereas a fall elsewhere is an error.
            if (!data.time.isEmpty() && t < data.time.last() && resumed) {
                data.warnings << QCoreApplication::translate(
                                     "LabFile", "the rows from line %1 on start again at %2 s, after %3 s "
                                                "(another test joined on?); they are not read")
                                     .arg(line_of(text, records[r]))
                                     .arg(number_text(t), number_text(data.time.last()));
                // The data did not go on where they started again.
                auto from = std::upper_bound(block.resumes.begin(), block.resumes.end(), r);
                // The last resumption at or before r is where the other test began. It is removed
                // with those after it, or block_warnings would say that these rows were read.
                block.resumes.erase(from == block.resumes.begin() ? from : from - 1, block.resumes.end());
                // The warning above already covers the rest, so the one for rows left behind the
                // block is switched off.
                block.stop = -1;
                break;
            }
            // Equal times are accepted, a fall is not: the interpolation and the integration below
            // need times in order.
            if (!data.time.isEmpty() && t < data.time.last()) {
                result.error = QCoreApplication::translate(
                                   "LabFile", "the time column goes backwards in line %1: %2 after %3")
                                   .arg(line_of(text, records[r]))
                                   .arg(number_text(t), number_text(data.time.last()));
                return result;
            }
            // Only rows between two rows with a time count as missing theirs; those before the
            // first one are dropped without a count.
            if (pending_without_time > 0 && !data.time.isEmpty()) {
                if (data.rows_without_time == 0)
                    data.first_row_without_time = line_of(text, records[first_pending]);
                data.rows_without_time += pending_without_time;
            }
            pending_without_time = 0;
        }
        // Cleared only after a row with a time, since rows without one leave the loop earlier. A
        // restart is thus recognised even if such rows come between it and the blank line.
        resumed = false;
        data.time.append(t);
        // The three series grow by one value per row and keep the same length. HRR must be read
        // before THR is appended, because value takes the size of thr as the number of the current
        // row.
        data.hrr.append(value(choice.hrr, data.hrr_col.scale, hrr_over));
        data.thr.append(choice.thr >= 0 ? value(choice.thr, data.thr_col.scale, thr_over) : 0.0);
    }
    data.warnings << block_warnings(text, records, block);
    for (const auto &[what, over] : {std::pair{"HRR", hrr_over}, {"THR", thr_over}}) {
        if (over.count > 0)
            data.warnings << QCoreApplication::translate(
                                 "LabFile", "%1 cell(s) of the %2 column hold a value beyond any measurement "
                                            "(%3 in line %4, at data time %5 s: a logger's overrange mark?); "
                                            "bridged from the rows around them")
                                 .arg(over.count)
                                 .arg(QLatin1String(what), number_text(over.value))
                                 .arg(over.line)
                                 .arg(number_text(over.time));
    }
    if (choice.time >= 0) {
        // Rows padded with gaps after a test's end are no data of it.
        int end = data.time.size();
        // Where no THR column was chosen thr holds zeros, and HRR alone decides.
        while (end > 0 && std::isnan(data.hrr[end - 1]) && (choice.thr < 0 || std::isnan(data.thr[end - 1])))
            --end;
        data.time.resize(end);
        data.hrr.resize(end);
        data.thr.resize(end);
    }
    const int n = data.time.size();
    // Must be tested before the gaps are bridged, as bridging would turn a series without any
    // number into zeros.
    if (n == 0 || std::all_of(data.hrr.begin(), data.hrr.end(), [](double v) { return std::isnan(v); })) {
        result.error =
            n == 0 ? QCoreApplication::translate("LabFile", "no row of numbers found (%1)").arg(data.encoding)
                   : QCoreApplication::translate("LabFile", "the HRR column (column %1) holds no number%2")
                         .arg(choice.hrr + 1)
                         .arg(hrr_over.count == 0 ? QString()
                                                  : QCoreApplication::translate(
                                                        "LabFile", " within any measurement (%1 in line %2)")
                                                        .arg(number_text(hrr_over.value))
                                                        .arg(hrr_over.line));
        return result;
    }
    data.hrr_gaps = bridge_gaps_besides(data.time, data.hrr, hrr_over);
    if (choice.thr >= 0 &&
        std::all_of(data.thr.begin(), data.thr.end(), [](double v) { return std::isnan(v); })) {
        data.warnings << QCoreApplication::translate(
                             "LabFile",
                             "the THR column (column %1) holds no number; THR is computed from HRR")
                             .arg(choice.thr + 1);
        // The column chosen by name is given up, and its NaN values are replaced by the integral
        // below.
        data.thr_col = LabColumn();
    } else if (choice.thr >= 0) {
        data.thr_gaps = bridge_gaps_besides(data.time, data.thr, thr_over);
    }

    if (data.thr_col.index < 0) {
        // Trapezoids over the time column: kW·s is kJ, a thousandth of a MJ.
        data.thr_computed = true;
        // Comes after the HRR gaps are bridged, because one NaN would spread into each later sum.
        // 100 kW held for 60 s adds 100 * 60 / 1000 = 6 MJ; the first row has the sum 0.
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                sum += (data.hrr[i] + data.hrr[i - 1]) / 2 * (data.time[i] - data.time[i - 1]) / 1000.0;
            data.thr[i] = sum;
        }
        data.thr_col.unit = data.per_area ? QStringLiteral("MJ/m²") : QStringLiteral("MJ");
    }
    // Runs once THR is complete, so that a computed total is checked like one read from the file.
    data.warnings << implausible_totals(data);
    // Without names nothing else tells a time column in field 1 from HRR; a series that grows by
    // equal steps is the sign, and it gives a warning rather than another choice.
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

// Works on the raw bytes, before decoding and splitting make larger copies of them. The result is
// empty when no line exceeds the limit. memchr finds nothing in a last line without a line feed,
// and the end of the data closes it.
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

// For data already in memory. The length of the lines is checked before the decoding, and a line
// that is too long ends the reading with its message.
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

// Takes the same steps as read_lab_bytes, but does not call it: there the bytes belong to the
// caller and would stay in memory while the text is read.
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
        // bytes lives in this inner block alone and is freed at its end, while text and encoding,
        // declared outside, go on to read_lab_text.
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
