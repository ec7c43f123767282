#include "data/labfile.h"

#include "data/curvefile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velastra {

namespace {

struct Layout {
    QChar delimiter;
    QChar decimal;
};

const Layout kLayouts[] = {{',', '.'}, {';', '.'}, {';', ','}, {'\t', '.'}, {'\t', ','}};

// A line split at the delimiter, trimmed, with the empty fields at its end dropped (spreadsheets
// pad rows with delimiters).
void split_fields(QStringView line, QChar delimiter, QVector<QStringView> &fields)
{
    fields.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = line.indexOf(delimiter, start);
        fields.append(line.mid(start, (end < 0 ? line.size() : end) - start).trimmed());
        if (end < 0)
            break;
        start = end + 1;
    }
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
}

QVector<QStringView> split_fields(QStringView line, QChar delimiter)
{
    QVector<QStringView> fields;
    split_fields(line, delimiter, fields);
    return fields;
}

bool is_value(QStringView field, QChar decimal)
{
    return lab_number(field, decimal) || lab_clock_seconds(field, decimal);
}

// Two or more fields, each of them a number or a clock time (empty ones in between allowed).
bool is_numeric_row(const QVector<QStringView> &fields, QChar decimal)
{
    int values = 0;
    for (QStringView field : fields) {
        if (field.isEmpty())
            continue;
        if (!is_value(field, decimal))
            return false;
        ++values;
    }
    return values >= 2;
}

// A row such as "[s],[g],[kW/m2]" or "s;kW;MJ" between the header and the numbers.
bool is_units_row(const QVector<QStringView> &fields)
{
    static const QRegularExpression unit(
        QStringLiteral(
            R"(^(\[.*\]|\(.*\)|s|min|h|g|kg|kw|mw|mj|kj|kw/m2|kw/m²|mj/m2|mj/m²|%|°c|m3/s|m²/s|m2/s|m²|m2|-)$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (fields.isEmpty())
        return false;
    for (QStringView field : fields) {
        if (!field.isEmpty() && !unit.match(field.toString()).hasMatch())
            return false;
    }
    return true;
}

QString strip_brackets(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.startsWith('[') || text.startsWith('(')))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// The unit in a header name's last brackets: "HRR (kW)" and "THR [MJ]".
QString unit_in_name(const QString &name)
{
    static const QRegularExpression brackets(QStringLiteral(R"([\(\[]([^\(\)\[\]]+)[\)\]]\s*$)"));
    const auto match = brackets.match(name);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

bool matches_any(const QString &name, std::initializer_list<const char *> patterns)
{
    for (const char *pattern : patterns) {
        const QRegularExpression re(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

bool looks_like_time(const QString &name)
{
    return matches_any(name, {R"(^\s*(time|t|zeit|temps|tiempo|tijd)\b)", "时间", "時間"});
}

bool looks_like_hrr(const QString &name)
{
    return matches_any(name, {R"(\bhrr)", "heat release rate", "热释放速率", "热释放率"});
}

bool looks_like_thr(const QString &name)
{
    return !looks_like_hrr(name) && matches_any(name, {R"(\bthr)", "total heat", "总热释放", "总放热"});
}

bool looks_like_specimen(const QString &name)
{
    return matches_any(name, {"specimen", "sample", "product", "试样", "样品", "产品"});
}

struct Choice {
    int index = -1;
    QString error;
};

// A --*-col value: a 1-based number or a case-insensitive part of a header name.
Choice choose_column(const QString &asked, const QString &what, const QStringList &names, int fields)
{
    bool number = false;
    const int n = asked.toInt(&number);
    if (number) {
        if (n < 1 || n > fields)
            return {-1, QStringLiteral("%1 column %2 does not exist: the rows have %3 fields")
                            .arg(what)
                            .arg(n)
                            .arg(fields)};
        return {n - 1, QString()};
    }
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].contains(asked, Qt::CaseInsensitive))
            return {i, QString()};
    }
    if (names.isEmpty())
        return {-1, QStringLiteral("%1 column '%2' does not exist: the file has no header row; give a number")
                        .arg(what, asked)};
    return {-1, QStringLiteral("%1 column '%2' does not exist; the columns are: %3")
                    .arg(what, asked, names.join(QStringLiteral(", ")))};
}

int find_column(const QStringList &names, bool (*looks)(const QString &), int avoid = -1)
{
    int first = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (i == avoid || !looks(names[i]))
            continue;
        if (first < 0)
            first = i;
        if (looks == looks_like_hrr && looks_like_specimen(names[i]))
            return i;
    }
    return first;
}

QString number_text(double value)
{
    return QString::number(value, 'g', 6);
}

// Chinese text in GBK comes in pairs of bytes above 0x7F; Western text in Windows-1252 has single
// ones between ASCII letters ("Süd", "°C"), which GB18030 would also decode, into wrong characters.
bool mostly_byte_pairs(const QByteArray &bytes)
{
    int pairs = 0, singles = 0;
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
    return pairs >= singles;
}

} // namespace

std::optional<double> lab_number(QStringView field, QChar decimal)
{
    // ASCII only, at most a few dozen characters: into a buffer for std::from_chars, which ignores
    // the C locale that the toolkit sets from the user's.
    char buffer[64] = {};
    const qsizetype size = field.size();
    if (size == 0 || size >= qsizetype(sizeof buffer))
        return std::nullopt;
    qsizetype start = 0;
    if (field[0] == QLatin1Char('+'))
        start = 1;
    int length = 0;
    for (qsizetype i = start; i < size; ++i) {
        const char16_t c = field[i].unicode();
        if (c == decimal.unicode())
            buffer[length++] = '.';
        else if ((c >= '0' && c <= '9') || c == '-' || c == 'e' || c == 'E' || (c == '.' && decimal == '.'))
            buffer[length++] = static_cast<char>(c);
        else
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    if (error != std::errc() || end != buffer + length || length == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> lab_clock_seconds(QStringView field, QChar decimal)
{
    if (!field.contains(QLatin1Char(':')))
        return std::nullopt;
    // A date in front: "2026-01-05 10:00:03", "05.01.2026 10:00:03", "2026/1/5T10:00:03".
    double days = 0;
    QStringView clock = field;
    const qsizetype gap = std::max(field.lastIndexOf(QLatin1Char(' ')), field.lastIndexOf(QLatin1Char('T')));
    if (gap > 0) {
        const QString date = field.left(gap).trimmed().toString();
        QDate parsed;
        for (const char *format : {"yyyy-MM-dd", "yyyy/M/d", "d.M.yyyy", "d/M/yyyy", "yyyy.M.d"}) {
            parsed = QDate::fromString(date, QString::fromLatin1(format));
            if (parsed.isValid())
                break;
        }
        if (!parsed.isValid())
            return std::nullopt;
        days = static_cast<double>(parsed.toJulianDay());
        clock = field.mid(gap + 1).trimmed();
    }
    const auto parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    double seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QStringView part = parts[i];
        if (part.isEmpty() || (!last && part.size() > 2 && i > 0))
            return std::nullopt;
        for (QChar c : part) {
            if (!c.isDigit() && !(last && c == decimal))
                return std::nullopt;
        }
        const auto value = lab_number(part, decimal);
        if (!value || (i > 0 && *value >= 60))
            return std::nullopt;
        seconds = seconds * 60 + *value;
    }
    return days * 86400 + seconds;
}

QString decode_lab_text(const QByteArray &bytes, QString *encoding)
{
    auto decode = [&bytes](const char *name, int skip, QString *text) {
        QTextCodec *codec = QTextCodec::codecForName(name);
        if (!codec)
            return false;
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        *text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
        return state.invalidChars == 0 && state.remainingChars == 0;
    };
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = QStringLiteral("UTF-8 with byte-order mark");
        decode("UTF-8", 3, &text);
    } else if (bytes.startsWith("\xFF\xFE")) {
        *encoding = QStringLiteral("UTF-16 LE");
        decode("UTF-16LE", 2, &text);
    } else if (bytes.startsWith("\xFE\xFF")) {
        *encoding = QStringLiteral("UTF-16 BE");
        decode("UTF-16BE", 2, &text);
    } else if (decode("UTF-8", 0, &text)) {
        *encoding = QStringLiteral("UTF-8");
    } else if (mostly_byte_pairs(bytes) && decode("GB18030", 0, &text)) {
        *encoding = QStringLiteral("GB18030");
    } else {
        *encoding = QStringLiteral("Windows-1252");
        decode("Windows-1252", 0, &text);
    }
    return text;
}

namespace {

LabReadResult read_lab_text(const QString &text, const QString &encoding, const LabReadOptions &options)
{
    LabReadResult result;
    LabData data;
    data.encoding = encoding;

    QVector<QStringView> lines;
    {
        const QStringView all(text);
        qsizetype start = 0;
        while (start <= all.size()) {
            qsizetype end = all.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = all.size();
            QStringView line = all.mid(start, end - start);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines.append(line);
            start = end + 1;
        }
    }

    // The block of numbers: the first line from which a few lines in a row are numeric under one
    // layout; the layout with the most fields wins where several would do.
    // Failing that (a file of one or two rows before other text), the first numeric row.
    int block = -1;
    Layout layout{};
    for (const int wanted : {3, 1}) {
        for (int i = 0; i < lines.size() && block < 0; ++i) {
            if (lines[i].trimmed().isEmpty())
                continue;
            int best_fields = 0;
            for (const Layout &candidate : kLayouts) {
                int run = 0;
                int fields = 0;
                for (int j = i; j < lines.size() && run < wanted; ++j) {
                    const auto row = split_fields(lines[j], candidate.delimiter);
                    if (!is_numeric_row(row, candidate.decimal))
                        break;
                    fields = std::max(fields, int(row.size()));
                    ++run;
                }
                const bool ends = i + run == lines.size() || lines[i + run].trimmed().isEmpty();
                if (run > 0 && (run >= wanted || ends) && fields > best_fields) {
                    best_fields = fields;
                    layout = candidate;
                    block = i;
                }
            }
        }
        if (block >= 0)
            break;
    }
    if (block < 0) {
        result.error = QStringLiteral("no row of numbers found (%1)").arg(data.encoding);
        return result;
    }
    data.delimiter = layout.delimiter;
    data.decimal = layout.decimal;
    data.lines_skipped = block;

    // The numbers, up to the first line that is not one of them.
    // The numbers run up to the first line that is not one of them; the first rows give the width.
    int fields = 0;
    for (int i = block; i < std::min(int(lines.size()), block + 3); ++i) {
        const auto row = split_fields(lines[i], layout.delimiter);
        if (!is_numeric_row(row, layout.decimal))
            break;
        fields = std::max(fields, int(row.size()));
    }

    // Above them: maybe a units row, and the header row.
    QStringList names, units;
    int above = block - 1;
    while (above >= 0 && lines[above].trimmed().isEmpty())
        --above;
    if (above >= 0) {
        const auto row = split_fields(lines[above], layout.delimiter);
        if (is_units_row(row) && row.size() >= 2) {
            for (QStringView unit : row)
                units << strip_brackets(unit.toString());
            --above;
        }
    }
    if (above >= 0) {
        const auto row = split_fields(lines[above], layout.delimiter);
        if (row.size() >= std::min(fields, 2) && row.size() >= fields - 1) {
            for (QStringView name : row)
                names << name.toString();
        }
    }
    data.has_header = !names.isEmpty();
    while (names.size() < fields)
        names << QString();
    if (!data.has_header)
        names.clear();

    // The columns: as asked, else by name, else the window's layout.
    auto pick = [&](const QString &asked, const QString &what, int found) -> Choice {
        if (!asked.isEmpty())
            return choose_column(asked, what, names, fields);
        return {found, QString()};
    };
    const Choice time = pick(options.time_col, QStringLiteral("time"),
                             data.has_header ? find_column(names, looks_like_time) : -1);
    if (!time.error.isEmpty()) {
        result.error = time.error;
        return result;
    }
    const int default_hrr = data.has_header ? find_column(names, looks_like_hrr, time.index) : -1;
    const int default_thr = data.has_header ? find_column(names, looks_like_thr, time.index) : -1;
    const bool window_layout = !data.has_header && time.index < 0;
    const Choice hrr = pick(options.hrr_col, QStringLiteral("HRR"),
                            data.has_header ? default_hrr : (window_layout ? 0 : -1));
    if (!hrr.error.isEmpty()) {
        result.error = hrr.error;
        return result;
    }
    Choice thr = pick(options.thr_col, QStringLiteral("THR"),
                      data.has_header ? default_thr : (window_layout ? 1 : -1));
    if (!thr.error.isEmpty()) {
        result.error = thr.error;
        return result;
    }
    int hrr_index = hrr.index;
    if (hrr_index < 0 && !data.has_header) {
        // Headerless with a time column named: HRR and THR are the first two fields after it.
        hrr_index = time.index == 0 ? 1 : 0;
        if (thr.index < 0 && options.thr_col.isEmpty())
            thr.index = hrr_index + 1 == time.index ? hrr_index + 2 : hrr_index + 1;
        if (thr.index >= fields)
            thr.index = -1;
    }
    if (hrr_index < 0) {
        // A header that names no HRR column: the window's layout, after the time column if any.
        hrr_index = time.index == 0 ? 1 : 0;
        if (thr.index < 0 && options.thr_col.isEmpty() && hrr_index + 1 < fields &&
            hrr_index + 1 != time.index)
            thr.index = hrr_index + 1;
        data.warnings << QStringLiteral(
                             "no header name says HRR (%1); field %2 is read as HRR, --hrr-col names "
                             "another")
                             .arg(names.join(QStringLiteral(", ")).left(200))
                             .arg(hrr_index + 1);
    }
    auto column = [&](int index) {
        LabColumn c;
        c.index = index;
        if (index >= 0 && index < names.size())
            c.name = names[index];
        if (index >= 0 && index < units.size() && !units[index].isEmpty())
            c.unit = units[index];
        else
            c.unit = unit_in_name(c.name);
        return c;
    };
    data.time_col = column(time.index);
    data.hrr_col = column(hrr_index);
    data.thr_col = column(thr.index);

    // The values; a field that is empty or missing in a row is 0, as in the window.
    const int most = lines.size() - block;
    data.time.reserve(most);
    data.hrr.reserve(most);
    data.thr.reserve(most);
    auto value = [&](const QVector<QStringView> &row, int index) {
        if (index < 0 || index >= row.size() || row[index].isEmpty())
            return 0.0;
        if (const auto number = lab_number(row[index], layout.decimal))
            return *number;
        return lab_clock_seconds(row[index], layout.decimal).value_or(0.0);
    };
    double clock_origin = 0;
    QVector<QStringView> row;
    for (int i = 0; block + i < lines.size(); ++i) {
        split_fields(lines[block + i], layout.delimiter, row);
        if (!is_numeric_row(row, layout.decimal))
            break;
        double t = i * options.row_step;
        if (time.index >= 0) {
            const QStringView field = time.index < row.size() ? row[time.index] : QStringView();
            const auto number = lab_number(field, layout.decimal);
            const auto clock = number ? std::nullopt : lab_clock_seconds(field, layout.decimal);
            if (i == 0) {
                data.clock_time = clock.has_value();
                clock_origin = clock.value_or(0);
            }
            if (!number && !clock) {
                result.error = QStringLiteral("the time in line %1 is not a number: '%2'")
                                   .arg(block + i + 1)
                                   .arg(field.toString());
                return result;
            }
            t = number ? *number : *clock - clock_origin;
            if (i > 0 && t < data.time.last()) {
                result.error = QStringLiteral("the time column goes backwards in line %1: %2 after %3")
                                   .arg(block + i + 1)
                                   .arg(number_text(t), number_text(data.time.last()));
                return result;
            }
        }
        data.time.append(t);
        data.hrr.append(value(row, hrr_index));
        data.thr.append(thr.index >= 0 ? value(row, thr.index) : 0.0);
    }

    const int n = data.time.size();
    if (thr.index < 0) {
        // Trapezoids over the time column: kW·s is kJ, a thousandth of a MJ.
        data.thr_computed = true;
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                sum += (data.hrr[i] + data.hrr[i - 1]) / 2 * (data.time[i] - data.time[i - 1]) / 1000.0;
            data.thr[i] = sum;
        }
        const QString unit = data.hrr_col.unit;
        data.thr_col.unit =
            unit.contains(QLatin1String("/m")) ? QStringLiteral("MJ/m²") : QStringLiteral("MJ");
    }
    if (!data.has_header && time.index < 0 && rises_by_constant_step(data.hrr))
        data.warnings << QStringLiteral(
            "field 1 rises by a constant step like a time column, yet it is read as "
            "HRR; name the time column with --time-col 1 if it is one");
    result.data = std::move(data);
    return result;
}

} // namespace

LabReadResult read_lab_bytes(const QByteArray &bytes, const LabReadOptions &options)
{
    QString encoding;
    const QString text = decode_lab_text(bytes, &encoding);
    return read_lab_text(text, encoding, options);
}

LabReadResult read_lab_file(const QString &path, const LabReadOptions &options)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        LabReadResult result;
        result.error = QStringLiteral("cannot open it");
        return result;
    }
    // The bytes go once decoded, so that a large export is held only once.
    QString encoding, text;
    {
        const QByteArray bytes = file.readAll();
        text = decode_lab_text(bytes, &encoding);
    }
    return read_lab_text(text, encoding, options);
}

double round_axis_maximum(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power > value)
            return step * power;
    }
    return 10 * power;
}

GridRows resample_to_grid(const LabData &data, double step)
{
    GridRows grid;
    const int n = data.time.size();
    if (n == 0 || !(step > 0))
        return grid;
    grid.skipped =
        static_cast<int>(std::count_if(data.time.begin(), data.time.end(), [](double t) { return t < 0; }));
    const double last = data.time.last();
    // A time column in the wrong unit (milliseconds, a clock's raw count) would ask for billions.
    if (last / step >= static_cast<double>(kMaxGridRows)) {
        grid.too_long = true;
        return grid;
    }
    int k = 0;
    for (long long i = 0; i * step <= last + 1e-9; ++i) {
        const double t = static_cast<double>(i) * step;
        while (k + 1 < n && data.time[k + 1] <= t)
            ++k;
        double h = data.hrr[k], r = data.thr[k];
        if (t > data.time[k] && k + 1 < n && data.time[k + 1] > data.time[k]) {
            const double f = (t - data.time[k]) / (data.time[k + 1] - data.time[k]);
            h += f * (data.hrr[k + 1] - data.hrr[k]);
            r += f * (data.thr[k + 1] - data.thr[k]);
        }
        grid.hrr.append(h);
        grid.thr.append(r);
    }
    return grid;
}

QByteArray window_curve_text(const GridRows &rows)
{
    QByteArray text;
    text.reserve(rows.hrr.size() * 16);
    for (int i = 0; i < rows.hrr.size(); ++i) {
        text += QByteArray::number(rows.hrr[i], 'g', 10);
        text += ',';
        text += QByteArray::number(rows.thr[i], 'g', 10);
        text += '\n';
    }
    return text;
}

QString grid_too_long(const LabData &data, double step)
{
    return QStringLiteral("its data time runs to %1 s, more than %2 rows at one row per %3 s; is the time "
                          "column in seconds?")
        .arg(number_text(data.time.isEmpty() ? 0 : data.time.last()))
        .arg(kMaxGridRows)
        .arg(number_text(step));
}

QStringList lab_report(const QString &path, const LabData &data)
{
    auto delimiter = [](QChar c) {
        return c == '\t' ? QStringLiteral("tab") : QStringLiteral("\"%1\"").arg(c);
    };
    auto describe = [](const LabColumn &c) {
        QString text = QStringLiteral("column %1").arg(c.index + 1);
        if (!c.name.isEmpty())
            text += QStringLiteral(" \"%1\"").arg(c.name);
        if (!c.unit.isEmpty())
            text += QStringLiteral(" [%1]").arg(c.unit);
        return text;
    };
    QStringList lines;
    lines << QStringLiteral(
                 "curve file %1: %2, delimiter %3, decimal mark \"%4\", %5 line(s) skipped before the "
                 "numbers, %6")
                 .arg(path, data.encoding, delimiter(data.delimiter), data.decimal)
                 .arg(data.lines_skipped)
                 .arg(data.has_header ? QStringLiteral("header row read") : QStringLiteral("no header row"));
    if (data.time_col.index >= 0)
        lines << QStringLiteral("  time: %1%2")
                     .arg(describe(data.time_col),
                          data.clock_time ? QStringLiteral(", clock times counted from the first row")
                                          : QString());
    else
        lines << QStringLiteral("  time: no time column; rows taken %1 s apart")
                     .arg(number_text(data.time.size() > 1 ? data.time[1] - data.time[0] : 0));
    lines << QStringLiteral("  HRR: %1").arg(describe(data.hrr_col));
    if (data.thr_computed)
        lines << QStringLiteral(
                     "  THR: no THR column; computed from HRR over time (trapezoids, kW·s to MJ) [%1]")
                     .arg(data.thr_col.unit);
    else
        lines << QStringLiteral("  THR: %1").arg(describe(data.thr_col));
    const int n = data.time.size();
    const double span = n > 0 ? data.time.last() - data.time.first() : 0;
    lines << QStringLiteral("  %1 rows, time %2 to %3 s, step %4 s")
                 .arg(n)
                 .arg(number_text(n ? data.time.first() : 0), number_text(n ? data.time.last() : 0),
                      number_text(n > 1 ? span / (n - 1) : 0));
    const double hrr_max = n ? *std::max_element(data.hrr.begin(), data.hrr.end()) : 0;
    const double thr_max = n ? *std::max_element(data.thr.begin(), data.thr.end()) : 0;
    lines << QStringLiteral("  largest HRR %1%2, largest THR %3%4")
                 .arg(number_text(hrr_max),
                      data.hrr_col.unit.isEmpty() ? QString() : QStringLiteral(" ") + data.hrr_col.unit,
                      number_text(thr_max),
                      data.thr_col.unit.isEmpty() ? QString() : QStringLiteral(" ") + data.thr_col.unit);
    for (const QString &warning : data.warnings)
        lines << QStringLiteral("  warning: %1").arg(warning);
    return lines;
}

} // namespace velastra
