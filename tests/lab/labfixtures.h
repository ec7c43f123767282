/*
 * Builds lab exports in memory and pairs many of them with the reading expected of them. One group
 * of functions writes text and encodes it, as UTF-8, UTF-16, UTF-32 or a legacy code page.
 * addLabFaultRows then turns such bytes into a Qt Test table, with the arguments, chosen columns,
 * numbers and report texts that belong to each. readOptions translates a table row's command-line
 * arguments into reader options, so the same row can serve a direct call and a run of a program.
 * Everything is inline and keeps no state, so several test programs can include it.
 */
#pragma once

// Lab-style exports, each shaped like a real instrument's or spreadsheet's, with made-up numbers, for
// the lab reader's tests, the importer's and the window's.

#include "data/curvefile.h"
#include "lab/labfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <QtTest>

using Series = QVector<double>;

namespace labfixtures {

// The window's curve file read from bytes, as the window reads it from a file.
inline velastra::CurveColumns readBytes(const QByteArray &bytes)
{
    // QBuffer takes a pointer to a QByteArray that is not const and does not own it. The copy is
    // declared first, so it is destroyed after the buffer that points at it.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return velastra::read_curve_columns(buffer);
}

// Writes the UTF-16 code units one by one instead of going through a codec, so a lone surrogate
// reaches the bytes unchanged. The table's row with QChar(0xD800) depends on that.
inline QByteArray utf16WithMark(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    // The byte order mark runs through the same loop as the text, so it comes out in the right
    // order by itself: FF FE for little endian, FE FF for big endian.
    for (const QChar c : QString(QChar(0xFEFF)) + text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        // QByteArray{1, low} means one byte of that value, so a zero byte is kept. ASCII text has
        // one in each code unit: "0" in little endian is 30 00.
        bytes += littleEndian ? QByteArray{1, low} + high : QByteArray{1, high} + low;
    }
    return bytes;
}

// The name must be one that QTextCodec knows: codecForName returns null for an unknown one, and
// the result is used at once.
inline QByteArray encoded(const QString &text, const char *codec)
{
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}

// A French export: four metadata lines, a t0 line and a blank line before the names, semicolons
// between cells and decimal commas. In Windows-1252 the accented letters and the "²" are single
// bytes above 0x7F, which do not form valid UTF-8 here.
inline QByteArray sbiMetadataExport()
{
    QString text =
        QStringLiteral("Laboratoire d'essais;Fire Lab Süd\nNorme;EN 13823\nProduit;Panneau décoré\n"
                       "Date;05.01.2026\nt0;300 s\n\nTemps (s);HRR (kW);THR (MJ);SPR (m²/s)\n");
    // 521 rows, 3 s apart, from 0 to 1560 s. Row 3 reads "9;1,5;0,03;0,01"; the comma replaces the
    // point after formatting because QString::number writes a point.
    for (int i = 0; i <= 520; ++i)
        text += QStringLiteral("%1;%2;%3;0,01\n")
                    .arg(i * 3)
                    .arg(QString::number(i * 0.5, 'f', 1).replace('.', ','))
                    .arg(QString::number(i * 0.01, 'f', 2).replace('.', ','));
    return encoded(text, "Windows-1252");
}

// Bare names without units, 520 rows up to 1557 s, then a blank line and a closing remark. The
// four columns also serve the importer's tests of a column name and a column number that do not
// exist.
inline QByteArray sbiHeaderExport()
{
    QByteArray text = "Time,HRR,THR,SMOGRA\n";
    // QByteArray::number drops trailing zeros, so the THR column mixes whole numbers and decimals:
    // 0, 0.5, 1, 1.5.
    for (int i = 0; i < 520; ++i)
        text += QByteArray::number(i * 3) + ',' + QByteArray::number(i * 10) + ',' +
                QByteArray::number(i * 0.5) + ",1\n";
    return text + "\nEnd of test\n";
}

// Windows line ends, two lines of metadata, and the units in brackets on a row of their own below
// the names, so two header rows stand between the blank line and the numbers.
inline QByteArray coneUnitsExport()
{
    QByteArray text = "Cone calorimeter ISO "
                      "5660-1\r\nSpecimen,PMMA\r\n\r\nTime,Mass,HRR,THR\r\n[s],[g],[kW/m2],[MJ/m2]\r\n";
    // The HRR begins slightly below zero, -0.5 at 0 and 5 s, and then follows 2 * i: the row at 10
    // s is "10,79.8,4,0.1".
    for (int i = 0; i < 240; ++i)
        text += QByteArray::number(i * 5) + ',' + QByteArray::number(80 - i * 0.1) + ',' +
                QByteArray::number(i < 2 ? -0.5 : i * 2.0) + ',' + QByteArray::number(i * 0.05) + "\r\n";
    return text;
}

// There is no THR column, so a reader has to integrate the HRR. The step from 0 to 100 kW/m² at 10
// s keeps that easy to check: 0.05 MJ/m² at 10 s by trapezoids, then 0.1 more each second, 5.05 at
// 60 s.
inline QByteArray coneWithoutThr()
{
    QByteArray text = "Time,Mass,HRR\n[s],[g],[kW/m2]\n";
    for (int i = 0; i <= 60; ++i)
        text += QByteArray::number(i) + ',' + QByteArray::number(80 - i * 0.01) + ',' +
                QByteArray::number(i >= 10 ? 100 : 0) + '\n';
    return text;
}

// Chinese names with units, tabs between the cells and decimal points, in UTF-16 little endian
// with its mark. The second row of numbers is 3, 2.5 and 0.1.
inline QByteArray excelUnicodeText()
{
    QString text = QStringLiteral("时间(s)\t热释放速率(kW)\t总热释放(MJ)\r\n");
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("%1\t%2\t%3\r\n").arg(i * 3).arg(i * 2.5).arg(i * 0.1);
    return utf16WithMark(text, true);
}

// Three HRR columns (burner, total, specimen) with Chinese names in GBK. Specimen plus burner
// makes the total in each row, so the numbers show which column was taken.
inline QByteArray roomTestGbk()
{
    QString text =
        QStringLiteral("时间,燃烧器热释放速率(kW),总热释放速率(kW),试样热释放速率(kW),总热释放量(MJ)\n");
    // The rows start before the test does: i = -5 gives -30 s, and the row at 0 s is the sixth.
    // The total heat is negative until then, -4.5 in the first row.
    for (int i = -5; i < 50; ++i)
        text += QStringLiteral("%1,%2,%3,%4,%5\n").arg(i * 6).arg(100).arg(150 + i).arg(50 + i).arg(i * 0.9);
    return encoded(text, "GBK");
}

// Exports shaped after the faults of lab files, with made-up numbers: each one misread before.
inline QByteArray gapsAndRemarks()
{
    // German Excel: gaps of every kind in the HRR column and a remark (点燃) at 20 s.
    QString text = QStringLiteral("Zeit (s);HRR (kW);THR (MJ);Bemerkung\n");
    const QMap<int, QString> gaps{{15, "-"}, {25, "NaN"}, {30, ""}, {35, "n/a"}};
    for (int t = 0; t <= 60; t += 5)
        text += QStringLiteral("%1;%2;%3;%4\n")
                    .arg(t)
                    .arg(gaps.value(t, QString::number(t * 2)))
                    .arg(QString::number(t * 0.01, 'f', 2).replace('.', ','))
                    .arg(t == 20 ? QStringLiteral("点燃") : QString());
    return text.toUtf8();
}

// Nine rows in all, and the first six do not settle the number format. A reader that decided on
// the first rows alone would have nothing to go by for "1.234,5".
inline QByteArray zerosThenThousands()
{
    // Rows of zeros first ("0;0;0" says nothing of the decimal mark), then "1.234,5".
    QByteArray text = "Zeit;HRR;THR;Status\n";
    for (int i = 0; i < 6; ++i)
        text += QByteArray::number(i * 3) + ";0;0;0\n";
    return text + "18;1.234,5;0,5;7\n21;2.345,25;1,25;7\n24;987,5;2;7\n";
}

inline QByteArray spaceGroups()
{
    // A space, a no-break space and a narrow no-break space between the thousands.
    return QStringLiteral("Time\tHRR\tTHR\n0\t1\u202F234,5\t0,5\n3\t1\u00A0500,25\t0,75\n6\t1 000\t1,5\n")
        .toUtf8();
}

// "2,000" alone could be 2 with a decimal comma. "1,234.5" in the same column settles it, as the
// point there must be the decimal mark, so 2000 is expected. "1234.5" shows that the grouping may
// be missing in some cells.
inline QByteArray commaThousands()
{
    return "Time\tHRR\tTHR\n0\t1,234.5\t0.5\n3\t1234.5\t1\n6\t2,000\t1.5\n";
}

// Has each thing that quoting allows inside a cell: a doubled quote, the delimiter and a line
// break. Splitting the text at line ends or commas before looking at the quotes would tear these
// cells apart.
inline QByteArray quotedFields()
{
    return "\"Laboratory\",\"Fire Lab \"\"North\"\", Hall 2\"\n\"Remark\",\"line one\nline two\"\n\n"
           "\"Time (s)\",\"HRR (kW)\",\"THR (MJ)\",\"Note\"\n\"0\",\"0\",\"0\",\"\"\n"
           "\"3\",\"12.5\",\"0.02\",\"ignition, flame\"\n\"6\",\"20\",\"0.05\",\"\"\n";
}

// HRR and THR exist for several things at once, with an average after them. Burner, total and
// specimen differ by constants, so a THR of the total paired with the HRR of the specimen would
// show up in the numbers.
inline QByteArray roomFamilies()
{
    QByteArray text = "Time (s),HRR_burner (kW),HRR_total (kW),HRR_specimen (kW),THR_total (MJ),"
                      "THR_specimen (MJ),HRR30s (kW)\n";
    for (int t = 0; t < 30; t += 3)
        text += QByteArray::number(t) + ",100," + QByteArray::number(150 + t) + ',' +
                QByteArray::number(50 + t) + ',' + QByteArray::number(t * 0.1) + ',' +
                QByteArray::number(t * 0.05) + ',' + QByteArray::number(40 + t) + '\n';
    return text;
}

// Each average stands before the plain column and holds half its value (t against 2 * t, 0.01 * t
// against 0.02 * t). Taking the first name that starts with HRR or THR would therefore halve the
// curve.
inline QByteArray sbiAverages()
{
    QByteArray text = "Time,HRR30s,HRR,THR600s,THR\n";
    for (int t = 0; t < 30; t += 3)
        text += QByteArray::number(t) + ',' + QByteArray::number(t) + ',' + QByteArray::number(2 * t) + ',' +
                QByteArray::number(t * 0.01) + ',' + QByteArray::number(t * 0.02) + '\n';
    return text;
}

// The units have a row of their own without brackets. The HRR per area rises as 2 * t, so its
// integral is t²/1000 MJ/m²: 0.004 at 2 s and 0.324 at 18 s.
inline QByteArray coneUnitsUnderNames()
{
    QByteArray text = "Time,Mass,MLR,HRRPUA,O2,CO\ns,g,g/s,kW/m²,%,ppm\n";
    for (int t = 0; t < 20; t += 2)
        text += QByteArray::number(t) + ',' + QByteArray::number(80 - t * 0.1) + ",0.01," +
                QByteArray::number(t * 2.0) + ",20.9,12\n";
    return text;
}

// Four header rows: channel ids, short names, descriptions and units. The HRR is in watts, and the
// raw and corrected columns differ by 10 000 W, so a mix-up shows as 1490 instead of 1500 kW.
inline QByteArray loggerFourRows()
{
    return "CH00,CH01,CH02,CH03\nTime,HRR_raw,HRR_corr,Temp\n"
           "TIME,RATE OF HEAT RELEASE,RATE OF HEAT RELEASE (CORRECTED),GAS TEMPERATURE\ns,W,W,K\n"
           "0,0,0,300\n1,1490000,1500000,310\n2,1600000,1610000,320\n";
}

// The description row holds five semicolons but four commas, so counting delimiters in that row
// alone would pick the wrong one.
inline QByteArray loggerUnitUnknownHere()
{
    // Channel ids, short names, descriptions holding ";", then units, one of them none the reader
    // knows by itself (mol/mol).
    return "C1,C2,C3,C4,C5\nTime,T_duct,V_duct,X_O2,HRR\n"
           "Time since start; logger,Duct temperature; thermocouple,Duct velocity; probe,"
           "Oxygen; analyser,Heat release rate; oxygen consumption\n"
           "s,K,m/s,mol/mol,W\n0,300,1.5,0.2095,0\n1,310,1.5,0.2,1500000\n2,320,1.6,0.19,2400000\n";
}

// Rows of "time,HRR,THR" at 3 s, HRR 10 per row and THR 1, from row first to row end.
inline QByteArray threeColumnRows(int first, int end)
{
    QByteArray text;
    // Only whole rows and no header, so calls can be joined with other text between them: (0, 4)
    // ends at 9 s and (4, 10) goes on at 12 s. The result is empty when first is not below end.
    for (int i = first; i < end; ++i)
        text +=
            QByteArray::number(i * 3) + ',' + QByteArray::number(i * 10) + ',' + QByteArray::number(i) + '\n';
    return text;
}

// The numbers of threeColumnRows for the same range, three to a row in one flat list. Change both
// together, as the table compares one with the other.
inline Series threeColumnSeries(int first, int end)
{
    Series rows;
    for (int i = first; i < end; ++i)
        rows << i * 3 << i * 10 << i;
    return rows;
}

// Two tests with a time column each. Test b ends a row earlier and is filled up with NaN, while
// test a runs on to 3 s.
inline QByteArray sideBySide()
{
    return "Time_a,HRR_a,Time_b,HRR_b\n0,0,0,0\n1,10,1,5\n2,20,2,6\n3,30,NaN,NaN\n";
}

// The length is passed because the text holds NUL bytes, at which a plain C string would end. It
// counts every byte, so a change to the text has to change the 45 too.
inline QByteArray badRowsNearTheTop()
{
    // A NUL, a row of dashes and bytes that are no text, among headerless rows 1 s apart.
    return QByteArray("0,0\n1.5,0.01\n\0\0\n3,0.02\n-,-\n4,0.05\n\xFF,\xFE\n5,0.06\n", 45);
}

// The mark needs its length of 4 because two of its bytes are zero. Its first two bytes equal the
// UTF-16 little endian mark, so a reader must look at all four to tell the two apart.
inline QByteArray utf32WithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE\0\0", 4);
    for (const uint c : text.toUcs4()) {
        // Lowest byte first, to agree with the mark: "0" becomes 30 00 00 00. toUcs4 has already
        // joined surrogate pairs, so each value is a whole character.
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((c >> (8 * k)) & 0xFF);
    }
    return bytes;
}

// Covers only the options that the tables use. An unknown name is passed over together with its
// value, so a new option in a table needs a branch here, or the direct reading will differ from
// the programs'.
inline velastra::LabReadOptions readOptions(const QStringList &args)
{
    velastra::LabReadOptions options;
    // The arguments come in pairs of name and value; a last name without a value is ignored.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString &value = args[i + 1];
        if (args[i] == "--time-col")
            options.time_col = value;
        else if (args[i] == "--hrr-col")
            options.hrr_col = value;
        else if (args[i] == "--thr-col")
            options.thr_col = value;
        else if (args[i] == "--delimiter")
            options.delimiter = *velastra::parse_lab_delimiter(value);
        else if (args[i] == "--decimal")
            options.decimal = *velastra::parse_lab_decimal(value);
    }
    return options;
}

// Lab exports with faults the reader mends or reports, and what it reads of them: the table of
// labFaults and of the programs' runs of the same files.
inline void addLabFaultRows()
{
    // Each row must supply its values in the order and with the types declared here. The tests
    // fetch them by these names as text, so a renamed column fails when the test runs, not when it
    // compiles.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args");   // for the reader and both programs
    QTest::addColumn<QList<int>>("columns"); // time, HRR, THR from 1; 0: none (THR computed)
    QTest::addColumn<Series>("rows");        // time, HRR, THR of each row read
    QTest::addColumn<QStringList>("says");   // in the report
    QTest::addColumn<QString>("renders");    // also in the renderer's output; empty: nothing more

    // 15 s lies between 20 and 40 kW and becomes 30. The three gaps from 25 to 35 s are bridged
    // together, from 40 at 20 s to 80 at 40 s. The remark stands in another column and costs no
    // row.
    QTest::newRow("gaps and a remark bridged")
        << gapsAndRemarks() << QStringList{} << QList<int>{1, 2, 3}
        << Series{0,   0,   0,  5,    10,   0.05, 10,  20,  0.1, 15,   30,   0.15, 20,
                  40,  0.2, 25, 50,   0.25, 30,   60,  0.3, 35,  70,   0.35, 40,   80,
                  0.4, 45,  90, 0.45, 50,   100,  0.5, 55,  110, 0.55, 60,   120,  0.6}
        << QStringList{"4 cell(s) of the HRR column hold no number", "the first at data time 15 s"}
        << QString();
    QTest::newRow("zeros first, then thousands")
        << zerosThenThousands() << QStringList{} << QList<int>{1, 2, 3}
        << Series{0, 0,  0, 3, 0,  0,      6,   0,  0,       9,    0,  0,     12, 0,
                  0, 15, 0, 0, 18, 1234.5, 0.5, 21, 2345.25, 1.25, 24, 987.5, 2}
        << QStringList{"decimal mark \",\", thousands separator \".\""} << QString();
    QTest::newRow("thousands grouped by spaces") << spaceGroups() << QStringList{} << QList<int>{1, 2, 3}
                                                 << Series{0, 1234.5, 0.5, 3, 1500.25, 0.75, 6, 1000, 1.5}
                                                 << QStringList{"thousands grouped by spaces"} << QString();
    QTest::newRow("thousands commas") << commaThousands() << QStringList{} << QList<int>{1, 2, 3}
                                      << Series{0, 1234.5, 0.5, 3, 1234.5, 1, 6, 2000, 1.5}
                                      << QStringList{"thousands separator \",\""} << QString();
    // The arguments must be repeated in the report as given, not as something the reader worked
    // out from the file.
    QTest::newRow("delimiter and decimal given")
        << QByteArray("Zeit;HRR;THR\n0;1,5;0\n3;2,5;1\n") << QStringList{"--delimiter", ";", "--decimal", ","}
        << QList<int>{1, 2, 3} << Series{0, 1.5, 0, 3, 2.5, 1} << QStringList{"(as given)"} << QString();
    // The four are the laboratory, the remark, the blank line and the header. The remark counts
    // once although its cell spans two lines of the file.
    QTest::newRow("quoted fields") << quotedFields() << QStringList{} << QList<int>{1, 2, 3}
                                   << Series{0, 0, 0, 3, 12.5, 0.02, 6, 20, 0.05}
                                   << QStringList{"4 line(s) skipped"} << QString();
    QTest::newRow("room test: specimen with specimen")
        << roomFamilies() << QStringList{} << QList<int>{1, 4, 6}
        << Series{0,  50, 0,    3,  53, 0.15, 6,  56, 0.3,  9,  59, 0.45, 12, 62, 0.6,
                  15, 65, 0.75, 18, 68, 0.9,  21, 71, 1.05, 24, 74, 1.2,  27, 77, 1.35}
        << QStringList{"a specimen's column before", "not taken: column 7 \"HRR30s (kW)\""} << QString();
    QTest::newRow("SBI: exact names before averages")
        << sbiAverages() << QStringList{} << QList<int>{1, 3, 5}
        << Series{0,  0,  0,   3,  6,  0.06, 6,  12, 0.12, 9,  18, 0.18, 12, 24, 0.24,
                  15, 30, 0.3, 18, 36, 0.36, 21, 42, 0.42, 24, 48, 0.48, 27, 54, 0.54}
        << QStringList{"an exact name before", "not taken: column 4 \"THR600s\""} << QString();
    // Only the time is converted: 0,05 min becomes 3 s, while the HRR and THR beside it stay as
    // they are.
    QTest::newRow("minutes") << QByteArray("Time (min);HRR (kW);THR (MJ)\n0;0;0\n0,05;1;0,1\n0,1;2;0,2\n")
                             << QStringList{} << QList<int>{1, 2, 3} << Series{0, 0, 0, 3, 1, 0.1, 6, 2, 0.2}
                             << QStringList{"[min, converted to s]"} << QString();
    QTest::newRow("milliseconds") << QByteArray("t [ms],HRR,THR\n0,0,0\n1500,1,0.1\n") << QStringList{}
                                  << QList<int>{1, 2, 3} << Series{0, 0, 0, 1.5, 1, 0.1}
                                  << QStringList{"[ms, converted to s]"} << QString();
    // "00:03" has to be minutes and seconds, 3 s; read as hours and minutes it would be 180 s.
    QTest::newRow("clock as written")
        << QByteArray("Temps,HRR,THR\n00:00,0,0\n00:03,1,0.1\n00:06,2,0.2\n") << QStringList{}
        << QList<int>{1, 2, 3} << Series{0, 0, 0, 3, 1, 0.1, 6, 2, 0.2}
        << QStringList{"clock times read as the time since the start"} << QString();
    // The two times lie on either side of midnight: 2 s up to it and 1 s after it make 3 s, not a
    // step backwards.
    QTest::newRow("time of day from the first row")
        << QByteArray("时间,HRR,THR\n23:59:58,0,0\n00:00:01,1,0.1\n") << QStringList{} << QList<int>{1, 2, 3}
        << Series{0, 0, 0, 3, 1, 0.1} << QStringList{"counted from the first row"} << QString();
    QTest::newRow("units row under the names, per area")
        << coneUnitsUnderNames() << QStringList{} << QList<int>{1, 4, 0}
        << Series{0,  0,  0,   2,  4,  0.004, 4,  8,  0.016, 6,  12, 0.036, 8,  16, 0.064,
                  10, 20, 0.1, 12, 24, 0.144, 14, 28, 0.196, 16, 32, 0.256, 18, 36, 0.324}
        << QStringList{"units row: s, g, g/s, kW/m², %, ppm", "[MJ/m²]", "per exposed area"} << QString();
    // The same pair of header rows turned round. The THR is worked out per area as well: 2.5 kJ/m²
    // after 1 s, then 7.5 more, hence 0.0025 and 0.01 MJ/m².
    QTest::newRow("units row above the names")
        << QByteArray("s,kW/m2\nTime,HRRPUA\n0,0\n1,5\n2,10\n") << QStringList{} << QList<int>{1, 2, 0}
        << Series{0, 0, 0, 1, 5, 0.0025, 2, 10, 0.01} << QStringList{"[MJ/m²]"} << QString();
    QTest::newRow("logger: four header rows, W")
        << loggerFourRows() << QStringList{} << QList<int>{1, 3, 0}
        << Series{0, 0, 0, 1, 1500, 0.75, 2, 1610, 2.305}
        << QStringList{"[W, converted to kW]", "RATE OF HEAT RELEASE (CORRECTED)", "not taken: column 2"}
        << QString();
    // Both columns need converting, each by its own unit: 1.5 MW is 1500 kW and 750 kJ is 0.75 MJ.
    QTest::newRow("MW") << QByteArray("Time (s),HRR (MW),THR (kJ)\n0,0,0\n1,1.5,750\n") << QStringList{}
                        << QList<int>{1, 2, 3} << Series{0, 0, 0, 1, 1500, 0.75}
                        << QStringList{"[MW, converted to kW]"} << QString();
    // The name "Q" does not say HRR, so the unit has to decide. With a second column in a unit of
    // power that ground would be gone.
    QTest::newRow("only column in kW")
        << QByteArray("Time (s),Q (kW),Mass (g)\n0,0,80\n1,10,79\n2,20,78\n") << QStringList{}
        << QList<int>{1, 2, 0} << Series{0, 0, 0, 1, 10, 0.005, 2, 20, 0.02}
        << QStringList{"the only column in a unit of power"} << QString();
    QTest::newRow("two HRR, THR computed")
        << QByteArray("Time,HRR (kW),HRR estimate by mass loss (kW)\n0,0,0\n1,10,12\n2,20,25\n")
        << QStringList{} << QList<int>{1, 2, 0} << Series{0, 0, 0, 1, 10, 0.005, 2, 20, 0.02}
        << QStringList{"computed from HRR"} << QString();
    QTest::newRow("tests side by side") << sideBySide() << QStringList{} << QList<int>{1, 2, 0}
                                        << Series{0, 0, 0, 1, 10, 0.005, 2, 20, 0.02, 3, 30, 0.045}
                                        << QStringList{"not those timed by column 3 \"Time_b\""} << QString();
    // The "50" here is a column's name and has to win over the number 50, which would lie beyond
    // the four columns.
    QTest::newRow("heat-flux names, one chosen")
        << QByteArray("Time,25,50,70\n0,0,0,0\n1,10,20,30\n2,12,25,40\n") << QStringList{"--hrr-col", "50"}
        << QList<int>{1, 3, 0} << Series{0, 0, 0, 1, 20, 0.01, 2, 25, 0.0325}
        << QStringList{"HRR: column 3 \"50\""} << QString();
    // Only the header may be skipped. If "0.000E+00" were not taken for a number, the first rows
    // would be counted as header lines too.
    QTest::newRow("scientific notation at the top")
        << QByteArray("Time,HRR,THR\n0,0.000E+00,0.000E+00\n1,1.300E-04,2.000E-07\n2,2.500E-02,1.500E-05\n")
        << QStringList{} << QList<int>{1, 2, 3} << Series{0, 0, 0, 1, 1.3e-4, 2e-7, 2, 0.025, 1.5e-5}
        << QStringList{"1 line(s) skipped"} << QString();
    // Column 0 for the time means that the file has none, and the row number gives it. The three
    // bad rows must therefore stay as rows and be bridged; dropping them would move each later
    // value to an earlier time.
    QTest::newRow("bad rows near the top keep their place")
        << badRowsNearTheTop() << QStringList{} << QList<int>{0, 1, 2}
        << Series{0, 0,   0,     1, 1.5, 0.01, 2, 2.25, 0.015, 3, 3, 0.02,
                  4, 3.5, 0.035, 5, 4,   0.05, 6, 4.5,  0.055, 7, 5, 0.06}
        << QStringList{"3 cell(s) of the HRR column", "0 line(s) skipped"} << QString();
    // Neither cell of the third row is a number, yet the row keeps its second: 3 and 0.02 lie
    // halfway between its neighbours.
    QTest::newRow("a lone surrogate in UTF-16")
        << utf16WithMark(QStringLiteral("0,0\n2,0.01\n") + QChar(0xD800) + QStringLiteral(",x\n4,0.03\n"),
                         true)
        << QStringList{} << QList<int>{0, 1, 2} << Series{0, 0, 0, 1, 2, 0.01, 2, 3, 0.02, 3, 4, 0.03}
        << QStringList{"UTF-16 LE", "1 cell(s) of the HRR column"} << QString();
    QTest::newRow("the window's file in UTF-32")
        << utf32WithMark(QStringLiteral("0,0\n12.5,0.04\n48.1,0.13\n")) << QStringList{}
        << QList<int>{0, 1, 2} << Series{0, 0, 0, 1, 12.5, 0.04, 2, 48.1, 0.13} << QStringList{"UTF-32 LE"}
        << QString();
    QTest::newRow("the window's file, one column")
        << QByteArray("0\n12.5\n48.1\n30\n") << QStringList{} << QList<int>{0, 1, 0}
        << Series{0, 0, 0, 1, 12.5, 0.00625, 2, 48.1, 0.03655, 3, 30, 0.0756}
        << QStringList{"computed from HRR"} << QString();
    // Only the bad cell is bridged, to half of 0.13, while the 12.5 beside it is kept.
    QTest::newRow("the window's file, a cell of text")
        << QByteArray("0,0\n12.5,x\n48.1,0.13\n") << QStringList{} << QList<int>{0, 1, 2}
        << Series{0, 0, 0, 1, 12.5, 0.065, 2, 48.1, 0.13} << QStringList{"1 cell(s) of the THR column"}
        << QString();
    // Faults met in published files (validation data of fire models, calorimeter and material
    // databases), each in a small file of the same layout.
    QTest::newRow("logger: units row under descriptions, a unit known only there")
        << loggerUnitUnknownHere() << QStringList{} << QList<int>{1, 5, 0}
        << Series{0, 0, 0, 1, 1500, 0.75, 2, 2400, 2.7}
        << QStringList{"[W, converted to kW]", "largest HRR 2400 kW"} << QString();
    QTest::newRow("convective and radiative parts beside the total")
        << QByteArray(
               "Time (s),Tot HRR (kW),Conv HRR (kW),Rad HRR (kW)\n0,0,0,0\n1,100,60,40\n2,200,120,80\n")
        << QStringList{} << QList<int>{1, 2, 0} << Series{0, 0, 0, 1, 100, 0.05, 2, 200, 0.2}
        << QStringList{"convective or radiative part", "not taken: column 3 \"Conv HRR (kW)\""} << QString();
    // The empty column has the plainer name, so choosing by name alone would end with no curve.
    // The report has to say why that column was passed over.
    QTest::newRow("an empty HRR column beside the one per area")
        << QByteArray("Time (s),HRR (kW),HRRPUA (kW/m2)\n0,,0\n1,,100\n2,,200\n") << QStringList{}
        << QList<int>{1, 3, 0} << Series{0, 0, 0, 1, 100, 0.05, 2, 200, 0.2}
        << QStringList{"column 2 \"HRR (kW)\" [kW] holds no number in any row", "[MJ/m²]"} << QString();
    // Three spellings of the same unit. The spelling is part of the row's name, so that a failure
    // shows which one it was.
    for (const char *unit : {"kW m-2", "kW·m⁻²", "kW m^-2"})
        QTest::newRow(qPrintable(QStringLiteral("per area written %1").arg(QString::fromUtf8(unit))))
            << QStringLiteral("Time (s),HRR (%1)\n0,0\n1,100\n2,200\n").arg(QString::fromUtf8(unit)).toUtf8()
            << QStringList{} << QList<int>{1, 2, 0} << Series{0, 0, 0, 1, 100, 0.05, 2, 200, 0.2}
            << QStringList{"per exposed area", "largest THR 0.2 MJ/m²"} << QString();
    // A column asked for by the user is read even with an unfitting unit: the numbers are taken
    // unconverted and the report warns. "2" is not the name of a column here, so it counts as a
    // number.
    QTest::newRow("HRR asked from a temperature")
        << QByteArray("Time (s),T (°C)\n0,20\n1,300\n") << QStringList{"--hrr-col", "2"}
        << QList<int>{1, 2, 0} << Series{0, 20, 0, 1, 300, 0.16}
        << QStringList{"read as HRR as asked, but °C is a temperature, which cannot become kW"} << QString();
    // The values stay as the file has them and are not divided by 1000; the doubt appears only in
    // the report.
    QTest::newRow("watts written as kW")
        << QByteArray("Time (s),HRR (kW)\n0,0\n1,1500000\n2,2400000\n") << QStringList{}
        << QList<int>{1, 2, 0} << Series{0, 0, 0, 1, 1500000, 750, 2, 2400000, 2700}
        << QStringList{"the largest HRR read, 2.4e+06 kW, lies above 100 MW",
                       "the unit is probably wrong (the unit read: kW)"}
        << QString();
    QTest::newRow("a blank line inside a lab export")
        << "Time,HRR,THR\n" + threeColumnRows(0, 4) + "\n" + threeColumnRows(4, 10) << QStringList{}
        << QList<int>{1, 2, 3} << threeColumnSeries(0, 10)
        << QStringList{"a blank line or a repeated header (1 time(s), the first in line 6)", "are read on"}
        << QString();
    // The rows behind the blank line have two cells instead of three, so they are reported and
    // left out.
    QTest::newRow("a blank line, then other columns")
        << "Time,HRR,THR\n" + threeColumnRows(0, 4) + "\n1,2\n3,4\n5,6\n7,8\n9,10\n"
        << QStringList{} << QList<int>{1, 2, 3} << threeColumnSeries(0, 4)
        << QStringList{"the data end in line 6, yet 5 row(s) of numbers follow from line 7 on"} << QString();
    // Unlike in a lab export with a header, an empty line ends this kind of file: three rows are
    // read and the four behind it are only reported.
    QTest::newRow("the window's file, an empty line inside")
        << QByteArray("0,0\n10,0.01\n20,0.03\n\n30,0.06\n40,0.1\n50,0.15\n60,0.21\n") << QStringList{}
        << QList<int>{0, 1, 2} << Series{0, 0, 0, 1, 10, 0.01, 2, 20, 0.03}
        << QStringList{"the numbers stop at the empty line in line 4 and go on in line 5",
                       "4 row(s) after it are not"}
        << QString();
    QTest::newRow("a header repeated in the middle")
        << "Time,HRR,THR\n" + threeColumnRows(0, 3) + "Time,HRR,THR\n" + threeColumnRows(3, 6)
        << QStringList{} << QList<int>{1, 2, 3} << threeColumnSeries(0, 6)
        << QStringList{"(1 time(s), the first in line 5)"} << QString();
    // The second header looks just like a repeated one; what tells the cases apart is the time,
    // which falls from 6 back to 0 s. Only the first test is kept.
    QTest::newRow("two tests joined, each with its header")
        << "Time,HRR,THR\n" + threeColumnRows(0, 3) + "Time,HRR,THR\n" + threeColumnRows(0, 5)
        << QStringList{} << QList<int>{1, 2, 3} << threeColumnSeries(0, 3)
        << QStringList{"the rows from line 6 on start again at 0 s, after 6 s"} << QString();
    // Such a cell is bridged like a gap, 10 between 0 and 20, and the good cell in the same row
    // stays. Adding two values of this size would already overflow a double.
    QTest::newRow("cells of 1e308")
        << QByteArray("Time,HRR,THR\n0,0,0\n1,1e308,1\n2,20,1e308\n3,30,3\n") << QStringList{}
        << QList<int>{1, 2, 3} << Series{0, 0, 0, 1, 10, 1, 2, 20, 2, 3, 30, 3}
        << QStringList{"1 cell(s) of the HRR column hold a value beyond any measurement (1e+308 in line 3",
                       "1 cell(s) of the THR column hold a value beyond"}
        << QString();
    // Within the 0.8 s of the test video, so that the fitted axis shows what the renderer drew.
    QTest::newRow("a logger's overrange mark")
        << QByteArray("Time (s),HRR (kW),THR (MJ)\n0,0,0\n0.2,10,0.01\n0.4,+9.9E+37,0.03\n0.6,30,0.06\n")
        << QStringList{} << QList<int>{1, 2, 3}
        << Series{0, 0, 0, 0.2, 10, 0.01, 0.4, 20, 0.03, 0.6, 30, 0.06}
        << QStringList{"9.9e+37 in line 4, at data time 0.4 s"} << "HRR 0 to 35 (fitted)";
}

// An SBI export with SPR whose results are worked by hand in tests/results (the step of 10 kW and
// 0.5 m²/s at 600 s: FIGRA_0.2MJ 31.45 W/s, FIGRA_0.4MJ 29.50 W/s, THR600s 3.030 MJ, SMOGRA 15.15
// m²/s², TSP600s 151.5 m², B-s2), with the lab's own figures after the data, one of them off.
inline QByteArray sbiStepExport(int last = 1560)
{
    QByteArray text =
        "Laboratory;Fire Lab\nStandard;EN 13823\nt0;300 s\n\nTime (s);HRR (kW);THR (MJ);SPR (m2/s)\n";
    // The last row is the last multiple of 3 not above the limit, so 850 ends at 849 s. The THR
    // column stays 0, so THR600s has to come from the HRR: 101 rows from 600 to 900 s, each 3 s at
    // 10 kW, make 3.030 MJ.
    for (int t = 0; t <= last; t += 3)
        text += QByteArray::number(t) + (t >= 600 ? ";10,0;0;0,50\n" : ";0,0;0;0,00\n");
    // 31,4 agrees with the worked 31.45 closely enough, whereas 3,5 is far from 3.030. The blank
    // line keeps these two lines apart from the data.
    return text + "\nFIGRA_0.2MJ (W/s);31,4\nTHR600s (MJ);3,5\n";
}

} // namespace labfixtures
