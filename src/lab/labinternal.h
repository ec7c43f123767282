#pragma once

// What the stages of the lab reader share with each other and with no one else.

#include "lab/labfile.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QVector>

namespace velastra::lab_detail {

inline bool is_group_space(char16_t c)
{
    return c == u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}

inline bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline QString number_text(double value)
{
    return QString::number(value, 'g', 6);
}

// The line (from 1) on which a record starts, for messages.
int line_of(QStringView text, QStringView record);

// numbers.cpp: what a cell and a row hold, before the layout of the numbers is known for sure.
enum class Cell { Empty, Number, Clock, Gap, Text };
Cell cell_kind(QStringView f);
enum class RowKind : char { Empty, Numbers, Gaps, Text };
RowKind row_kind(const QVector<QStringView> &fields, int *texts, int *number_cells = nullptr);

// names.cpp: what a column's name says.
QRegularExpression pattern(const char *text);
bool looks_like_hrr(const QString &name);
bool looks_like_thr(const QString &name);
bool looks_like_time(const QString &name);
bool looks_like_spr(const QString &name);
// Names of other quantities, which tell a header row from a metadata line.
bool looks_like_quantity(const QString &name);
// The name without its unit in brackets, in lower case: what an exact match compares.
QString bare_name(const QString &name);
// How many of the fields are names the reader knows.
int name_score(const QVector<QStringView> &fields);
// Part: the convective or the radiative part of one fire, never its HRR beside the whole.
enum class Family { Specimen, Plain, Total, Burner, Part };
// The part of a test a column's name and description say it belongs to.
Family family_of(const QString &text, bool thr);
// The name is HRR's (THR's) itself, not one that only contains it.
bool exact_name(const QString &name, bool thr);
// An average, a sum over a limited time, a peak.
bool derived_name(const QString &name);
// 0: corrected, measured, by oxygen; 2: raw, ideal, by load cell; 1 otherwise.
int quality_of(const QString &text);

// units.cpp
// The unit in a name's last brackets ("HRR (kW)", "THR [MJ]", "时间(s)"), where it is one.
QString unit_in_name(const QString &name);
QString strip_brackets(QString text);
// The chosen columns' units converted: HRR to kW (kW/m²), THR to MJ (MJ/m²); returns the factor of
// the time column's values to seconds.
double convert_units(LabData &data);

// A chosen column with what the header block says of it and its unit.
LabColumn make_column(int index, const LabBlock &block);

// values.cpp
// Whether each column whose header names HRR holds a number in some row; the others count as
// holding one.
QVector<bool> named_columns_holding_numbers(const QVector<QStringView> &records, const LabLayout &layout,
                                            const LabBlock &block, int width);
// Reads the values of the chosen columns into data (time, hrr, thr, their gaps bridged, THR
// computed where the file has none) and the warnings of the rows; returns why nothing can be drawn,
// or nothing.
QString read_lab_values(const QString &text, const QVector<QStringView> &records, const LabLayout &layout,
                        LabBlock &block, const LabColumnChoice &choice, const LabReadOptions &options,
                        double time_scale, LabData &data);

} // namespace velastra::lab_detail
