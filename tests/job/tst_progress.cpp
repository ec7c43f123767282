/*
 * Checks the JSON lines that tell of a render, from the writing side (ProgressLines) and the
 * reading side (read_progress_line). One test sends a render's result through both, another looks
 * at the raw keys of each type of line, and the last reads fixed examples that the writer had no
 * part in. A ProgressLines object remembers what it has told, so the order of calls on one object
 * decides which lines come out.
 */
#include "common/testcore.h"
#include "job/progress.h"
#include "job/renderresult.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>

using namespace testsupport;

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void doneLineNamesOnlyAFileWritten_data();
    void doneLineNamesOnlyAFileWritten();
    void linesHoldTheReadmeKeys_data();
    void linesHoldTheReadmeKeys();
    void searchLinesAtEachHundredth();
    void readsTheReadmeLines();
};

void TestProgress::doneLineNamesOnlyAFileWritten_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("stopSignal");
    QTest::addColumn<QString>("writtenTo"); // as the renderer tells it
    QTest::addColumn<bool>("finishedEarly");
    // An older file stands at the output's name in every row: only a file written may be named.
    QTest::newRow("ended well") << 0 << 0 << "out.mp4" << false;
    // 128 plus the signal's number is the usual exit code for a stop by signal: SIGINT is 2, which
    // gives 130.
    QTest::newRow("stopped, finished early") << 128 + SIGINT << SIGINT << "out.mp4" << true;
    // An empty name means that nothing was written; the test then expects an empty out, 0 bytes
    // and 0 frames.
    QTest::newRow("stopped before the first frame") << 128 + SIGINT << SIGINT << "" << false;
    QTest::newRow("stopped while a FIFO waited") << 128 + SIGTERM << SIGTERM << "" << false;
    // A failed exit code does not empty the name: the file that was kept is still told, with its
    // own size.
    QTest::newRow("name taken meanwhile: kept beside") << 1 << 0 << "out (1).mp4" << false;
    QTest::newRow("failed") << 1 << 0 << "" << false;
}

void TestProgress::doneLineNamesOnlyAFileWritten()
{
    QFETCH(int, exitCode);
    QFETCH(int, stopSignal);
    QFETCH(QString, writtenTo);
    QFETCH(bool, finishedEarly);
    ScratchDir scratch;
    // The sizes differ so that the byte count shows which file was measured: 1000 for out.mp4, 700
    // for the one beside it.
    scratch.write("out.mp4", QByteArray(1000, 'o'));
    scratch.write("out (1).mp4", QByteArray(700, 'k'));
    velastra::RenderOptions options;
    options.out = scratch.file("out.mp4");
    options.fps = 25;
    velastra::RenderResult result;
    result.exit_code = exitCode;
    result.frames_written = writtenTo.isEmpty() ? 0 : 50;
    if (!writtenTo.isEmpty())
        result.written_to = scratch.file(writtenTo);
    // Writer and reader are joined here, so this test sees wrong values but not a key renamed on
    // both sides.
    const auto done =
        velastra::read_progress_line(velastra::ProgressLines(options, 5).done(result, stopSignal));
    QVERIFY(done);
    QCOMPARE(done->exit_code, exitCode);
    QCOMPARE(done->finished_early, finishedEarly);
    QCOMPARE(done->out, writtenTo.isEmpty() ? QString() : scratch.file(writtenTo));
    QCOMPARE(done->bytes, writtenTo.isEmpty() ? 0 : QFileInfo(scratch.file(writtenTo)).size());
    QCOMPARE(done->frames_written, writtenTo.isEmpty() ? 0 : 50);
}

// The keys as the README tells a parent process to read them, checked in the raw JSON, so that a key
// renamed in both the writer and the parser still fails here.
void TestProgress::linesHoldTheReadmeKeys_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("keys");
    velastra::RenderOptions options;
    // With the end at 4, the frame composed at 0.5 has the fraction 0.5 / 4 = 0.125, which the
    // test looks for.
    options.end = 4;
    velastra::ProgressLines lines(options, 5);
    // If no line is due, the empty array takes its place and fails the test's check for a newline,
    // so a missing line is not passed over.
    const QByteArray first = lines.composed(0.5, 0.25).value_or(QByteArray());
    velastra::RenderResult result;
    // written_to stays unset and one warning is added, so the done line must have a null out and a
    // single entry in warnings.
    result.exit_code = 128 + SIGINT;
    result.warnings << QStringLiteral("a warning");
    QTest::newRow("progress") << first << "progress"
                              << QStringList{"elapsed", "fraction", "frames", "total", "type", "video_time"};
    QTest::newRow("done") << lines.done(result, SIGINT) << "done"
                          << QStringList{"bytes",         "clock",          "exit_code",  "finished_early",
                                         "frames_read",   "frames_written", "message",    "out",
                                         "results",       "seconds",        "stopped_by", "type",
                                         "video_seconds", "warnings"};
    QTest::newRow("report") << velastra::ProgressLines::text_line("report", "read") << "report"
                            << QStringList{"text", "type"};
    QTest::newRow("warning") << velastra::ProgressLines::text_line("warning", "odd") << "warning"
                             << QStringList{"text", "type"};
    // 0.423 is cut to the hundredth below and told as 0.42.
    QTest::newRow("search") << lines.searching(0.423, 3.1).value_or(QByteArray()) << "search"
                            << QStringList{"elapsed", "fraction", "type"};
}

void TestProgress::linesHoldTheReadmeKeys()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, type);
    QFETCH(QStringList, keys);
    // A parent splits the stream at newlines, so the one newline has to be the last character;
    // another inside would break the object in two.
    QVERIFY2(line.endsWith('\n') && line.count('\n') == 1, line.constData());
    QJsonParseError error{};
    const QJsonObject json = QJsonDocument::fromJson(line, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The whole list is compared, so a key added to a line fails as well as one that is gone. New
    // keys belong in the rows above, in sorted order.
    QCOMPARE(json.keys(), keys); // sorted, as QJsonObject keeps them
    QCOMPARE(json.value("type").toString(), type);
    if (type == QLatin1String("progress")) {
        QCOMPARE(json.value("frames").toInt(), 1);
        QCOMPARE(json.value("video_time").toDouble(), 0.5);
        QCOMPARE(json.value("fraction").toDouble(), 0.125);
    } else if (type == QLatin1String("search")) {
        QCOMPARE(json.value("fraction").toDouble(), 0.42);
        QCOMPARE(json.value("elapsed").toDouble(), 3.1);
    } else if (type == QLatin1String("done")) {
        QCOMPARE(json.value("exit_code").toInt(), 130);
        QCOMPARE(json.value("stopped_by").toString(), QStringLiteral("SIGINT"));
        // A key that is absent gives an undefined value, for which isNull() is false, so the key
        // must be there and hold null.
        QVERIFY(json.value("out").isNull()); // nothing was written
        QCOMPARE(json.value("warnings").toArray().size(), 1);
        QVERIFY(json.value("results").isNull()); // a test without results
    } else {
        QVERIFY(json.value("text").isString());
    }
}

// The search for flames is told once for each hundredth it passes, never going back.
void TestProgress::searchLinesAtEachHundredth()
{
    velastra::ProgressLines lines(velastra::RenderOptions{}, 5);
    QStringList told;
    // The second 0.0 and 0.004 still lie in hundredth 0, 0.012 lies in hundredth 1, and 0.3 is
    // behind 0.5. 0.999 is cut to 0.99, not rounded to 1, so 1 is left for the real end; after it
    // neither 1.0 nor 1.5 gives another line.
    for (const double fraction : {0.0, 0.0, 0.004, 0.01, 0.012, 0.5, 0.3, 0.999, 1.0, 1.0, 1.5}) {
        if (const auto line = lines.searching(fraction, 1))
            told << QString::number(QJsonDocument::fromJson(*line).object().value("fraction").toDouble());
    }
    QCOMPARE(told, (QStringList{"0", "0.01", "0.5", "0.99", "1"}));
    // A parent that knows no search lines passes over them.
    QVERIFY(!velastra::read_progress_line(R"({"type":"search","fraction":0.42,"elapsed":3.1})"));
}

// The README's own example lines, as a parent would get them.
void TestProgress::readsTheReadmeLines()
{
    // Without a newline at its end, unlike the lines from the writer: the reader takes both.
    const auto progress = velastra::read_progress_line(
        R"({"type":"progress","frames":40,"total":51,"fraction":0.78,"video_time":4.12,"elapsed":0.838})");
    QVERIFY(progress);
    QCOMPARE(progress->type, velastra::ProgressEvent::Type::Progress);
    QCOMPARE(progress->frames, 40);
    // total and fraction are optional; comparing with a filled optional checks that they were set
    // as well as their values.
    QCOMPARE(progress->total, std::optional<int>(51));
    QCOMPARE(progress->fraction, std::optional<double>(0.78));
    QCOMPARE(progress->video_time, 4.12);
    QCOMPARE(progress->elapsed, 0.838);
    // The three literals are joined by the compiler into a single line of JSON.
    const auto done = velastra::read_progress_line(
        R"({"type":"done","exit_code":0,"finished_early":false,"stopped_by":null,"out":"/home/lab/p.mp4",)"
        R"("bytes":3472548,"frames_written":50,"frames_read":100,"video_seconds":2,"seconds":1.03,)"
        R"("message":"","warnings":[],"clock":"..."})");
    QVERIFY(done);
    QCOMPARE(done->type, velastra::ProgressEvent::Type::Done);
    QCOMPARE(done->out, QStringLiteral("/home/lab/p.mp4"));
    QCOMPARE(done->bytes, qint64(3472548));
    QCOMPARE(done->frames_written, 50);
    QCOMPARE(done->frames_read, 100);
    QCOMPARE(done->video_seconds, 2.0);
    QCOMPARE(done->seconds, 1.03);
    // The null in stopped_by is read as an empty string, the mark of a render that no signal
    // stopped.
    QCOMPARE(done->stopped_by, QString());
    QCOMPARE(done->clock, QStringLiteral("..."));
}

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
