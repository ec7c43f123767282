#include "common/probe.h"
#include "common/testsupport.h"
#include "data/curvefile.h"
#include "data/labfile.h"
#include "data/curvegrid.h"
#include "data/labreport.h"
#include "chart/axisfit.h"

#include <QBuffer>
#include <QProcess>
#include <QTextCodec>
#include <QMessageBox>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace testsupport;

using Series = QVector<double>;

namespace {

velastra::CurveColumns readBytes(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return velastra::read_curve_columns(buffer);
}

QByteArray utf16WithMark(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : QString(QChar(0xFEFF)) + text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += littleEndian ? QByteArray{1, low} + high : QByteArray{1, high} + low;
    }
    return bytes;
}

QByteArray encoded(const QString &text, const char *codec)
{
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}

// Lab-style exports, each shaped like a real instrument's or spreadsheet's, with made-up numbers.
QByteArray sbiMetadataExport()
{
    QString text =
        QStringLiteral("Laboratoire d'essais;Fire Lab Süd\nNorme;EN 13823\nProduit;Panneau décoré\n"
                       "Date;05.01.2026\nt0;300 s\n\nTemps (s);HRR (kW);THR (MJ);SPR (m²/s)\n");
    for (int i = 0; i <= 520; ++i)
        text += QStringLiteral("%1;%2;%3;0,01\n")
                    .arg(i * 3)
                    .arg(QString::number(i * 0.5, 'f', 1).replace('.', ','))
                    .arg(QString::number(i * 0.01, 'f', 2).replace('.', ','));
    return encoded(text, "Windows-1252");
}

QByteArray sbiHeaderExport()
{
    QByteArray text = "Time,HRR,THR,SMOGRA\n";
    for (int i = 0; i < 520; ++i)
        text += QByteArray::number(i * 3) + ',' + QByteArray::number(i * 10) + ',' +
                QByteArray::number(i * 0.5) + ",1\n";
    return text + "\nEnd of test\n";
}

QByteArray coneUnitsExport()
{
    QByteArray text = "Cone calorimeter ISO "
                      "5660-1\r\nSpecimen,PMMA\r\n\r\nTime,Mass,HRR,THR\r\n[s],[g],[kW/m2],[MJ/m2]\r\n";
    for (int i = 0; i < 240; ++i)
        text += QByteArray::number(i * 5) + ',' + QByteArray::number(80 - i * 0.1) + ',' +
                QByteArray::number(i < 2 ? -0.5 : i * 2.0) + ',' + QByteArray::number(i * 0.05) + "\r\n";
    return text;
}

QByteArray coneWithoutThr()
{
    QByteArray text = "Time,Mass,HRR\n[s],[g],[kW/m2]\n";
    for (int i = 0; i <= 60; ++i)
        text += QByteArray::number(i) + ',' + QByteArray::number(80 - i * 0.01) + ',' +
                QByteArray::number(i >= 10 ? 100 : 0) + '\n';
    return text;
}

QByteArray excelUnicodeText()
{
    QString text = QStringLiteral("时间(s)\t热释放速率(kW)\t总热释放(MJ)\r\n");
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("%1\t%2\t%3\r\n").arg(i * 3).arg(i * 2.5).arg(i * 0.1);
    return utf16WithMark(text, true);
}

QByteArray roomTestGbk()
{
    QString text =
        QStringLiteral("时间,燃烧器热释放速率(kW),总热释放速率(kW),试样热释放速率(kW),总热释放量(MJ)\n");
    for (int i = -5; i < 50; ++i)
        text += QStringLiteral("%1,%2,%3,%4,%5\n").arg(i * 6).arg(100).arg(150 + i).arg(50 + i).arg(i * 0.9);
    return encoded(text, "GBK");
}

// Exports shaped after the faults of lab files, with made-up numbers: each one misread before.
QByteArray gapsAndRemarks()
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

QByteArray zerosThenThousands()
{
    // Rows of zeros first ("0;0;0" says nothing of the decimal mark), then "1.234,5".
    QByteArray text = "Zeit;HRR;THR;Status\n";
    for (int i = 0; i < 6; ++i)
        text += QByteArray::number(i * 3) + ";0;0;0\n";
    return text + "18;1.234,5;0,5;7\n21;2.345,25;1,25;7\n24;987,5;2;7\n";
}

QByteArray spaceGroups()
{
    // A space, a no-break space and a narrow no-break space between the thousands.
    return QStringLiteral("Time\tHRR\tTHR\n0\t1\u202F234,5\t0,5\n3\t1\u00A0500,25\t0,75\n6\t1 000\t1,5\n")
        .toUtf8();
}

QByteArray commaThousands()
{
    return "Time\tHRR\tTHR\n0\t1,234.5\t0.5\n3\t1234.5\t1\n6\t2,000\t1.5\n";
}

QByteArray quotedFields()
{
    return "\"Laboratory\",\"Fire Lab \"\"North\"\", Hall 2\"\n\"Remark\",\"line one\nline two\"\n\n"
           "\"Time (s)\",\"HRR (kW)\",\"THR (MJ)\",\"Note\"\n\"0\",\"0\",\"0\",\"\"\n"
           "\"3\",\"12.5\",\"0.02\",\"ignition, flame\"\n\"6\",\"20\",\"0.05\",\"\"\n";
}

QByteArray roomFamilies()
{
    QByteArray text = "Time (s),HRR_burner (kW),HRR_total (kW),HRR_specimen (kW),THR_total (MJ),"
                      "THR_specimen (MJ),HRR30s (kW)\n";
    for (int t = 0; t < 30; t += 3)
        text += QByteArray::number(t) + ",100," + QByteArray::number(150 + t) + ',' +
                QByteArray::number(50 + t) + ',' + QByteArray::number(t * 0.1) + ',' +
                QByteArray::number(t * 0.05) + ',' + QByteArray::number(40 + t) + '\n';
    return text;
}

QByteArray sbiAverages()
{
    QByteArray text = "Time,HRR30s,HRR,THR600s,THR\n";
    for (int t = 0; t < 30; t += 3)
        text += QByteArray::number(t) + ',' + QByteArray::number(t) + ',' + QByteArray::number(2 * t) + ',' +
                QByteArray::number(t * 0.01) + ',' + QByteArray::number(t * 0.02) + '\n';
    return text;
}

QByteArray coneUnitsUnderNames()
{
    QByteArray text = "Time,Mass,MLR,HRRPUA,O2,CO\ns,g,g/s,kW/m²,%,ppm\n";
    for (int t = 0; t < 20; t += 2)
        text += QByteArray::number(t) + ',' + QByteArray::number(80 - t * 0.1) + ",0.01," +
                QByteArray::number(t * 2.0) + ",20.9,12\n";
    return text;
}

QByteArray loggerFourRows()
{
    return "CH00,CH01,CH02,CH03\nTime,HRR_raw,HRR_corr,Temp\n"
           "TIME,RATE OF HEAT RELEASE,RATE OF HEAT RELEASE (CORRECTED),GAS TEMPERATURE\ns,W,W,K\n"
           "0,0,0,300\n1,1490000,1500000,310\n2,1600000,1610000,320\n";
}

QByteArray loggerUnitUnknownHere()
{
    // Channel ids, short names, descriptions holding ";", then units, one of them none the reader
    // knows by itself (mol/mol).
    return "C1,C2,C3,C4,C5\nTime,T_duct,V_duct,X_O2,HRR\n"
           "Time since start; logger,Duct temperature; thermocouple,Duct velocity; probe,"
           "Oxygen; analyser,Heat release rate; oxygen consumption\n"
           "s,K,m/s,mol/mol,W\n0,300,1.5,0.2095,0\n1,310,1.5,0.2,1500000\n2,320,1.6,0.19,2400000\n";
}

// Rows of "time,HRR,THR" at 3 s, HRR 10 per row and THR 1, from row first to row end.
QByteArray threeColumnRows(int first, int end)
{
    QByteArray text;
    for (int i = first; i < end; ++i)
        text +=
            QByteArray::number(i * 3) + ',' + QByteArray::number(i * 10) + ',' + QByteArray::number(i) + '\n';
    return text;
}

Series threeColumnSeries(int first, int end)
{
    Series rows;
    for (int i = first; i < end; ++i)
        rows << i * 3 << i * 10 << i;
    return rows;
}

QByteArray sideBySide()
{
    return "Time_a,HRR_a,Time_b,HRR_b\n0,0,0,0\n1,10,1,5\n2,20,2,6\n3,30,NaN,NaN\n";
}

QByteArray badRowsNearTheTop()
{
    // A NUL, a row of dashes and bytes that are no text, among headerless rows 1 s apart.
    return QByteArray("0,0\n1.5,0.01\n\0\0\n3,0.02\n-,-\n4,0.05\n\xFF,\xFE\n5,0.06\n", 45);
}

QByteArray utf32WithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE\0\0", 4);
    for (const uint c : text.toUcs4()) {
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((c >> (8 * k)) & 0xFF);
    }
    return bytes;
}

velastra::LabReadOptions readOptions(const QStringList &args)
{
    velastra::LabReadOptions options;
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

QString runImport(const QStringList &args, const QString &dir, int *exitCode, QByteArray *out = nullptr)
{
    const RenderRun run = runProgram(QStringLiteral("velastra-import"), args, dir, {}, 60000);
    *exitCode = run.exitCode;
    if (out)
        *out = run.out;
    return run.err;
}

// A path that exists as a file entry but that no one, root included, can open for reading.
class SocketFile {
public:
    explicit SocketFile(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        qstrncpy(address.sun_path, native.constData(), sizeof(address.sun_path));
        bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    }
    ~SocketFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    SocketFile(const SocketFile &) = delete;
    SocketFile &operator=(const SocketFile &) = delete;
    bool bound = false;

private:
    int fd;
};

const QByteArray kThreeRows("10,1\n20,2.5\n30,4\n");

} // namespace

class TestCurveFile : public QObject {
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
    void axisNamesCarryUnits_data();
    void axisNamesCarryUnits();
    void windowFilesRowForRow_data();
    void windowFilesRowForRow();
    void labClockTimes_data();
    void labClockTimes();
    void badLabExports_data();
    void badLabExports();
    void importWritesTheWindowsFile();
    void windowWarnsAboutLabExports_data();
    void windowWarnsAboutLabExports();
    void singleLine_data();
    void singleLine();
    void wholeFile_data();
    void wholeFile();
    void unopenablePaths_data();
    void unopenablePaths();
    void startUpLoadsDefault();
    void missingDefaultGoesToStderrOnly();
    void reloadRebuildsFromScratch();
    void cancelledDialogChangesNothing();
    void unopenableFileWarnsAndLeavesSeriesEmpty();
};

void TestCurveFile::singleLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("hrr");
    QTest::addColumn<double>("thr");

    QTest::newRow("third field ignored") << "12.5 , 3.1 ,x" << 12.5 << 3.1;
    QTest::newRow("empty first field") << ",5" << 0.0 << 5.0;
    QTest::newRow("empty second field") << "7," << 7.0 << 0.0;
    QTest::newRow("exponent") << "1e2,2" << 100.0 << 2.0;
    QTest::newRow("decimal commas") << "12,5,3,1" << 12.0 << 5.0;
    QTest::newRow("semicolon") << "5;2,1" << 0.0 << 1.0;
    QTest::newRow("title line") << "HRR,THR" << 0.0 << 0.0;
    QTest::newRow("signs") << "-2.5,+3" << -2.5 << 3.0;
    QTest::newRow("tabs trimmed") << "\t4\t,\t5\t" << 4.0 << 5.0;
    QTest::newRow("locale decimal point is not C") << "1.000,5" << 1.0 << 5.0;
    QTest::newRow("one field") << "42" << 42.0 << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0 << 0.0;
    QTest::newRow("number then text") << "12kW,3" << 0.0 << 3.0;
}

void TestCurveFile::singleLine()
{
    QFETCH(QString, line);
    QFETCH(double, hrr);
    QFETCH(double, thr);
    const auto columns = readBytes(line.toUtf8() + '\n');
    QCOMPARE(columns.hrr, Series{hrr});
    QCOMPARE(columns.thr, Series{thr});
}

void TestCurveFile::wholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Series>("hrr");
    QTest::addColumn<Series>("thr");

    QTest::newRow("empty file") << QByteArray() << Series{} << Series{};
    QTest::newRow("first line empty") << QByteArray("\n1,2\n3,4\n") << Series{} << Series{};
    QTest::newRow("empty line in the middle") << QByteArray("1,2\n\n3,4\n") << Series{1} << Series{2};
    QTest::newRow("no line end after the last line")
        << QByteArray("1,2\n3,4") << Series{1, 3} << Series{2, 4};
    QTest::newRow("line end after the last line") << QByteArray("1,2\n3,4\n") << Series{1, 3} << Series{2, 4};
    QTest::newRow("CR LF") << QByteArray("1,2\r\n3,4\r\n") << Series{1, 3} << Series{2, 4};
    QTest::newRow("CR LF empty line ends the data")
        << QByteArray("1,2\r\n\r\n3,4\r\n") << Series{1} << Series{2};
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "1,2\n3,4\n")
                                << Series{1, 3} << Series{2, 4};
    QTest::newRow("UTF-16LE mark") << utf16WithMark(QStringLiteral("1,2\r\n3,4\r\n"), true) << Series{1, 3}
                                   << Series{2, 4};
    QTest::newRow("UTF-16BE mark") << utf16WithMark(QStringLiteral("1,2\n3,4\n"), false) << Series{1, 3}
                                   << Series{2, 4};
    // A lone CR does not end a line: "1\r2" is one field, and not a number.
    QTest::newRow("lone CR inside a field") << QByteArray("1\r2,3\n4,5\n") << Series{0, 4} << Series{3, 5};
    QTest::newRow("lone CR before a comma") << QByteArray("1\r,3\n") << Series{1} << Series{3};
    QTest::newRow("line of blanks is a row")
        << QByteArray("1,2\n   \n3,4\n") << Series{1, 0, 3} << Series{2, 0, 4};
    // A row with one field keeps its place, so every later row stays in its measuring interval.
    QTest::newRow("row with one field") << QByteArray("1,2\n5\n3,4\n") << Series{1, 5, 3} << Series{2, 0, 4};
    QTest::newRow("title row is row 0") << QByteArray("HRR,THR\n1,2\n") << Series{0, 1} << Series{0, 2};
}

void TestCurveFile::wholeFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Series, hrr);
    QFETCH(Series, thr);
    const auto columns = readBytes(bytes);
    QCOMPARE(columns.hrr, hrr);
    QCOMPARE(columns.thr, thr);

    // The same bytes read from a file give the same columns.
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), bytes);
    const auto fromFile = velastra::read_curve_file(scratch.file("data.csv"));
    QVERIFY(fromFile.has_value());
    QCOMPARE(fromFile->hrr, hrr);
    QCOMPARE(fromFile->thr, thr);
}

void TestCurveFile::unopenablePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "missing.csv";
    QTest::newRow("directory") << "folder";
    QTest::newRow("socket") << "socket.csv";
}

void TestCurveFile::unopenablePaths()
{
    QFETCH(QString, name);
    ScratchDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("folder")));
    SocketFile socket(scratch.file("socket.csv"));
    QVERIFY(socket.bound);
    QVERIFY(!velastra::read_curve_file(scratch.file(name)).has_value());
}

void TestCurveFile::startUpLoadsDefault()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), kThreeRows);
    QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the source video ./test.mp4");
    MainWindow w;
    MainWindowProbe p(w);
    QCOMPARE(p.hrr_data(), (Series{10, 20, 30}));
    QCOMPARE(p.thr_data(), (Series{1, 2.5, 4}));
    QVERIFY(p.plot_keys().isEmpty());
}

void TestCurveFile::missingDefaultGoesToStderrOnly()
{
    ScratchDir scratch;
    QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the source video ./test.mp4");
    QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the curve file ./data.csv");
    MainWindow w;
    MainWindowProbe p(w);
    QVERIFY(p.hrr_data().isEmpty());
    QVERIFY(p.thr_data().isEmpty());
    QVERIFY(warnings(w).isEmpty());
}

void TestCurveFile::reloadRebuildsFromScratch()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), kThreeRows);
    scratch.write(QStringLiteral("other.csv"), QByteArray("7,0.5\n8,0.75\n"));
    MainWindow w;
    MainWindowProbe p(w);
    p.set_plotted({0, 3}, {20, 30}, {2.5, 4});
    p.set_frame_count(150);
    p.set_data_index(2);
    p.set_shown_index(2);
    p.set_elapsed_seconds(6);

    for (const QString &name : {QStringLiteral("other.csv"), QStringLiteral("other.csv")}) {
        auto seen = answerNextFileDialog(scratch.file(name));
        p.ui().btn_data->click();
        QVERIFY(seen->found);
        QCOMPARE(p.ui().data_file->text(), scratch.file(name));
        QCOMPARE(p.hrr_data(), (Series{7, 8}));
        QCOMPARE(p.thr_data(), (Series{0.5, 0.75}));
        QVERIFY(p.plot_keys().isEmpty());
        QVERIFY(p.plot_hrr().isEmpty());
        QVERIFY(p.plot_thr().isEmpty());
        QCOMPARE(p.frame_count(), 150);
        QCOMPARE(p.data_index(), 2);
        QCOMPARE(p.shown_index(), 2);
        QCOMPARE(p.elapsed_seconds(), 6);
    }
    QVERIFY(warnings(w).isEmpty());
}

void TestCurveFile::cancelledDialogChangesNothing()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), kThreeRows);
    MainWindow w;
    MainWindowProbe p(w);
    p.set_plotted({0}, {20}, {2.5});
    auto seen = answerNextFileDialog(QString());
    p.ui().btn_data->click();
    QVERIFY(seen->found);
    QCOMPARE(p.ui().data_file->text(), QStringLiteral("./data.csv"));
    QCOMPARE(p.hrr_data(), (Series{10, 20, 30}));
    QCOMPARE(p.plot_keys(), Series{0});
    QCOMPARE(p.plot_hrr(), Series{20});
    QCOMPARE(p.plot_thr(), Series{2.5});
    QVERIFY(warnings(w).isEmpty());
}

void TestCurveFile::unopenableFileWarnsAndLeavesSeriesEmpty()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), kThreeRows);
    SocketFile socket(scratch.file("曲线.csv"));
    QVERIFY(socket.bound);
    MainWindow w;
    MainWindowProbe p(w);
    p.set_plotted({0}, {20}, {2.5});
    auto seen = answerNextFileDialog(scratch.file("曲线.csv"));
    p.ui().btn_data->click();
    QVERIFY(seen->found);
    QCOMPARE(p.ui().data_file->text(), scratch.file("曲线.csv"));
    QVERIFY(p.hrr_data().isEmpty());
    QVERIFY(p.thr_data().isEmpty());
    QVERIFY(p.plot_keys().isEmpty());
    QCOMPARE(warnings(w).size(), 1);
    QMessageBox *box = warnings(w).first();
    QVERIFY(!box->isModal());
    QVERIFY(box->text().contains(scratch.file("曲线.csv")));
    QVERIFY(box->text().contains(QStringLiteral("无法打开曲线数据文件")));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCurveFile::labExports_data()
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
    QTest::newRow("cone, metadata, units row, per area, CR LF")
        << coneUnitsExport() << "UTF-8"
        << "," << QStringList{"1 Time [s]", "3 HRR [kW/m2]", "4 THR [MJ/m2]"} << 240 << 10
        << Series{0, -0.5, 0, 50, 20, 0.5, 1195, 478, 11.95};
    QTest::newRow("Excel Unicode Text, UTF-16 and tabs, Chinese header")
        << excelUnicodeText() << "UTF-16 LE"
        << "tab" << QStringList{"1 时间(s) [s]", "2 热释放速率(kW) [kW]", "3 总热释放(MJ) [MJ]"} << 20 << 10
        << Series{0, 0, 0, 30, 25, 1, 57, 47.5, 1.9};
    QTest::newRow("room test, GBK, three HRR columns, negative times")
        << roomTestGbk() << "GB18030"
        << "," << QStringList{"1 时间 []", "4 试样热释放速率(kW) [kW]", "5 总热释放量(MJ) [MJ]"} << 55 << 5
        << Series{-30, 45, -4.5, 0, 50, 0, 294, 99, 44.1};
    QTest::newRow("the window's own format") << QByteArray("0,0\n12.5,0.04\n48.1,0.13\n") << "UTF-8"
                                             << "," << QStringList{"0  []", "1  []", "2  []"} << 3 << 1
                                             << Series{0, 0, 0, 1, 12.5, 0.04, 2, 48.1, 0.13};
}

void TestCurveFile::labExports()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    QFETCH(int, middle);
    QFETCH(Series, firstMiddleLast);

    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, {});
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::LabData &d = *read.data;
    QCOMPARE(d.encoding, encoding);
    QCOMPARE(d.delimiter == '\t' ? QStringLiteral("tab") : QString(d.delimiter), delimiter);
    auto describe = [](const velastra::LabColumn &c) {
        return QStringLiteral("%1 %2 [%3]").arg(c.index + 1).arg(c.name, c.unit);
    };
    QCOMPARE(QStringList({describe(d.time_col), describe(d.hrr_col), describe(d.thr_col)}), columns);
    QCOMPARE(d.time.size(), rows);
    QCOMPARE(d.hrr.size(), rows);
    QCOMPARE(d.thr.size(), rows);
    const int at[] = {0, middle, rows - 1};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(d.time[at[k]], firstMiddleLast[3 * k]);
        QCOMPARE(d.hrr[at[k]], firstMiddleLast[3 * k + 1]);
        QCOMPARE(d.thr[at[k]], firstMiddleLast[3 * k + 2]);
    }
    QVERIFY(!d.thr_computed);
}

void TestCurveFile::labClockTimes_data()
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
    QTest::newRow("date and time, over midnight")
        << QByteArray("Time,HRR,THR\n2026-01-05 23:59:58,0,0\n2026-01-06 00:00:01,3,1\n") << Series{0, 3};
}

void TestCurveFile::labClockTimes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Series, times);
    const velastra::LabReadResult read = velastra::read_lab_bytes(bytes, {});
    QVERIFY2(read.data, qPrintable(read.error));
    QVERIFY(read.data->clock_time);
    QCOMPARE(read.data->time, times);
}

void TestCurveFile::badLabExports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args"); // for both programs
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("renderRefuses"); // false: only the importer, which has no row to write

    QTest::newRow("no numbers") << QByteArray("Laboratory report\nno data here\n") << QStringList{}
                                << "no row of numbers" << true;
    QTest::newRow("time goes backwards") << QByteArray("Time,HRR,THR\n0,1,1\n3,2,2\n1,3,3\n") << QStringList{}
                                         << "goes backwards in line 4" << true;
    QTest::newRow("named column missing")
        << sbiHeaderExport() << QStringList{"--hrr-col", "specimen"}
        << "HRR column 'specimen' does not exist; the columns are: Time, HRR" << true;
    // Found by fuzzing: a clock of 2222222222222222 hours asked for a grid of 10^15 rows.
    QTest::newRow("time far beyond any test")
        << QByteArray::fromBase64("WmVpdDtIUlIKMDk6MDA6MDA7MjIyMjIyMjIyCjIyMjIyMjIyMjIyMjIyMjI6MDY7Ngo=")
        << QStringList{} << "is the time column in seconds?" << true;
    QTest::newRow("time in milliseconds") << QByteArray("Time,HRR,THR\n0,1,1\n1500000000000,2,2\n")
                                          << QStringList{} << "more than 20000000 rows" << true;
    QTest::newRow("no column says HRR: mass only")
        << QByteArray("Time,Mass,MLR\ns,g,g/s\n0,80,0\n1,79.9,0.1\n2,79.7,0.2\n") << QStringList{}
        << "no column's name says HRR; the columns are: column 1 \"Time\" [s], column 2 \"Mass\" [g], column "
           "3 "
           "\"MLR\" [g/s]; name the HRR column with --hrr-col"
        << true;
    QTest::newRow("no column says HRR: heat-flux names")
        << QByteArray("Time,25,50,70\n0,0,0,0\n1,10,20,30\n") << QStringList{} << "column 2 \"25\"" << true;
    QTest::newRow("no column says HRR: a temperature first")
        << QByteArray("Temperature (K),Time (s),Mass (kg)\n300,0,1.2\n310,1,1.1\n") << QStringList{}
        << "no column's name says HRR" << true;
    QTest::newRow("column number beyond the rows")
        << sbiHeaderExport() << QStringList{"--thr-col", "9"} << "THR column 9 does not exist" << true;
    QTest::newRow("HRR per mass")
        << QByteArray("Time (s),Temperature (C),HRR (W/g)\n0,100,0\n1,110,50\n2,120,300\n") << QStringList{}
        << "column 3 \"HRR (W/g)\" [W/g] cannot be read as HRR: W/g is a value per mass, which cannot "
           "become kW"
        << true;
    QTest::newRow("the only HRR column empty")
        << QByteArray("Time (s),HRR (kW),Mass (g)\n0,,80\n1,,79\n2,,78\n") << QStringList{}
        << "column 2 \"HRR (kW)\" [kW] holds no number in any row, and no other column's name says HRR"
        << true;
    QTest::newRow("every time before 0")
        << QByteArray("Time,HRR,THR\n-30,0,0\n-20,10,1\n-10,20,2\n") << QStringList{}
        << "every sample lies before data time 0 (its time runs from -30 to -10 s)" << false;
    QTest::newRow("a line of 17 MB") << "Time,HRR,THR\n0,0,0\n1," + QByteArray(17 << 20, '7') + ",1\n2,3,4\n"
                                     << QStringList{} << "line 3 is longer than 16 MB" << true;
}

void TestCurveFile::badLabExports()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QFETCH(bool, renderRefuses);

    ScratchDir scratch;
    scratch.write(QStringLiteral("export.csv"), bytes);
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    int code = 0;
    const QString imported = runImport(QStringList{"export.csv"} + args, scratch.path(), &code);
    QCOMPARE(code, 1);
    QVERIFY2(imported.contains(says), qPrintable(imported));
    QVERIFY(!QFile::exists(scratch.file("data.csv")));
    if (!renderRefuses)
        return;
    // Only the window's timing resamples the rows onto a grid, so only it meets a grid too long.
    const QStringList timing =
        says.contains("rows") || says.contains("seconds?") ? QStringList{"--as-window"} : QStringList{};
    const RenderRun rendered = runRender(QStringList{"--data", "export.csv"} + args + timing, scratch.path());
    QCOMPARE(rendered.exitCode, 1);
    QVERIFY2(rendered.err.contains(says), qPrintable(rendered.err));
    QVERIFY(!QFile::exists(scratch.file("out.mp4")));
}

void TestCurveFile::importWritesTheWindowsFile()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("cone.csv"), coneWithoutThr());
    int code = 0;
    QByteArray out;
    const QString report =
        runImport({"cone.csv", "--out", "-", "--refresh", "5"}, scratch.path(), &code, &out);
    QCOMPARE(code, 0);
    QVERIFY2(report.contains("computed from HRR"), qPrintable(report));
    QVERIFY2(report.contains("kW/m2"), qPrintable(report));
    // 100 kW/m² from 10 s on: by trapezoids 50 at 10 s..., 100 * (t - 10) + 50 kJ from 11 s on.
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.size(), 13 + 1); // 0, 5, ..., 60 s and the last line end
    QCOMPARE(lines[0], QByteArray("0,0"));
    QCOMPARE(lines[2], QByteArray("100,0.05"));  // at 10 s: the step from 9 to 10 s
    QCOMPARE(lines[12], QByteArray("100,5.05")); // at 60 s: 0.05 + 50 s * 100 kW/m2
    QCOMPARE(lines[13], QByteArray());

    // The file written beside it reads back in the window as it was written.
    QCOMPARE(runImport({"cone.csv", "--refresh", "5", "--quiet"}, scratch.path(), &code), QString());
    QCOMPARE(code, 0);
    const auto columns = velastra::read_curve_file(scratch.file("data.csv"));
    QVERIFY(columns);
    QCOMPARE(columns->hrr.size(), 13);
    QCOMPARE(columns->thr.last(), 5.05);
    QVERIFY(velastra::curve_file_doubts(*columns).isEmpty());
    // An existing output is kept without --overwrite.
    QVERIFY(runImport({"cone.csv"}, scratch.path(), &code).contains("--overwrite"));
    QCOMPARE(code, 1);
}

void TestCurveFile::windowWarnsAboutLabExports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");   // empty: no warning
    QTest::addColumn<bool>("atStartUp"); // loaded as ./data.csv when the window starts, else by the button
    for (const bool atStartUp : {false, true}) {
        auto row = [atStartUp](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                QLatin1String(what), atStartUp ? QStringLiteral("at start-up") : QStringLiteral("button"))));
        };
        row("a curve file") << QByteArray("0,0\n12.5,0.04\n48.1,0.13\n") << QString() << atStartUp;
        row("semicolons") << sbiMetadataExport() << "分号" << atStartUp;
        row("time first") << QByteArray("0,5,1\n3,7,2\n6,9,3\n9,4,4\n") << "固定步长" << atStartUp;
        row("no two numbers") << QByteArray("a,b\nc,d\n") << "两个数字" << atStartUp;
    }
}

void TestCurveFile::windowWarnsAboutLabExports()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QFETCH(bool, atStartUp);
    ScratchDir scratch;
    const QString name = atStartUp ? QStringLiteral("data.csv") : QStringLiteral("export.csv");
    const QString path = atStartUp ? QStringLiteral("./data.csv") : scratch.file(name);
    scratch.write(name, bytes);
    if (atStartUp && !says.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^velastra: "));
    MainWindow w;
    w.show();
    if (!atStartUp) {
        answerNextFileDialog(path);
        MainWindowProbe(w).ui().btn_data->click();
    }
    w.show_start_up_warnings(); // as the program does once the window shows
    if (says.isEmpty()) {
        QVERIFY(warnings(w).isEmpty());
        return;
    }
    QCOMPARE(warnings(w).size(), 1);
    const QString text = warnings(w).first()->text();
    QVERIFY2(text.contains(says) && text.contains("velastra-import"), qPrintable(text));
    QVERIFY(!warnings(w).first()->isModal());
    // The path stands on a line of its own, so that it is not broken after its "./".
    QVERIFY2(text.split(QLatin1Char('\n')).contains(path), qPrintable(text));
}

void TestCurveFile::labNumbers_data()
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
    QTest::newRow("scientific zero") << "0.000E+00"
                                     << "." << 0.0;
    QTest::newRow("trailing point") << "0."
                                    << "." << 0.0;
    QTest::newRow("NaN") << "NaN"
                         << "." << qQNaN();
    QTest::newRow("infinity") << "1e999"
                              << "." << qQNaN();
}

void TestCurveFile::labNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, layout);
    QFETCH(double, value);
    velastra::LabLayout l;
    l.decimal = layout[0];
    if (layout.size() > 1 && layout[1] != 's')
        l.thousands = layout[1];
    l.space_groups = layout.endsWith('s');
    const auto number = velastra::lab_number(field, l);
    if (qIsNaN(value))
        QVERIFY(!number);
    else
        QCOMPARE(number.value_or(qQNaN()), value);
}

void TestCurveFile::labRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records"); // each record's fields joined by "|"
    QTest::newRow("separator inside quotes") << "\"a, b\",2\n3,4" << QStringList{"a, b|2", "3|4"};
    QTest::newRow("line break inside quotes") << "\"one\ntwo\",1\n2,3\n" << QStringList{"one\ntwo|1", "2|3"};
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",5" << QStringList{"say \"hi\"|5"};
    QTest::newRow("quote inside a field is text") << "5\" board,1\n2,3" << QStringList{"5\" board|1", "2|3"};
    QTest::newRow("a quote that never closes") << "\"open,1\n2,3" << QStringList{"\"open|1", "2|3"};
    QTest::newRow("CR LF, padding dropped") << "1,2,,\r\n3,4\r\n" << QStringList{"1|2", "3|4"};
}

void TestCurveFile::labRecords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    QStringList got;
    QVector<QStringView> fields;
    for (QStringView record : velastra::split_lab_records(text)) {
        velastra::split_lab_fields(record, ',', fields);
        QStringList cells;
        for (QStringView field : fields)
            cells << velastra::lab_field_text(field);
        got << cells.join('|');
    }
    QCOMPARE(got, records);
}

void TestCurveFile::labColumnChoice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QList<int>>("columns"); // time, HRR, THR from 1; 0 for none
    QTest::addColumn<QString>("warns");      // empty: no warning
    QTest::newRow("exact before partial") << QStringList{"Time", "HRR30s", "HRR [kW]", "THR600s", "THR (MJ)"}
                                          << QStringList{} << QList<int>{1, 3, 5} << "an exact name";
    QTest::newRow("specimen with specimen")
        << QStringList{"t", "HRR total", "HRR specimen", "THR total", "THR specimen"} << QStringList{}
        << QList<int>{1, 3, 5} << "a specimen's column";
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
    QTest::newRow("a name before a number")
        << QStringList{"Time", "25", "50", "70"} << QStringList{"--hrr-col", "50"} << QList<int>{1, 3, 0}
        << QString();
    QTest::newRow("exact name before part of one")
        << QStringList{"Time", "HRR_total", "HRR"} << QStringList{"--hrr-col", "hrr"} << QList<int>{1, 3, 0}
        << QString();
    QTest::newRow("side by side: the first pair")
        << QStringList{"Time_3_75", "HRR_3_75", "Time_5_0", "HRR_5_0"} << QStringList{} << QList<int>{1, 2, 0}
        << "2 tests side by side";
    QTest::newRow("side by side: HRR chooses its time")
        << QStringList{"Time_a", "HRR_a", "Time_b", "HRR_b"} << QStringList{"--hrr-col", "HRR_b"}
        << QList<int>{3, 4, 0} << "2 tests side by side";
}

void TestCurveFile::labColumnChoice()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, args);
    QFETCH(QList<int>, columns);
    QFETCH(QString, warns);
    const auto choice = velastra::choose_lab_columns(names, {}, {}, names.size(), readOptions(args));
    QVERIFY2(choice.error.isEmpty(), qPrintable(choice.error));
    QCOMPARE((QList<int>{choice.time + 1, choice.hrr + 1, choice.thr + 1}), columns);
    if (warns.isEmpty())
        QVERIFY2(choice.warnings.isEmpty(), qPrintable(choice.warnings.join('\n')));
    else
        QVERIFY2(choice.warnings.join('\n').contains(warns), qPrintable(choice.warnings.join('\n')));
}

void TestCurveFile::labFaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args");   // for the reader and both programs
    QTest::addColumn<QList<int>>("columns"); // time, HRR, THR from 1; 0: none (THR computed)
    QTest::addColumn<Series>("rows");        // time, HRR, THR of each row read
    QTest::addColumn<QStringList>("says");   // in the report
    QTest::addColumn<QString>("renders");    // also in the renderer's output; empty: nothing more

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
    QTest::newRow("delimiter and decimal given")
        << QByteArray("Zeit;HRR;THR\n0;1,5;0\n3;2,5;1\n") << QStringList{"--delimiter", ";", "--decimal", ","}
        << QList<int>{1, 2, 3} << Series{0, 1.5, 0, 3, 2.5, 1} << QStringList{"(as given)"} << QString();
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
    QTest::newRow("minutes") << QByteArray("Time (min);HRR (kW);THR (MJ)\n0;0;0\n0,05;1;0,1\n0,1;2;0,2\n")
                             << QStringList{} << QList<int>{1, 2, 3} << Series{0, 0, 0, 3, 1, 0.1, 6, 2, 0.2}
                             << QStringList{"[min, converted to s]"} << QString();
    QTest::newRow("milliseconds") << QByteArray("t [ms],HRR,THR\n0,0,0\n1500,1,0.1\n") << QStringList{}
                                  << QList<int>{1, 2, 3} << Series{0, 0, 0, 1.5, 1, 0.1}
                                  << QStringList{"[ms, converted to s]"} << QString();
    QTest::newRow("clock as written")
        << QByteArray("Temps,HRR,THR\n00:00,0,0\n00:03,1,0.1\n00:06,2,0.2\n") << QStringList{}
        << QList<int>{1, 2, 3} << Series{0, 0, 0, 3, 1, 0.1, 6, 2, 0.2}
        << QStringList{"clock times read as the time since the start"} << QString();
    QTest::newRow("time of day from the first row")
        << QByteArray("时间,HRR,THR\n23:59:58,0,0\n00:00:01,1,0.1\n") << QStringList{} << QList<int>{1, 2, 3}
        << Series{0, 0, 0, 3, 1, 0.1} << QStringList{"counted from the first row"} << QString();
    QTest::newRow("units row under the names, per area")
        << coneUnitsUnderNames() << QStringList{} << QList<int>{1, 4, 0}
        << Series{0,  0,  0,   2,  4,  0.004, 4,  8,  0.016, 6,  12, 0.036, 8,  16, 0.064,
                  10, 20, 0.1, 12, 24, 0.144, 14, 28, 0.196, 16, 32, 0.256, 18, 36, 0.324}
        << QStringList{"units row: s, g, g/s, kW/m², %, ppm", "[MJ/m²]", "per exposed area"} << QString();
    QTest::newRow("units row above the names")
        << QByteArray("s,kW/m2\nTime,HRRPUA\n0,0\n1,5\n2,10\n") << QStringList{} << QList<int>{1, 2, 0}
        << Series{0, 0, 0, 1, 5, 0.0025, 2, 10, 0.01} << QStringList{"[MJ/m²]"} << QString();
    QTest::newRow("logger: four header rows, W")
        << loggerFourRows() << QStringList{} << QList<int>{1, 3, 0}
        << Series{0, 0, 0, 1, 1500, 0.75, 2, 1610, 2.305}
        << QStringList{"[W, converted to kW]", "RATE OF HEAT RELEASE (CORRECTED)", "not taken: column 2"}
        << QString();
    QTest::newRow("MW") << QByteArray("Time (s),HRR (MW),THR (kJ)\n0,0,0\n1,1.5,750\n") << QStringList{}
                        << QList<int>{1, 2, 3} << Series{0, 0, 0, 1, 1500, 0.75}
                        << QStringList{"[MW, converted to kW]"} << QString();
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
    QTest::newRow("heat-flux names, one chosen")
        << QByteArray("Time,25,50,70\n0,0,0,0\n1,10,20,30\n2,12,25,40\n") << QStringList{"--hrr-col", "50"}
        << QList<int>{1, 3, 0} << Series{0, 0, 0, 1, 20, 0.01, 2, 25, 0.0325}
        << QStringList{"HRR: column 3 \"50\""} << QString();
    QTest::newRow("scientific notation at the top")
        << QByteArray("Time,HRR,THR\n0,0.000E+00,0.000E+00\n1,1.300E-04,2.000E-07\n2,2.500E-02,1.500E-05\n")
        << QStringList{} << QList<int>{1, 2, 3} << Series{0, 0, 0, 1, 1.3e-4, 2e-7, 2, 0.025, 1.5e-5}
        << QStringList{"1 line(s) skipped"} << QString();
    QTest::newRow("bad rows near the top keep their place")
        << badRowsNearTheTop() << QStringList{} << QList<int>{0, 1, 2}
        << Series{0, 0,   0,     1, 1.5, 0.01, 2, 2.25, 0.015, 3, 3, 0.02,
                  4, 3.5, 0.035, 5, 4,   0.05, 6, 4.5,  0.055, 7, 5, 0.06}
        << QStringList{"3 cell(s) of the HRR column", "0 line(s) skipped"} << QString();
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
    QTest::newRow("an empty HRR column beside the one per area")
        << QByteArray("Time (s),HRR (kW),HRRPUA (kW/m2)\n0,,0\n1,,100\n2,,200\n") << QStringList{}
        << QList<int>{1, 3, 0} << Series{0, 0, 0, 1, 100, 0.05, 2, 200, 0.2}
        << QStringList{"column 2 \"HRR (kW)\" [kW] holds no number in any row", "[MJ/m²]"} << QString();
    for (const char *unit : {"kW m-2", "kW·m⁻²", "kW m^-2"})
        QTest::newRow(qPrintable(QStringLiteral("per area written %1").arg(QString::fromUtf8(unit))))
            << QStringLiteral("Time (s),HRR (%1)\n0,0\n1,100\n2,200\n").arg(QString::fromUtf8(unit)).toUtf8()
            << QStringList{} << QList<int>{1, 2, 0} << Series{0, 0, 0, 1, 100, 0.05, 2, 200, 0.2}
            << QStringList{"per exposed area", "largest THR 0.2 MJ/m²"} << QString();
    QTest::newRow("HRR asked from a temperature")
        << QByteArray("Time (s),T (°C)\n0,20\n1,300\n") << QStringList{"--hrr-col", "2"}
        << QList<int>{1, 2, 0} << Series{0, 20, 0, 1, 300, 0.16}
        << QStringList{"read as HRR as asked, but °C is a temperature, which cannot become kW"} << QString();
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
    QTest::newRow("a blank line, then other columns")
        << "Time,HRR,THR\n" + threeColumnRows(0, 4) + "\n1,2\n3,4\n5,6\n7,8\n9,10\n"
        << QStringList{} << QList<int>{1, 2, 3} << threeColumnSeries(0, 4)
        << QStringList{"the data end in line 6, yet 5 row(s) of numbers follow from line 7 on"} << QString();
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
    QTest::newRow("two tests joined, each with its header")
        << "Time,HRR,THR\n" + threeColumnRows(0, 3) + "Time,HRR,THR\n" + threeColumnRows(0, 5)
        << QStringList{} << QList<int>{1, 2, 3} << threeColumnSeries(0, 3)
        << QStringList{"the rows from line 6 on start again at 0 s, after 6 s"} << QString();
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

void TestCurveFile::labFaults()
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
    QCOMPARE(
        (QList<int>{d.time_col.index + 1, d.hrr_col.index + 1, d.thr_computed ? 0 : d.thr_col.index + 1}),
        columns);
    QCOMPARE(d.time.size(), rows.size() / 3);
    for (int i = 0; i < d.time.size(); ++i) {
        QCOMPARE(d.time[i], rows[3 * i]);
        QVERIFY2(qAbs(d.hrr[i] - rows[3 * i + 1]) < 1e-9, qPrintable(QString::number(d.hrr[i])));
        QVERIFY2(qAbs(d.thr[i] - rows[3 * i + 2]) < 1e-9, qPrintable(QString::number(d.thr[i])));
    }
    const QString report = velastra::lab_report(QStringLiteral("export.csv"), d).join('\n');
    for (const QString &text : says)
        QVERIFY2(report.contains(text), qPrintable(report));

    // Both programs read it so: the importer writes the resampled rows, the renderer says the same.
    ScratchDir scratch;
    scratch.write(QStringLiteral("export.csv"), bytes);
    int code = 0;
    QByteArray out;
    const QString imported = runImport(QStringList{"export.csv", "--out", "-", "--refresh", "1"} + args,
                                       scratch.path(), &code, &out);
    QCOMPARE(code, 0);
    for (const QString &text : says)
        QVERIFY2(imported.contains(text), qPrintable(imported));
    QVERIFY2(!out.contains("inf") && !out.contains("nan"), out.constData());
    velastra::LabReadOptions step = readOptions(args);
    step.row_step = 1;
    QCOMPARE(out, velastra::window_curve_text(
                      velastra::resample_to_grid(*velastra::read_lab_bytes(bytes, step).data, 1)));
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    const RenderRun rendered =
        runRender(QStringList{"--data", "export.csv", "--refresh", "1"} + args, scratch.path());
    QCOMPARE(rendered.exitCode, 0);
    for (const QString &text : says + QStringList{QStringLiteral("%1 rows, time").arg(rows.size() / 3)})
        QVERIFY2(rendered.err.contains(text), qPrintable(rendered.err));
    if (!renders.isEmpty())
        QVERIFY2(rendered.err.contains(renders), qPrintable(rendered.err));
}

void TestCurveFile::labUnits_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("kind");        // velastra::LabUnitKind
    QTest::addColumn<double>("scale");    // to s, kW (kW/m²) or MJ (MJ/m²)
    QTest::addColumn<QString>("refusal"); // why it cannot become kW; empty where it can
    using K = velastra::LabUnitKind;
    QTest::newRow("kW m-2") << "kW m-2" << int(K::PowerPerArea) << 1.0 << "";
    QTest::newRow("kW·m⁻²") << QStringLiteral("kW·m⁻²") << int(K::PowerPerArea) << 1.0 << "";
    QTest::newRow("W m^-2") << "W m^-2" << int(K::PowerPerArea) << 1e-3 << "";
    QTest::newRow("kW/m^2") << "kW/m^2" << int(K::PowerPerArea) << 1.0 << "";
    QTest::newRow("kJ m-2") << "kJ m-2" << int(K::EnergyPerArea) << 1e-3 << "";
    QTest::newRow("W/g") << "W/g" << int(K::Other) << 1.0 << "a value per mass";
    QTest::newRow("W g-1") << "W g-1" << int(K::Other) << 1.0 << "a value per mass";
    QTest::newRow("kW/kg") << "kW/kg" << int(K::Other) << 1.0 << "a value per mass";
    QTest::newRow("kW/m3") << "kW/m3" << int(K::Other) << 1.0 << "a value per volume";
    QTest::newRow("°C") << QStringLiteral("°C") << int(K::Other) << 1.0 << "a temperature";
    QTest::newRow("%") << "%" << int(K::Other) << 1.0 << "a fraction or concentration";
    QTest::newRow("kg/s") << "kg/s" << int(K::Other) << 1.0 << "a flow";
    QTest::newRow("m s-1") << "m s-1" << int(K::Other) << 1.0 << "no unit of power";
    QTest::newRow("a name") << "Heat release" << int(K::None) << 1.0 << "";
}

void TestCurveFile::labUnits()
{
    QFETCH(QString, unit);
    QFETCH(int, kind);
    QFETCH(double, scale);
    QFETCH(QString, refusal);
    QCOMPARE(int(velastra::lab_unit_kind(unit)), kind);
    QCOMPARE(velastra::lab_unit_scale(unit), scale);
    QCOMPARE(velastra::lab_unit_refusal(unit), refusal);
}

void TestCurveFile::axisNamesCarryUnits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("per area") << QStringLiteral("产品HRR实时热释放(kW)") << QStringLiteral("kW/m²")
                              << QStringLiteral("产品HRR实时热释放(kW/m²)");
    QTest::newRow("English") << "THR (MJ)" << QStringLiteral("MJ/m²") << QStringLiteral("THR (MJ/m²)");
    QTest::newRow("square brackets") << "HRR [kW]"
                                     << "kW"
                                     << "HRR [kW]";
    QTest::newRow("no unit read") << "HRR (kW)"
                                  << ""
                                  << "HRR (kW)";
    QTest::newRow("no brackets") << "HRR"
                                 << "kW/m²"
                                 << "HRR";
}

void TestCurveFile::axisNamesCarryUnits()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    QCOMPARE(velastra::axis_name_with_unit(name, unit), shown);
}

void TestCurveFile::windowFilesRowForRow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-32") << utf32WithMark(QStringLiteral("0,0\n12.5,0.04\n48.1,0.13\n30,0.2\n"));
    QTest::newRow("one column") << QByteArray("0\n12.5\n48.1\n30\n");
    QTest::newRow("cells of text") << QByteArray("0,0\n12.5,x\nHRR,0.13\n30,0.2\n");
    QTest::newRow("bad rows") << badRowsNearTheTop();
    QTest::newRow("an empty line inside")
        << QByteArray("0,0\n10,0.01\n20,0.03\n\n30,0.06\n40,0.1\n50,0.15\n60,0.21\n");
}

void TestCurveFile::windowFilesRowForRow()
{
    QFETCH(QByteArray, bytes);
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), bytes);
    const auto window = readBytes(bytes);
    // The importer keeps each row of the window's file in its place.
    int code = 0;
    QByteArray out;
    runImport({"data.csv", "--out", "-", "--refresh", "3"}, scratch.path(), &code, &out);
    QCOMPARE(code, 0);
    QCOMPARE(out.count('\n'), window.hrr.size());
    // The renderer's --as-window draws the rows the window reads, cells of text as 0.
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    const RenderRun run = runRender({"--as-window", "--out", "w.mp4"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(
        run.err.contains(QStringLiteral("drawn as %1 rows, one per 3 s of data time from 0, each row of the "
                                        "file as the window reads it")
                             .arg(window.hrr.size())),
        qPrintable(run.err));
}

QTEST_MAIN(TestCurveFile)
#include "tst_curvefile.moc"
