// velastra-import run on lab exports: what it writes and says, and that velastra-render reads the same
// files the same way.

#include "common/testsupport.h"
#include "data/curvefile.h"
#include "lab/curvegrid.h"
#include "lab/labfile.h"
#include "lab/labfixtures.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace labfixtures;
using namespace testsupport;

namespace {

// Runs the importer inside dir, so that relative file names in args are looked up and written
// there. It returns stderr, where the report goes; stdout may carry the curve itself and is handed
// over only when out is given.
QString runImport(const QStringList &args, const QString &dir, int *exitCode, QByteArray *out = nullptr)
{
    const RenderRun run = runProgram(QStringLiteral("velastra-import"), args, dir, {}, 60000);
    *exitCode = run.exitCode;
    if (out)
        *out = run.out;
    return run.err;
}

} // namespace

// Each test writes one export into a scratch directory of its own, runs the real programs on it
// and checks the exit code, the messages and the files left behind. Qt Test ties a slot ending in
// _data to the test of the same name purely by that name and runs the test once per row, so the
// two must be renamed together.
class TestImport : public QObject {
    Q_OBJECT

private slots:
    void badLabExports_data();
    void badLabExports();
    void importWritesTheWindowsFile();
    void importPrintsResults_data();
    void importPrintsResults();
    void labFaultsInBothPrograms_data();
    void labFaultsInBothPrograms();
    void windowFilesRowForRow_data();
    void windowFilesRowForRow();
};

// Exports that must be refused, each with a part of the message expected. The text matters beyond
// the check: badLabExports also picks the renderer's timing by it.
void TestImport::badLabExports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args"); // for both programs
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("renderRefuses"); // false: only the importer, which has no row to write

    QTest::newRow("no numbers") << QByteArray("Laboratory report\nno data here\n") << QStringList{}
                                << "no row of numbers" << true;
    QTest::newRow("time goes backwards") << QByteArray("Time,HRR,THR\n0,1,1\n3,2,2\n1,3,3\n") << QStringList{}
                                         << "goes backwards in line 4" << true;
    // The message has to list the columns that do exist, so that the user can correct the
    // argument.
    QTest::newRow("named column missing")
        << sbiHeaderExport() << QStringList{"--hrr-col", "specimen"}
        << "HRR column 'specimen' does not exist; the columns are: Time, HRR" << true;
    // Found by fuzzing: a clock of 2222222222222222 hours asked for a grid of 10^15 rows.
    QTest::newRow("time far beyond any test")
        << QByteArray::fromBase64("WmVpdDtIUlIKMDk6MDA6MDA7MjIyMjIyMjIyCjIyMjIyMjIyMjIyMjIyMjI6MDY7Ngo=")
        << QStringList{} << "is the time column in seconds?" << true;
    // Two rows of input are enough to ask for a huge output, so the limit has to look at the time
    // span and not at the number of rows in the file.
    QTest::newRow("time in milliseconds") << QByteArray("Time,HRR,THR\n0,1,1\n1500000000000,2,2\n")
                                          << QStringList{} << "more than 20000000 rows" << true;
    QTest::newRow("no column says HRR: mass only")
        << QByteArray("Time,Mass,MLR\ns,g,g/s\n0,80,0\n1,79.9,0.1\n2,79.7,0.2\n") << QStringList{}
        << "no column's name says HRR; the columns are: column 1 \"Time\" [s], column 2 \"Mass\" [g], column "
           "3 "
           "\"MLR\" [g/s]; name the HRR column with --hrr-col"
        << true;
    // A file of the same layout is accepted in addLabFaultRows once --hrr-col names a column.
    // Without that argument nothing says which heat flux is meant, and the reader must not pick
    // one.
    QTest::newRow("no column says HRR: heat-flux names")
        << QByteArray("Time,25,50,70\n0,0,0,0\n1,10,20,30\n") << QStringList{} << "column 2 \"25\"" << true;
    QTest::newRow("no column says HRR: a temperature first")
        << QByteArray("Temperature (K),Time (s),Mass (kg)\n300,0,1.2\n310,1,1.1\n") << QStringList{}
        << "no column's name says HRR" << true;
    // The file has four columns and none is named "9", so the value counts as a column number.
    QTest::newRow("column number beyond the rows")
        << sbiHeaderExport() << QStringList{"--thr-col", "9"} << "THR column 9 does not exist" << true;
    // The name does say HRR, but no factor leads from W/g to kW without the mass.
    QTest::newRow("HRR per mass")
        << QByteArray("Time (s),Temperature (C),HRR (W/g)\n0,100,0\n1,110,50\n2,120,300\n") << QStringList{}
        << "column 3 \"HRR (W/g)\" [W/g] cannot be read as HRR: W/g is a value per mass, which cannot "
           "become kW"
        << true;
    // In the fault table a second HRR column steps in for an empty one; here the only other column
    // is a mass, so the run has to fail.
    QTest::newRow("the only HRR column empty")
        << QByteArray("Time (s),HRR (kW),Mass (g)\n0,,80\n1,,79\n2,,78\n") << QStringList{}
        << "column 2 \"HRR (kW)\" [kW] holds no number in any row, and no other column's name says HRR"
        << true;
    // The file itself is readable, but the curve file starts at data time 0 and none of the
    // samples reaches it.
    QTest::newRow("every time before 0")
        << QByteArray("Time,HRR,THR\n-30,0,0\n-20,10,1\n-10,20,2\n") << QStringList{}
        << "every sample lies before data time 0 (its time runs from -30 to -10 s)" << false;
    // 17 << 20 is 17 825 792 digits in one cell, just over the limit of 16 777 216 bytes. The
    // lines around it are ordinary.
    QTest::newRow("a line of 17 MB") << "Time,HRR,THR\n0,0,0\n1," + QByteArray(17 << 20, '7') + ",1\n2,3,4\n"
                                     << QStringList{} << "line 3 is longer than 16 MB" << true;
}

// Runs the importer first and, where the row says so, the renderer on the same file with the same
// arguments. Both must fail with the same explanation and leave no output.
void TestImport::badLabExports()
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
    // 1 stands for an export that cannot be used; wrong arguments end with 2, as the rows of
    // importPrintsResults_data show.
    QCOMPARE(code, 1);
    QVERIFY2(imported.contains(says), qPrintable(imported));
    // data.csv is where the importer writes without --out, so a refused export must not leave a
    // partial one there.
    QVERIFY(!QFile::exists(scratch.file("data.csv")));
    if (!renderRefuses)
        return;
    // Only the window's timing resamples the rows onto a grid, so only it meets a grid too long.
    const QStringList timing =
        says.contains("rows") || says.contains("seconds?") ? QStringList{"--as-window"} : QStringList{};
    // The timing was chosen by searching the expected message for "rows" or "seconds?", which fits
    // just the two rows with an enormous time. A new row whose message holds either text will be
    // run with --as-window as well.
    const RenderRun rendered = runRender(QStringList{"--data", "export.csv"} + args + timing, scratch.path());
    QCOMPARE(rendered.exitCode, 1);
    QVERIFY2(rendered.err.contains(says), qPrintable(rendered.err));
    QVERIFY(!QFile::exists(scratch.file("out.mp4")));
}

void TestImport::importPrintsResults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("prints"); // on stdout, or on stderr where the run fails
    QTest::addColumn<bool>("writes");        // the curve file data.csv

    // The figure 31.40 is shown beside 31.45 without complaint, while 3.500 against 3.030 is
    // marked as differing and repeated as a warning.
    QTest::newRow("SBI, guessed, the file's own figures beside ours")
        << sbiStepExport() << QStringList{"--results"} << 0
        << QStringList{"test: SBI (EN 13823) (the file names the SBI test)",
                       "FIGRA_0.2MJ  31.45 W/s  (the file states 31.40 W/s)",
                       "THR600s      3.030 MJ  (the file states 3.500 MJ: they differ)",
                       "SMOGRA       15.15 m²/s²",
                       "TSP600s      151.5 m²",
                       "indicative, SBI figures only: B-s2",
                       "warning: THR600s: ours is 3.030 MJ, the file states 3.500"}
        << false;
    // Together with the row before, this shows that --results alone writes no curve file and that
    // --out asks for one.
    QTest::newRow("with --out the curve file too")
        << sbiStepExport() << QStringList{"--results", "--out", "data.csv"} << 0
        << QStringList{"FIGRA_0.4MJ  29.50 W/s"} << true;
    // The limit of 850 makes 849 s the last row. THR600s covers 600 s from t0 = 300 s, so it needs
    // data up to 900 s. Missing figures are explained, and the run still succeeds.
    QTest::newRow("a file that ends before 900 s")
        << sbiStepExport(850) << QStringList{"--results"} << 0
        << QStringList{"THR600s      the data end at 849 s, before 900 s, which it needs",
                       "indicative, SBI figures only: the figures are not all known"}
        << false;
    // The peak is reported at 10 s, the first row of the plateau. The 180 s figure counts from
    // ignition, so without that time a reason has to stand in its place.
    QTest::newRow("the test given: a cone without an ignition time")
        << coneWithoutThr() << QStringList{"--results", "--test", "cone"} << 0
        << QStringList{"test: cone calorimeter (ISO 5660-1) (as given)",
                       "peak HRR           100.0 kW/m² at 10 s", "HRR 180 s          no ignition time"}
        << false;
    // Finding no test to apply is not an error: the exit code stays 0 and the output says which
    // option would help.
    QTest::newRow("nothing says which test") << threeColumnRows(0, 20) << QStringList{"--results"} << 0
                                             << QStringList{"no results: --test sbi, cone or room"} << false;
    QTest::newRow("an unknown test") << sbiStepExport() << QStringList{"--results", "--test", "furnace"} << 2
                                     << QStringList{"--test: 'furnace' is none of sbi, cone, room, none"}
                                     << false;
    // Results and curves would mix on the same stream, so the arguments are refused with 2 before
    // anything is written.
    QTest::newRow("results and the curves on stdout")
        << sbiStepExport() << QStringList{"--results", "--out", "-"} << 2 << QStringList{"cannot both go"}
        << false;
}

void TestImport::importPrintsResults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, prints);
    QFETCH(bool, writes);
    ScratchDir scratch;
    scratch.write(QStringLiteral("in.csv"), bytes);
    int code = 0;
    QByteArray out;
    const QString err = runImport(QStringList{"in.csv"} + args, scratch.path(), &code, &out);
    QCOMPARE(code, exitCode);
    // Results go to stdout when the run succeeds, and errors go to stderr.
    const QString said = code == 0 ? QString::fromUtf8(out) : err;
    for (const QString &line : prints)
        QVERIFY2(said.contains(line), qPrintable(said));
    QCOMPARE(QFileInfo::exists(scratch.file("data.csv")), writes);
    // A failed run has no results to compare, so the JSON is asked for only after a successful
    // one.
    if (code != 0 || !args.contains("--results"))
        return;
    // The JSON holds the same.
    args.replace(args.indexOf("--results"), "--results-json");
    // The first run may have left data.csv behind, which the importer would refuse to replace
    // without --overwrite.
    runImport(QStringList{"in.csv", "--overwrite"} + args, scratch.path(), &code, &out);
    QCOMPARE(code, 0);
    const QJsonObject json = QJsonDocument::fromJson(out).object();
    QVERIFY2(!json.isEmpty(), out.constData());
    // The shortened SBI export also reports "sbi" but lacks some of these figures, hence the
    // comparison of the bytes as well.
    if (json.value("test").toString() == "sbi" && bytes == sbiStepExport()) {
        const QJsonArray values = json.value("values").toArray();
        // The values are found by position: 0 is FIGRA_0.2MJ and 2 is THR600s. A figure added
        // before them in the output would shift both.
        QCOMPARE(values.at(0).toObject().value("text").toString(), QStringLiteral("31.45 W/s"));
        QCOMPARE(values.at(2).toObject().value("differs").toBool(), true);
        QCOMPARE(json.value("indicative").toString(), QStringLiteral("B-s2"));
    }
}

// Follows one cone export through three runs: the curve on stdout, the curve in data.csv read back
// with the window's own reader, and a third run that must not overwrite that file.
void TestImport::importWritesTheWindowsFile()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("cone.csv"), coneWithoutThr());
    int code = 0;
    QByteArray out;
    // With --out - the curve takes stdout, so the report can be checked apart from it. A refresh
    // of 5 s thins the file's 61 rows to 13.
    const QString report =
        runImport({"cone.csv", "--out", "-", "--refresh", "5"}, scratch.path(), &code, &out);
    QCOMPARE(code, 0);
    QVERIFY2(report.contains("computed from HRR"), qPrintable(report));
    QVERIFY2(report.contains("kW/m2"), qPrintable(report));
    // 100 kW/m² from 10 s on: by trapezoids 50 at 10 s..., 100 * (t - 10) + 50 kJ from 11 s on.
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.size(), 13 + 1); // 0, 5, ..., 60 s and the last line end
    QCOMPARE(lines[0], QByteArray("0,0"));
    // The 0.05 shows that the integral is taken over the file's 1 s rows before thinning: half of
    // 100 kW/m² for 1 s. Over the 5 s grid it would have been 0.25.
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
    // The importer's own output must not give the window any reason to question it.
    QVERIFY(velastra::curve_file_doubts(*columns).isEmpty());
    // An existing output is kept without --overwrite.
    QVERIFY(runImport({"cone.csv"}, scratch.path(), &code).contains("--overwrite"));
    QCOMPARE(code, 1);
}

void TestImport::labFaultsInBothPrograms_data()
{
    labfixtures::addLabFaultRows();
}

// Takes the shared table through both programs. The importer's output is compared byte for byte
// with a direct call of the reader, and the renderer has to report the same findings and the same
// number of rows.
void TestImport::labFaultsInBothPrograms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, args);
    QFETCH(Series, rows);
    QFETCH(QStringList, says);
    QFETCH(QString, renders);

    // Both programs read it so: the importer writes the resampled rows, the renderer says the same.
    ScratchDir scratch;
    scratch.write(QStringLiteral("export.csv"), bytes);
    int code = 0;
    QByteArray out;
    const QString imported = runImport(QStringList{"export.csv", "--out", "-", "--refresh", "1"} + args,
                                       scratch.path(), &code, &out);
    // The faults in this table are mended or reported, so none of them may make the run fail.
    QCOMPARE(code, 0);
    for (const QString &text : says)
        QVERIFY2(imported.contains(text), qPrintable(imported));
    // Gaps written as "NaN" and cells of 1e308 must not leak into the curve as text the window
    // cannot draw.
    QVERIFY2(!out.contains("inf") && !out.contains("nan"), out.constData());
    velastra::LabReadOptions step = readOptions(args);
    // Matches the --refresh 1 given to the importer: a file without a time column then gets rows 1
    // s apart, as the grid of 1 s in the call below expects.
    step.row_step = 1;
    QCOMPARE(out, velastra::window_curve_text(
                      velastra::resample_to_grid(*velastra::read_lab_bytes(bytes, step).data, 1)));
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    const RenderRun rendered =
        runRender(QStringList{"--data", "export.csv", "--refresh", "1"} + args, scratch.path());
    QCOMPARE(rendered.exitCode, 0);
    // The flat list holds three numbers per row, so 39 of them must be reported as "13 rows,
    // time".
    for (const QString &text : says + QStringList{QStringLiteral("%1 rows, time").arg(rows.size() / 3)})
        QVERIFY2(rendered.err.contains(text), qPrintable(rendered.err));
    if (!renders.isEmpty())
        QVERIFY2(rendered.err.contains(renders), qPrintable(rendered.err));
}

// Files without a header, in which a row's place is its time. Losing or adding a row would move
// the rest of the curve.
void TestImport::windowFilesRowForRow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-32") << utf32WithMark(QStringLiteral("0,0\n12.5,0.04\n48.1,0.13\n30,0.2\n"));
    QTest::newRow("one column") << QByteArray("0\n12.5\n48.1\n30\n");
    // "HRR" stands in a cell among the numbers and must count as a cell of text, not as the start
    // of a new header.
    QTest::newRow("cells of text") << QByteArray("0,0\n12.5,x\nHRR,0.13\n30,0.2\n");
    QTest::newRow("bad rows") << badRowsNearTheTop();
    QTest::newRow("an empty line inside")
        << QByteArray("0,0\n10,0.01\n20,0.03\n\n30,0.06\n40,0.1\n50,0.15\n60,0.21\n");
}

// Uses the window's own reader as the measure: however many rows it finds in the bytes, the
// importer has to write and the renderer has to draw.
void TestImport::windowFilesRowForRow()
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
    // Each row written ends with a line feed, so counting them counts the rows.
    QCOMPARE(out.count('\n'), window.hrr.size());
    // The renderer's --as-window draws the rows the window reads, cells of text as 0.
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20, QSize(320, 240)));
    // No --data is given, so the renderer has to find data.csv in the directory by itself.
    const RenderRun run = runRender({"--as-window", "--out", "w.mp4"}, scratch.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(
        run.err.contains(QStringLiteral("drawn as %1 rows, one per 3 s of data time from 0, each row of the "
                                        "file as the window reads it")
                             .arg(window.hrr.size())),
        qPrintable(run.err));
}

// Creates a QCoreApplication without a GUI, so the helpers called in this process cannot count on
// a QGuiApplication.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
