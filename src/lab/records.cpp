// Records and fields: the text of an export's bytes, its records and their fields.

#include "lab/labinternal.h"

#include <QTextCodec>

namespace velastra {

namespace {

// Chinese text in GBK comes in pairs of bytes above 0x7F; Western text in Windows-1252 has single
// ones between ASCII letters ("Süd", "°C"), which GB18030 would also decode, into wrong characters.
bool mostly_byte_pairs(const QByteArray &bytes)
{
    int pairs = 0, singles = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            continue;
        // A pair uses up both bytes, so three high bytes in a row count as one pair and one
        // single.
        if (i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) >= 0x80) {
            ++pairs;
            ++i;
        } else {
            ++singles;
        }
    }
    // Ties count as pairs; decode_lab_text still requires a clean GB18030 decoding before it
    // settles on that.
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
        // The lead byte tells how many continuation bytes follow: 0xC3 needs 1, 0xE9 needs 2. A
        // byte that can't start a sequence gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra == 0) {
            ++i;
            continue;
        }
        bool ok = extra > 0;
        for (int k = 1; ok && k <= extra; ++k)
            ok = i + k < n && (static_cast<unsigned char>(bytes[i + k]) >> 6) == 0x2;
        if (ok) {
            ++*valid;
            i += extra + 1;
        } else {
            ++*invalid;
            // Moves on by one byte only, so that a good sequence right behind a damaged byte is
            // still found.
            ++i;
        }
    }
}

} // namespace

QString decode_lab_text(const QByteArray &bytes, QString *encoding)
{
    // Tries one encoding and tells whether every byte fitted, including a sequence cut off at the
    // end. The text is overwritten even when the result is false, so a later attempt must replace
    // it.
    auto decode = [&bytes](const char *name, int skip, QString *text) {
        QTextCodec *codec = QTextCodec::codecForName(name);
        if (!codec)
            return false;
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        *text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
        return state.invalidChars == 0 && state.remainingChars == 0;
    };
    QString text;
    int valid = 0, invalid = 0;
    // Byte-order marks are tested first, and the one for UTF-32 LE before the one for UTF-16 LE,
    // because it begins with the same two bytes. Without a mark, strict UTF-8 is tried, then UTF-8
    // with at most one stray byte per 20 good sequences, so 40 sequences excuse 2.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Named in the report, translated there.
        *encoding = QString::fromLatin1(QT_TRANSLATE_NOOP("LabFile", "UTF-8 with byte-order mark"));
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
        // The last resort, whose result isn't checked.
        decode("Windows-1252", 0, &text);
    }
    return text;
}

// Cuts the text at line ends outside quotes. The records are views into the text, so its buffer
// must outlive them; blank lines stay as empty records.
QVector<QStringView> split_lab_records(QStringView text)
{
    QVector<QStringView> records;
    const qsizetype n = text.size();
    qsizetype start = 0;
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
            // Looks for the closing quote; a doubled quote stands for one within the field and is
            // stepped over.
            qsizetype close = i + 1;
            for (;;) {
                close = text.indexOf(u'"', close);
                if (close < 0 || close + 1 >= n || text[close + 1] != u'"')
                    break;
                close += 2;
            }
            if (close < 0) {
                // The position stays where it is, so the lines after a stray quote are still split
                // instead of being swallowed up to the end of the text.
                quotes = false;
                field_start = false;
            } else {
                // Jumping to the closing quote is what keeps line breaks inside a quoted field
                // from ending the record.
                i = close;
                field_start = false;
            }
        } else if (c == u',' || c == u';' || c == u'\t') {
            // The delimiter isn't known at this stage, so each of these three marks may begin a
            // field.
            field_start = true;
        } else if (c != u' ') {
            field_start = false;
        }
    }
    // Adds a last line that has no line break; text ending in one gets no extra empty record.
    if (start < n)
        add(n);
    return records;
}

// Replaces the contents of fields with trimmed views into the record. With a semicolon as
// delimiter, 1;"a;b";; gives the two fields 1 and a;b.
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
                fields.append(record.mid(j + 1, close - j - 1).trimmed());
                // The search starts behind the closing quote, so delimiters within the quotes are
                // passed over; text between that quote and the next delimiter is dropped.
                end = record.indexOf(delimiter, close + 1);
                if (end < 0)
                    break;
                i = end + 1;
                continue;
            }
        }
        // Plain fields come here, and so do those whose opening quote never closes in this record;
        // they keep the quote as text.
        end = record.indexOf(delimiter, i);
        fields.append(record.mid(i, (end < 0 ? n : end) - i).trimmed());
        if (end < 0)
            break;
        i = end + 1;
    }
    // Empty fields at the end are dropped, so rows of one table can differ in length and an index
    // must be checked against the size.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
}

// The views still hold doubled quotes as written in the file; this makes a copy in which a""b
// reads a"b.
QString lab_field_text(QStringView field)
{
    QString text = field.toString();
    text.replace(QLatin1String("\"\""), QLatin1String("\""));
    return text;
}

} // namespace velastra
