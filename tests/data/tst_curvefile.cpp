// The window's own curve file: how its reader takes rows, and how the window loads, reloads and warns.

#include "common/probe.h"
#include "common/testsupport.h"
#include "data/curvefile.h"
#include "chart/axisfit.h"
#include "lab/labfixtures.h"

#include <QBuffer>
#include <QMessageBox>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace labfixtures;
using namespace testsupport;

namespace {

// A path that exists as a file entry but that no one, root included, can open for reading.
class SocketFile {
public:
    // Binding the socket creates the directory entry at path. Nothing listens on it, because the
    // tests only need open() to fail on an entry that exists.
    explicit SocketFile(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        // The encoded path has to fit in sun_path with its closing NUL. qstrncpy cuts a longer
        // one, and the socket would then stand under another name than path.
        qstrncpy(address.sun_path, native.constData(), sizeof(address.sun_path));
        bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    }
    // Closing the descriptor does not remove the entry from the directory; it stays until
    // something deletes it.
    ~SocketFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same descriptor a second time.
    SocketFile(const SocketFile &) = delete;
    SocketFile &operator=(const SocketFile &) = delete;
    // Check this before relying on the path: without the entry, opening would fail merely because
    // the file is missing, and the test would pass for the wrong reason.
    bool bound = false;

private:
    int fd;
};

const QByteArray kThreeRows("10,1\n20,2.5\n30,4\n");

} // namespace

// Qt Test runs the slots in the order declared. Where a slot has a partner ending in _data, that
// one fills a table first and the test then runs once per row.
class TestCurveFile : public QObject {
    Q_OBJECT

private slots:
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
    void windowWarnsAboutLabExports_data();
    void windowWarnsAboutLabExports();
    void axisNamesCarryUnits_data();
    void axisNamesCarryUnits();
};

// The rows fix the rule for one line: split at commas, trim each field, keep the first two, and
// read a field that is missing or not wholly a number as 0.
void TestCurveFile::singleLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("hrr");
    QTest::addColumn<double>("thr");

    QTest::newRow("third field ignored") << "12.5 , 3.1 ,x" << 12.5 << 3.1;
    QTest::newRow("empty first field") << ",5" << 0.0 << 5.0;
    QTest::newRow("empty second field") << "7," << 7.0 << 0.0;
    QTest::newRow("exponent") << "1e2,2" << 100.0 << 2.0;
    // Split into 12, 5, 3 and 1, of which the first two are kept: a decimal comma is not
    // recognised, so 12,5 does not become 12.5.
    QTest::newRow("decimal commas") << "12,5,3,1" << 12.0 << 5.0;
    // Only the comma separates, so the first field is "5;2", which is no number and gives 0.
    QTest::newRow("semicolon") << "5;2,1" << 0.0 << 1.0;
    QTest::newRow("title line") << "HRR,THR" << 0.0 << 0.0;
    QTest::newRow("signs") << "-2.5,+3" << -2.5 << 3.0;
    QTest::newRow("tabs trimmed") << "\t4\t,\t5\t" << 4.0 << 5.0;
    QTest::newRow("locale decimal point is not C") << "1.000,5" << 1.0 << 5.0;
    QTest::newRow("one field") << "42" << 42.0 << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0 << 0.0;
    // The leading 12 is not salvaged: the whole field has to be a number.
    QTest::newRow("number then text") << "12kW,3" << 0.0 << 3.0;
}

void TestCurveFile::singleLine()
{
    QFETCH(QString, line);
    QFETCH(double, hrr);
    QFETCH(double, thr);
    const auto columns = readBytes(line.toUtf8() + '\n');
    // Comparing with a series of one value also checks that the line gave exactly one row.
    QCOMPARE(columns.hrr, Series{hrr});
    QCOMPARE(columns.thr, Series{thr});
}

void TestCurveFile::wholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Series>("hrr");
    QTest::addColumn<Series>("thr");

    QTest::newRow("empty file") << QByteArray() << Series{} << Series{};
    // An empty line ends the data even when it comes first, so the two good rows below it are not
    // read.
    QTest::newRow("first line empty") << QByteArray("\n1,2\n3,4\n") << Series{} << Series{};
    QTest::newRow("empty line in the middle") << QByteArray("1,2\n\n3,4\n") << Series{1} << Series{2};
    QTest::newRow("no line end after the last line")
        << QByteArray("1,2\n3,4") << Series{1, 3} << Series{2, 4};
    QTest::newRow("line end after the last line") << QByteArray("1,2\n3,4\n") << Series{1, 3} << Series{2, 4};
    QTest::newRow("CR LF") << QByteArray("1,2\r\n3,4\r\n") << Series{1, 3} << Series{2, 4};
    QTest::newRow("CR LF empty line ends the data")
        << QByteArray("1,2\r\n\r\n3,4\r\n") << Series{1} << Series{2};
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // the 1 of "1,2" would otherwise become part of \xBF.
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "1,2\n3,4\n")
                                << Series{1, 3} << Series{2, 4};
    QTest::newRow("UTF-16LE mark") << utf16WithMark(QStringLiteral("1,2\r\n3,4\r\n"), true) << Series{1, 3}
                                   << Series{2, 4};
    QTest::newRow("UTF-16BE mark") << utf16WithMark(QStringLiteral("1,2\n3,4\n"), false) << Series{1, 3}
                                   << Series{2, 4};
    // A lone CR does not end a line: "1\r2" is one field, and not a number.
    QTest::newRow("lone CR inside a field") << QByteArray("1\r2,3\n4,5\n") << Series{0, 4} << Series{3, 5};
    // Here the CR stands at the end of the field, where trimming removes it like a blank, so the 1
    // survives.
    QTest::newRow("lone CR before a comma") << QByteArray("1\r,3\n") << Series{1} << Series{3};
    // Blanks do not make an empty line: reading goes on, and the line counts as a row of zeros.
    QTest::newRow("line of blanks is a row")
        << QByteArray("1,2\n   \n3,4\n") << Series{1, 0, 3} << Series{2, 0, 4};
    // A row with one field keeps its place, so every later row stays in its measuring interval.
    QTest::newRow("row with one field") << QByteArray("1,2\n5\n3,4\n") << Series{1, 5, 3} << Series{2, 0, 4};
    // The title is not skipped. It becomes 0,0 at index 0 and moves the first measurement to index
    // 1.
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

// The folder and the socket are made for every row; missing.csv is the one name that is never
// created.
void TestCurveFile::unopenablePaths()
{
    QFETCH(QString, name);
    ScratchDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("folder")));
    SocketFile socket(scratch.file("socket.csv"));
    QVERIFY(socket.bound);
    // A file that cannot be opened gives no value at all, unlike an empty file, which gives a
    // value with two empty columns.
    QVERIFY(!velastra::read_curve_file(scratch.file(name)).has_value());
}

void TestCurveFile::startUpLoadsDefault()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), kThreeRows);
    // Has to be announced before the window is built, as the constructor prints it. Qt Test also
    // fails the test if an announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the source video ./test.mp4");
    MainWindow w;
    MainWindowProbe p(w);
    QCOMPARE(p.hrr_data(), (Series{10, 20, 30}));
    QCOMPARE(p.thr_data(), (Series{1, 2.5, 4}));
    // Loading fills the data series only; no point is plotted yet.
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
    // This holds for a window just built: show_start_up_warnings is not called here.
    QVERIFY(warnings(w).isEmpty());
}

void TestCurveFile::reloadRebuildsFromScratch()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), kThreeRows);
    scratch.write(QStringLiteral("other.csv"), QByteArray("7,0.5\n8,0.75\n"));
    MainWindow w;
    MainWindowProbe p(w);
    // Plotted points and non-zero counters are planted first, so that the checks below can tell
    // what a reload clears from what it keeps.
    p.set_plotted({0, 3}, {20, 30}, {2.5, 4});
    p.set_frame_count(150);
    p.set_data_index(2);
    p.set_shown_index(2);
    p.set_elapsed_seconds(6);

    // The same file is loaded twice: a reader that appended would leave 7, 8, 7, 8 after the
    // second pass.
    for (const QString &name : {QStringLiteral("other.csv"), QStringLiteral("other.csv")}) {
        // The answer is arranged before the click because the dialog is modal, and click() comes
        // back only once it has closed.
        auto seen = answerNextFileDialog(scratch.file(name));
        p.ui().btn_data->click();
        QVERIFY(seen->found);
        QCOMPARE(p.ui().data_file->text(), scratch.file(name));
        QCOMPARE(p.hrr_data(), (Series{7, 8}));
        QCOMPARE(p.thr_data(), (Series{0.5, 0.75}));
        QVERIFY(p.plot_keys().isEmpty());
        QVERIFY(p.plot_hrr().isEmpty());
        QVERIFY(p.plot_thr().isEmpty());
        // The counters outlive the reload, so the run keeps its place: 150 frames, row 2 and 6 s
        // stay as they were.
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
    // One planted point shows that cancelling leaves the plotted curve alone, besides the loaded
    // data.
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

// The failed load still replaces the old one: the path shown is the new file's, and the rows 10,
// 20, 30 and the plotted point are gone, so old data never stands under the new name. The file
// name is not ASCII, so the message has to carry it intact.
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
    // Neither the file dialog nor the warning may be left holding the window's input.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCurveFile::windowWarnsAboutLabExports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");   // empty: no warning
    QTest::addColumn<bool>("atStartUp"); // loaded as ./data.csv when the window starts, else by the button
    for (const bool atStartUp : {false, true}) {
        // The return type is spelled out because a plain auto would drop the reference, and the
        // values streamed in have to reach the row in the table.
        auto row = [atStartUp](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                QLatin1String(what), atStartUp ? QStringLiteral("at start-up") : QStringLiteral("button"))));
        };
        // The first column rises by 12.5 and then by 35.6, so it is not taken for a time column.
        row("a curve file") << QByteArray("0,0\n12.5,0.04\n48.1,0.13\n") << QString() << atStartUp;
        row("semicolons") << sbiMetadataExport() << "分号" << atStartUp;
        // The first column rises by 3 each time, as a clock does, and that even step is what the
        // warning names.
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
    // At start-up the window knows its file by the relative path, and the warning has to quote the
    // path in that form.
    const QString path = atStartUp ? QStringLiteral("./data.csv") : scratch.file(name);
    scratch.write(name, bytes);
    // Only the start-up rows that warn announce a message, since an announced message that never
    // arrives would fail the test.
    if (atStartUp && !says.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^velastra: "));
    MainWindow w;
    w.show();
    if (!atStartUp) {
        answerNextFileDialog(path);
        MainWindowProbe(w).ui().btn_data->click();
    }
    // In the button rows data.csv is missing at start-up. That must add no box here, so the counts
    // below stay at none or one.
    w.show_start_up_warnings(); // as the program does once the window shows
    if (says.isEmpty()) {
        QVERIFY(warnings(w).isEmpty());
        return;
    }
    QCOMPARE(warnings(w).size(), 1);
    const QString text = warnings(w).first()->text();
    // The text has to name both what is wrong with the file and the program that can convert it.
    QVERIFY2(text.contains(says) && text.contains("velastra-import"), qPrintable(text));
    QVERIFY(!warnings(w).first()->isModal());
    // The path stands on a line of its own, so that it is not broken after its "./".
    QVERIFY2(text.split(QLatin1Char('\n')).contains(path), qPrintable(text));
}

// The unit read from the file replaces what stands between the round brackets: "THR (MJ)" with
// MJ/m² becomes "THR (MJ/m²)".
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
    // Without brackets there is no place for the unit, and none is appended.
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

// The main function made here sets up the application object that the windows need. The moc file
// is included below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestCurveFile)
#include "tst_curvefile.moc"
