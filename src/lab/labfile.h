#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace velastra {

// How to read a lab export; an empty choice is found from the file. A column choice is an exact
// header name, else a 1-based number, else part of a header name.
struct LabReadOptions {
    QString time_col;
    QString hrr_col;
    QString thr_col;
    // Seconds between rows of a file without a time column.
    double row_step = 1.0;
    // The field delimiter and the decimal mark; null: decided from the file.
    QChar delimiter = QChar();
    QChar decimal = QChar();
};

// A --delimiter value: ",", ";", "|", "tab" or a tab; none for anything else.
std::optional<QChar> parse_lab_delimiter(const QString &text);
// A --decimal value: "." or ","; none for anything else.
std::optional<QChar> parse_lab_decimal(const QString &text);

struct LabColumn {
    int index = -1;      // 0-based field; -1 when there is none
    QString name;        // from the header row, empty without one
    QString unit;        // of the values as read (after any conversion)
    QString file_unit;   // as the units row, the name's or the description's brackets say
    QString description; // from a description row, if the file has one
    double scale = 1;    // file values times scale give the values read
};

// Counts of the values a column did not hold (a gap, a remark, a cell that is no number), bridged
// from the neighbouring rows.
struct LabGaps {
    int count = 0;
    double first_time = 0; // data time of the first
};

// What was read: rows of (data time in seconds, HRR, THR), and how they were found.
struct LabData {
    QVector<double> time;
    QVector<double> hrr;
    QVector<double> thr;
    // Smoke production rate (m²/s) as the file gives it; empty where no column's name says SPR.
    QVector<double> spr;
    // The file's lines before the data and after them (metadata, a summary), up to 200 of each,
    // where an export states its test, t0, area or its own results.
    QStringList notes;

    QString encoding;
    QChar delimiter;
    QChar decimal;
    QString thousands;         // the thousands separators the numbers use; empty for none
    bool layout_given = false; // delimiter or decimal mark given as options
    int lines_skipped = 0;     // before the numbers: metadata, title, header and units rows
    bool has_header = false;
    QStringList units;            // the units row, if there is one
    bool clock_time = false;      // the time column held clock times
    bool time_from_first = false; // ... counted from the first row (dates, times of day)
    bool thr_computed = false;    // no THR column: integrated from HRR over time
    bool per_area = false;        // HRR per exposed area: THR in MJ/m²
    bool window_layout = false;   // the window's own layout: no time, HRR field 1, THR field 2, "," and "."
    LabColumn time_col, hrr_col, thr_col, spr_col;
    LabGaps hrr_gaps, thr_gaps, spr_gaps;
    int rows_without_time = 0;      // rows among the data whose time does not read, left out
    int first_row_without_time = 0; // its line, from 1
    QStringList warnings;
};

struct LabReadResult {
    std::optional<LabData> data;
    QString error; // why nothing can be drawn, when data is empty
};

LabReadResult read_lab_bytes(const QByteArray &bytes, const LabReadOptions &options);
LabReadResult read_lab_file(const QString &path, const LabReadOptions &options);

// The text of bytes, by their byte-order mark (UTF-8, UTF-16, UTF-32), else UTF-8 if it is
// (a stray invalid byte aside), else GB18030 if that decodes them and their high bytes come mostly
// in pairs, else Windows-1252; encoding receives the name used.
QString decode_lab_text(const QByteArray &bytes, QString *encoding);

// The reader's stages, in order.

// The records of a text: lines without their ends, a line break inside a quoted field (RFC 4180)
// kept in its record.
QVector<QStringView> split_lab_records(QStringView text);
// The fields of a record at delimiter, trimmed, the quotes around a quoted field removed; empty
// fields at the end are dropped (spreadsheets pad rows with delimiters).
void split_lab_fields(QStringView record, QChar delimiter, QVector<QStringView> &fields);
// A field as text, a quoted field's doubled quotes made single.
QString lab_field_text(QStringView field);

// How the numbers are written, decided from every record of the file.
struct LabLayout {
    QChar delimiter = QLatin1Char(',');
    QChar decimal = QLatin1Char('.');
    QChar thousands;           // "." or ","; null for none
    bool space_groups = false; // digits grouped by spaces (plain, no-break or narrow no-break)
};
LabLayout guess_lab_layout(const QVector<QStringView> &records, const LabReadOptions &options);

// A number as lab software writes it, in layout's decimal mark and thousands separators; none for
// anything else, infinities and NaN included.
std::optional<double> lab_number(QStringView field, const LabLayout &layout);
std::optional<double> lab_number(QStringView field, QChar decimal);
// Seconds of a clock time (hh:mm:ss, hh:mm:ss.f, mm:ss, with a date before it); none otherwise.
// has_date receives whether a date stood before it.
std::optional<double> lab_clock_seconds(QStringView field, QChar decimal, bool *has_date = nullptr);
// A cell that stands for a missing value: empty, "-", "NaN", "n/a", "#N/A" and the like.
bool is_lab_gap(QStringView field);

// Where the numbers stand and what the rows above them say.
struct LabBlock {
    int first = -1; // record of the first row of numbers; -1: none
    int end = -1;   // one past the last record that may hold data
    QStringList names, units, descriptions;
    bool has_header = false;
    QVector<int> skipped;     // records in [first, end) that are no data: blank lines, a repeated header
    QVector<int> resumes;     // records where the data go on after such
    bool window_rule = false; // the window's own layout: the data end at the first empty line
    int stop = -1;            // where rows of numbers follow that are not read: the record after the data
    int first_after = -1;     // ... the first of those rows
    int rows_after = 0;       // ... and their count
};
LabBlock find_lab_block(const QVector<QStringView> &records, const LabLayout &layout);

// The columns taken, or why none can be.
struct LabColumnChoice {
    int time = -1, hrr = -1, thr = -1, spr = -1;
    QStringList warnings;
    QString error;
};
// names, units, descriptions: per column, as find_lab_block gives them (empty without a header);
// width: the fields of the widest data row; holds_number: per column, whether any row holds a number
// in it (empty: all do).
LabColumnChoice choose_lab_columns(const QStringList &names, const QStringList &units,
                                   const QStringList &descriptions, int width, const LabReadOptions &options,
                                   const QVector<bool> &holds_number = {});

// What a unit says, for scaling and for refusing a column that is something else.
enum class LabUnitKind { None, Time, Power, PowerPerArea, Energy, EnergyPerArea, Other };
LabUnitKind lab_unit_kind(const QString &unit);
// Why a unit of kind Other cannot become kW ("a value per mass", "a temperature"); empty for a unit
// that is not known as one.
QString lab_unit_refusal(const QString &unit);
// The factor to seconds, kW (kW/m²) or MJ (MJ/m²) of a unit of its kind; 1 when it has none.
double lab_unit_scale(const QString &unit);

} // namespace velastra
