// The lab reader, stage by stage and whole: exports as instruments and spreadsheets write them,
// numbers, records, the choice of columns, units, and the faults it mends or reports.

#include "lab/labfile.h"
#include "lab/labreport.h"
#include "lab/labfixtures.h"

#include <QtTest>

using namespace labfixtures;

// Qt Test pairs the slots by name: X_data runs once to fill a table, then X runs once per row. A
// table's columns must keep the names and types that its slot fetches. A failed QVERIFY or
// QCOMPARE returns from the slot, so later checks may rely on earlier ones, while the remaining
// rows still run.
class TestLabFile : public QObject {
    Q_OBJECT

private slots:
    void labExports_data();
    void labExports();
    void labNumbers_data();
    void labNumbers();
    void labRecords_data();
    void labRecords();
    void labColumnChoice_data();
    void labColumnChoice();
    void labFaults_data();
    void labFaults();
    void labUnits_data();
    void labUnits();
    void labClockTimes_data();
    void labClockTimes();
    void labSmokeAndNotes_data();
    void labSmokeAndNotes();
};

// These reads get no options, so encoding, delimiter and columns must all be found from the bytes
// alone. The first, a middle and the last row are enough to catch a lost row or a shift: at 3 s a
// row from 0, index 520 of 521 rows must be 1560 s.
void TestLabFile::labExports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("columns"); // time, HRR, THR as "number name [unit]"
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("middle");             // a row checked with the first and the last
    QTest::addColumn<Series>("firstMiddleLast"); // time, HRR, THR of each

    QTest::newRow("SBI, metadata, ';' and decimal commas, Windows-1252")
        << sbiMetadataExport() << "Windows-1252"
        << ";" << QStringList{"1 Temps (s) [s]", "2 HRR (kW) [kW]", "3 THR (MJ) [MJ]"} << 521 << 100
        << Series{0, 0, 0, 300, 50, 1, 1560, 260, 5.2};
    QTest::newRow("SBI, header row, time first, trailing text")
        << sbiHeaderExport() << "UTF-8"
        << "," << QStringList{"1 Time []", "2 HRR []", "3 THR []"} << 520 << 100
        << Series{0, 0, 0, 300, 1000, 50, 1557, 5190, 259.5};
    // HRR is the third column here, so taking the column after the time would fail. The first HRR
    // of -0.5 must come through as it is, not cut to zero.
    QTest::newRow("cone, metadata, units row, per area, CR LF")
        << coneUnitsExport() << "UTF-8"
        << "," << QStringList{"1 Time [s]", "3 HRR [kW/m2]", "4 THR [MJ/m2]"} << 240 << 10
        << Series{0, -0.5, 0, 50, 20, 0.5, 1195, 478, 11.95};
    QTest::newRow("Excel Unicode Text, UTF-16 and tabs, Chinese header")
        << excelUnicodeText() << "UTF-16 LE"
        << "tab" << QStringList{"1 时间(s) [s]", "2 热释放速率(kW) [kW]", "3 总热释放(MJ) [MJ]"} << 20 << 10
        << Series{0, 0, 0, 30, 25, 1, 57, 47.5, 1.9};
    // Times before zero are kept, neither dropped nor shifted: at 6 s a row from -30, index 5 is 0
    // s and index 54 is 294 s.
    QTest::newRow("room test, GBK, three HRR columns, negative times")
        << roomTestGbk() << "GB18030"
        << "," << QStringList{"1 时间 []", "4 试样热释放速率(kW) [kW]", "5 总热释放量(MJ) [MJ]"} << 55 << 5
        << Series{-30, 45, -4.5, 0, 50, 0, 294, 99, 44.1};
    // Two values a line and no header: HRR, then THR. No column holds the time, so its index is
    // -1, shown here as 0 with an empty name, and the row number serves as the time: 0, 1, 2.
    QTest::newRow("the window's own format") << QByteArray("0,0\n12.5,0.04\n48.1,0.13\n") << "UTF-8"
                                             << "," << QStringList{"0  []", "1  []", "2  []"} << 3 << 1
                                             << Series{0, 0, 0, 1, 12.5, 0.04, 2, 48.1, 0.13};
}

void TestLabFile::labExports()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    QFETCH(int, middle);
    QFETCH(Series, firstMiddleLast);

    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, {});
    // This has to come before read.data is dereferenced; on failure it prints the reader's own
    // reason.
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::LabData &d = *read.data;
    QCOMPARE(d.encoding, encoding);
    QCOMPARE(d.delimiter == '\t' ? QStringLiteral("tab") : QString(d.delimiter), delimiter);
    // Name and unit go into one arg call, which fills both places at once. In separate calls a
    // header that itself contained %3 would be filled in by the call for the unit.
    auto describe = [](const velastra::LabColumn &c) {
        return QStringLiteral("%1 %2 [%3]").arg(c.index + 1).arg(c.name, c.unit);
    };
    QCOMPARE(QStringList({describe(d.time_col), describe(d.hrr_col), describe(d.thr_col)}), columns);
    QCOMPARE(d.time.size(), rows);
    QCOMPARE(d.hrr.size(), rows);
    QCOMPARE(d.thr.size(), rows);
    // The expected values lie in triples, so k = 1 compares the middle row with values 3, 4 and 5
    // of firstMiddleLast.
    const int at[] = {0, middle, rows - 1};
    for (int k = 0; k < 3; ++k) {
        // QCOMPARE takes doubles within a relative margin, so 5.2 need not match to the last bit,
        // but an expected 0 must be exactly 0.
        QCOMPARE(d.time[at[k]], firstMiddleLast[3 * k]);
        QCOMPARE(d.hrr[at[k]], firstMiddleLast[3 * k + 1]);
        QCOMPARE(d.thr[at[k]], firstMiddleLast[3 * k + 2]);
    }
    // A THR computed by the reader could agree in value with the file's column, so the flag is
    // checked as well.
    QVERIFY(!d.thr_computed);
}

// Under ".," the point is the decimal mark and the comma splits thousands; under ",s" the comma is
// the decimal mark and spaces split the groups. Thousands count only in groups of three and before
// the decimal mark. Any other field must give no number: 12,34.5 may not turn into 1234.5.
void TestLabFile::labNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("layout"); // decimal mark, thousands separator, "s" for space groups
    QTest::addColumn<double>("value");   // NaN: no number
    QTest::newRow("decimal comma, thousands point") << "1.234,5"
                                                    << ",." << 1234.5;
    QTest::newRow("space groups") << QStringLiteral("1 234,5") << ",s" << 1234.5;
    QTest::newRow("no-break space") << QStringLiteral("1\u00A0234,5") << ",s" << 1234.5;
    QTest::newRow("narrow no-break space") << QStringLiteral("1\u202F234,5") << ",s" << 1234.5;
    QTest::newRow("thousands comma") << "1,234.5"
                                     << ".," << 1234.5;
    QTest::newRow("plain") << "1234.5"
                           << ".," << 1234.5;
    QTest::newRow("groups of two are no thousands") << "12,34.5"
                                                    << ".," << qQNaN();
    QTest::newRow("thousands after the decimal mark") << "1.5,000"
                                                      << ".," << qQNaN();
    QTest::newRow("scientific") << "1.300E-04"
                                << "." << 1.3e-4;
    // Zero is a value like another and must not be taken for a failed read.
    QTest::newRow("scientific zero") << "0.000E+00"
                                     << "." << 0.0;
    QTest::newRow("trailing point") << "0."
                                    << "." << 0.0;
    QTest::newRow("NaN") << "NaN"
                         << "." << qQNaN();
    // The text overflows a double, and the infinity that results counts as no number, as NaN does.
    QTest::newRow("infinity") << "1e999"
                              << "." << qQNaN();
}

void TestLabFile::labNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, layout);
    QFETCH(double, value);
    velastra::LabLayout l;
    l.decimal = layout[0];
    // In ",s" the second character marks space groups, so l.thousands keeps its default. The size
    // test comes first because "." has no second character.
    if (layout.size() > 1 && layout[1] != 's')
        l.thousands = layout[1];
    l.space_groups = layout.endsWith('s');
    const auto number = velastra::lab_number(field, l);
    // NaN in the table stands for an empty result. In the other branch an empty result turns into
    // NaN, which fails against the expected number without an empty optional being dereferenced.
    if (qIsNaN(value))
        QVERIFY(!number);
    else
        QCOMPARE(number.value_or(qQNaN()), value);
}

void TestLabFile::labRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records"); // each record's fields joined by "|"
    QTest::newRow("separator inside quotes") << "\"a, b\",2\n3,4" << QStringList{"a, b|2", "3|4"};
    QTest::newRow("line break inside quotes") << "\"one\ntwo\",1\n2,3\n" << QStringList{"one\ntwo|1", "2|3"};
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",5" << QStringList{"say \"hi\"|5"};
    QTest::newRow("quote inside a field is text") << "5\" board,1\n2,3" << QStringList{"5\" board|1", "2|3"};
    // An opening quote without a partner is plain text. Read as a real quote it would run to the
    // end of the text and swallow the record 2,3.
    QTest::newRow("a quote that never closes") << "\"open,1\n2,3" << QStringList{"\"open|1", "2|3"};
    // Empty fields at the end of a record go, so 1,2,, gives two fields. The CR goes with its line
    // feed, and the last line break starts no empty record.
    QTest::newRow("CR LF, padding dropped") << "1,2,,\r\n3,4\r\n" << QStringList{"1|2", "3|4"};
}

void TestLabFile::labRecords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    QStringList got;
    // One vector serves all the records, so each split must replace what the one before left;
    // appending would make the second record 1|2|3|4 in the CR LF row. Records and fields are
    // views, so the text must outlive them.
    QVector<QStringView> fields;
    for (QStringView record : velastra::split_lab_records(text)) {
        velastra::split_lab_fields(record, ',', fields);
        QStringList cells;
        // A view can only show characters that stand together in the text, so the doubled quotes
        // of the field with "hi" can be undone only by making a new string.
        for (QStringView field : fields)
            cells << velastra::lab_field_text(field);
        got << cells.join('|');
    }
    QCOMPARE(got, records);
}

void TestLabFile::labColumnChoice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<int>>("columns"); // time, HRR, THR from 1; 0 for none
    QTest::addColumn<QString>("warns");      // empty: no warning
    // HRR30s and THR600s come earlier but only begin with the wanted names. The columns named just
    // HRR and THR, units aside, win: 3 and 5.
    QTest::newRow("exact before partial") << QStringList{"Time", "HRR30s", "HRR [kW]", "THR600s", "THR (MJ)"}
                                          << QStringList{} << QList<int>{1, 3, 5} << "an exact name";
    QTest::newRow("specimen with specimen")
        << QStringList{"t", "HRR total", "HRR specimen", "THR total", "THR specimen"} << QStringList{}
        << QList<int>{1, 3, 5} << "a specimen's column";
    // The HRR chosen is the specimen's and the only THR is a total, so taking both would mix two
    // quantities. THR gets no column, and the warning says that it is computed.
    QTest::newRow("a total THR is not the specimen's")
        << QStringList{"Zeit", "HRR Probe", "HRR Brenner", "THR gesamt"} << QStringList{}
        << QList<int>{1, 2, 0} << "THR is computed";
    QTest::newRow("corrected before raw") << QStringList{"Time", "HRR raw", "HRR corrected"} << QStringList{}
                                          << QList<int>{1, 3, 0} << "corrected";
    QTest::newRow("by oxygen before by load cell") << QStringList{"Time", "HRR load cell", "HRR oxygen"}
                                                   << QStringList{} << QList<int>{1, 3, 0} << "load cell";
    QTest::newRow("no THR from the next column") << QStringList{"Elapsed time (s)", "热释放速率", "Mass"}
                                                 << QStringList{} << QList<int>{1, 2, 0} << QString();
    QTest::newRow("T in °C is no time")
        << QStringList{"T (°C)", "t (s)", "HRR (kW)"} << QStringList{} << QList<int>{2, 3, 0} << QString();
    // Here 50 is the name of column 3 and, as a number, lies beyond the four columns. Names are
    // tried first, so HRR is column 3.
    QTest::newRow("a name before a number")
        << QStringList{"Time", "25", "50", "70"} << QStringList{"--hrr-col", "50"} << QList<int>{1, 3, 0}
        << QString();
    // Letter case does not count: hrr matches HRR in full and so beats HRR_total, which comes
    // earlier but matches only in part.
    QTest::newRow("exact name before part of one")
        << QStringList{"Time", "HRR_total", "HRR"} << QStringList{"--hrr-col", "hrr"} << QList<int>{1, 3, 0}
        << QString();
    QTest::newRow("side by side: the first pair")
        << QStringList{"Time_3_75", "HRR_3_75", "Time_5_0", "HRR_5_0"} << QStringList{} << QList<int>{1, 2, 0}
        << "2 tests side by side";
    // Asking for HRR_b must move the time to Time_b in column 3 too, or the HRR of one test would
    // be set against the times of the other.
    QTest::newRow("side by side: HRR chooses its time")
        << QStringList{"Time_a", "HRR_a", "Time_b", "HRR_b"} << QStringList{"--hrr-col", "HRR_b"}
        << QList<int>{3, 4, 0} << "2 tests side by side";
}

void TestLabFile::labColumnChoice()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, args);
    QFETCH(QList<int>, columns);
    QFETCH(QString, warns);
    const auto choice = velastra::choose_lab_columns(names, {}, {}, names.size(), readOptions(args));
    QVERIFY2(choice.error.isEmpty(), qPrintable(choice.error));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A column not found has index -1 and so compares as 0.
    QCOMPARE((QList<int>{choice.time + 1, choice.hrr + 1, choice.thr + 1}), columns);
    if (warns.isEmpty())
        QVERIFY2(choice.warnings.isEmpty(), qPrintable(choice.warnings.join('\n')));
    else
        QVERIFY2(choice.warnings.join('\n').contains(warns), qPrintable(choice.warnings.join('\n')));
}

void TestLabFile::labFaults_data()
{
    labfixtures::addLabFaultRows();
}

// A fault has to show twice: in the values, which are compared row by row after mending, and in
// the report, which must contain each text in says.
void TestLabFile::labFaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(QList<int>, columns);
    QFETCH(Series, rows);
    QFETCH(QStringList, says);
    QFETCH(QString, renders);

    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, readOptions(args));
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::LabData &d = *read.data;
    // A computed THR counts as 0, no column, whatever index thr_col holds.
    QCOMPARE(
        (QList<int>{d.time_col.index + 1, d.hrr_col.index + 1, d.thr_computed ? 0 : d.thr_col.index + 1}),
        columns);
    // Three numbers make a row, so nine values stand for three times. Comparing the sizes first
    // keeps the loop from reading past the end of rows.
    QCOMPARE(d.time.size(), rows.size() / 3);
    for (int i = 0; i < d.time.size(); ++i) {
        QCOMPARE(d.time[i], rows[3 * i]);
        // The margin is absolute because QCOMPARE's relative one would accept only an exact 0
        // where 0 is expected, and a computed value may miss that by rounding.
        QVERIFY2(qAbs(d.hrr[i] - rows[3 * i + 1]) < 1e-9, qPrintable(QString::number(d.hrr[i])));
        QVERIFY2(qAbs(d.thr[i] - rows[3 * i + 2]) < 1e-9, qPrintable(QString::number(d.thr[i])));
    }
    const QString report = velastra::lab_report(QStringLiteral("export.csv"), d).join('\n');
    for (const QString &text : says)
        QVERIFY2(report.contains(text), qPrintable(report));
}

void TestLabFile::labUnits_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("kind");        // velastra::LabUnitKind
    QTest::addColumn<double>("scale");    // to s, kW (kW/m²) or MJ (MJ/m²)
    QTest::addColumn<QString>("refusal"); // why it cannot become kW; empty where it can
    using K = velastra::LabUnitKind;
    QTest::newRow("kW m-2") << "kW m-2" << int(K::PowerPerArea) << 1.0 << "";
    QTest::newRow("kW·m⁻²") << QStringLiteral("kW·m⁻²") << int(K::PowerPerArea) << 1.0 << "";
    // One W is 0.001 kW, so 500 W m^-2 is 0.5 kW/m². Only the prefix sets the scale; the way the
    // area is written does not.
    QTest::newRow("W m^-2") << "W m^-2" << int(K::PowerPerArea) << 1e-3 << "";
    QTest::newRow("kW/m^2") << "kW/m^2" << int(K::PowerPerArea) << 1.0 << "";
    QTest::newRow("kJ m-2") << "kJ m-2" << int(K::EnergyPerArea) << 1e-3 << "";
    // This starts like a power but is divided by a mass. Read as kW it would give believable but
    // wrong numbers, so it is Other with a scale of 1, and the refusal gives the reason.
    QTest::newRow("W/g") << "W/g" << int(K::Other) << 1.0 << "a value per mass";
    QTest::newRow("W g-1") << "W g-1" << int(K::Other) << 1.0 << "a value per mass";
    QTest::newRow("kW/kg") << "kW/kg" << int(K::Other) << 1.0 << "a value per mass";
    QTest::newRow("kW/m3") << "kW/m3" << int(K::Other) << 1.0 << "a value per volume";
    QTest::newRow("°C") << QStringLiteral("°C") << int(K::Other) << 1.0 << "a temperature";
    QTest::newRow("%") << "%" << int(K::Other) << 1.0 << "a fraction or concentration";
    QTest::newRow("kg/s") << "kg/s" << int(K::Other) << 1.0 << "a flow";
    QTest::newRow("m s-1") << "m s-1" << int(K::Other) << 1.0 << "no unit of power";
    // Words that are no unit give None and no refusal, unlike a unit that is known to be the wrong
    // one.
    QTest::newRow("a name") << "Heat release" << int(K::None) << 1.0 << "";
}

void TestLabFile::labUnits()
{
    QFETCH(QString, unit);
    QFETCH(int, kind);
    QFETCH(double, scale);
    QFETCH(QString, refusal);
    QCOMPARE(int(velastra::lab_unit_kind(unit)), kind);
    QCOMPARE(velastra::lab_unit_scale(unit), scale);
    QCOMPARE(velastra::lab_unit_refusal(unit), refusal);
}

// Stamps with hours become seconds since the first row: 10:00:00, 10:00:03 and 10:01:00 give 0, 3
// and 60.
void TestLabFile::labClockTimes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Series>("times");
    QTest::newRow("hh:mm:ss") << QByteArray("Zeit;HRR;THR\n10:00:00;0;0\n10:00:03;3;1\n10:01:00;6;2\n")
                              << Series{0, 3, 60};
    QTest::newRow("hh:mm:ss.f") << QByteArray("Time,HRR,THR\n09:59:59.5,0,0\n10:00:00.5,3,1\n")
                                << Series{0, 1};
    // A clock under an hour is the time since the test's start as written.
    QTest::newRow("mm:ss") << QByteArray("Time,HRR,THR\n04:55,0,0\n05:00,3,1\n05:05,6,2\n")
                           << Series{295, 300, 305};
    // Without the date 00:00:01 would lie almost a day before 23:59:58; with it the time goes on
    // to 3 s.
    QTest::newRow("date and time, over midnight")
        << QByteArray("Time,HRR,THR\n2026-01-05 23:59:58,0,0\n2026-01-06 00:00:01,3,1\n") << Series{0, 3};
}

void TestLabFile::labClockTimes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Series, times);
    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, {});
    QVERIFY2(read.data, qPrintable(read.error));
    QVERIFY(read.data->clock_time);
    QCOMPARE(read.data->time, times);
}

void TestLabFile::labSmokeAndNotes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sprColumn"); // from 1; 0 for none
    QTest::addColumn<QVector<double>>("spr");
    QTest::addColumn<QString>("note"); // a line outside the data that the notes hold; empty: none
    QTest::addColumn<QString>("warns");

    QTest::newRow("SBI export: SPR in m²/s, metadata kept")
        << sbiMetadataExport() << 4 << QVector<double>{0.01, 0.01} << "t0;300 s" << QString();
    QTest::newRow("the rate before its average") << QByteArray("Time,HRR,SPR60s,SPR\n0,1,5,0.5\n3,2,6,0.7\n")
                                                 << 4 << QVector<double>{0.5, 0.7} << QString() << QString();
    // The gap at 3 s lies halfway between 0.2 at 0 s and 0.6 at 6 s, so it is filled with 0.4 and
    // a warning tells of it. The line after the blank one is no row of data and goes to the notes.
    QTest::newRow("Chinese name, a gap bridged, a summary after the data")
        << QStringLiteral("时间,热释放速率,产烟速率\n0,1,0.2\n3,2,-\n6,3,0.6\n\nFIGRA_0.2MJ,12.5\n").toUtf8()
        << 3 << QVector<double>{0.2, 0.4, 0.6} << "FIGRA_0.2MJ,12.5"
        << "SPR column hold no number";
    QTest::newRow("no smoke column") << coneUnitsExport() << 0 << QVector<double>{} << "Specimen,PMMA"
                                     << QString();
    QTest::newRow("a smoke column of no number is left out")
        << QByteArray("Time,HRR,SPR\n0,1,-\n3,2,-\n") << 0 << QVector<double>{} << QString()
        << "SPR column (column 3) holds no number";
}

void TestLabFile::labSmokeAndNotes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sprColumn);
    QFETCH(QVector<double>, spr);
    QFETCH(QString, note);
    QFETCH(QString, warns);
    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, {});
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::LabData &data = *read.data;
    QCOMPARE(data.spr_col.index + 1, sprColumn);
    // Two expected values stand for the ends of a longer column, while a column of two is compared
    // whole. The size test also keeps first() and last() off an empty vector, which then fails in
    // the plain comparison.
    if (spr.size() == 2 && data.spr.size() > 2) // the first and the last of a long file
        QCOMPARE((QVector<double>{data.spr.first(), data.spr.last()}), spr);
    else
        QCOMPARE(data.spr, spr);
    // The notes are a list, so contains asks for a whole line equal to the note, not for a part of
    // one.
    if (!note.isEmpty())
        QVERIFY2(data.notes.contains(note), qPrintable(data.notes.join(" | ")));
    const QString report = velastra::lab_report(QStringLiteral("f"), data).join('\n');
    // The report's own SPR line must be there exactly when a column was taken. The warning about a
    // column left out is worded without the colon and so does not match.
    QCOMPARE(report.contains(QLatin1String("  SPR: column")), sprColumn > 0);
    if (!warns.isEmpty())
        QVERIFY2(report.contains(warns), qPrintable(report));
}

// The main made here starts a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class stands in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLabFile)
#include "tst_labfile.moc"
