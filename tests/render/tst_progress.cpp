/*
 * Checks the machine-readable lines the renderer prints under --progress, seen from the parent
 * process's side. Two tests start the program kRender in a ScratchDir, collect its stdout, turn it
 * into ProgressEvent values through progressLines, and hold the closing Done event against the
 * video file that was really written. The third test starts no process: it has ProgressLines
 * format a made-up RenderResult and reads that line back. Each test builds its own scratch folder,
 * so none depends on another having run.
 */
#include "chart/readout.h"
#include "common/probe.h"
#include "common/testsupport.h"
#include "render/rendersupport.h"
#include "render/renderer.h"
#include "render/sourcefeed.h"
#include "job/renderoptions.h"
#include "job/renderjob.h"
#include "job/progress.h"
#include "media/videodecoder.h"
#include "sample/samplewriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <qcustomplot.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

using namespace testsupport;
using namespace rendertest;

namespace {

// The lines of --progress as a parent reads them; empty if any is not one of them.
QList<velastra::ProgressEvent> progressLines(const QByteArray &out)
{
    QList<velastra::ProgressEvent> lines;
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        const auto event = velastra::read_progress_line(line);
        // One unreadable line discards the whole list, so a stray message on stdout makes the
        // callers' size or emptiness checks fail instead of going unnoticed.
        if (!event)
            return {};
        lines << *event;
    }
    return lines;
}

} // namespace

// Qt Test runs the slots in the order declared here. A slot whose name ends in _data is no test of
// its own: it fills the table whose rows its namesake is then run with, one call per row.
class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void progressLinesForAParent_data();
    void progressLinesForAParent();
    void stopSaysWhereTheFileIs();
    void doneLineNamesOnlyAFileWritten_data();
    void doneLineNamesOnlyAFileWritten();
};

void TestProgress::progressLinesForAParent_data()
{
    QTest::addColumn<QStringList>("range");
    QTest::newRow("whole video") << QStringList{};
    QTest::newRow("start and end") << QStringList{"--start", "0.4", "--end", "1.6"};
    QTest::newRow("start only") << QStringList{"--start", "00:00.4"};
}

// Compares a complete run's events with each other and with the file, whose frame count is read
// back, not computed from the range. The same checks therefore serve all three rows.
void TestProgress::progressLinesForAParent()
{
    using Type = velastra::ProgressEvent::Type;
    QFETCH(QStringList, range);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 50));
    scratch.write("data.csv", "Time;HRR;THR\n0;0;0\n1;80;1\n2;60;2\n3;0;2\n");
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(kRender, QStringList{"--speed", "1", "--progress", "5", "--quiet"} + range);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardError(), QByteArray()); // --quiet keeps stderr for humans silent
    const QByteArray out = process.readAllStandardOutput();
    // Numbers as rounded, without a float's tail (0.09970000000000001).
    QVERIFY2(!QString::fromUtf8(out).contains(QRegularExpression(QStringLiteral("\\d\\.\\d{5,}"))),
             out.constData());
    const QList<velastra::ProgressEvent> lines = progressLines(out);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.first().type, Type::Report);
    QVERIFY(lines.first().text.contains("data.csv"));
    const velastra::ProgressEvent done = lines.last();
    QCOMPARE(done.type, Type::Done);
    const int written = readVideo(scratch.file("out.mp4")).frames;
    QCOMPARE(done.exit_code, 0);
    QCOMPARE(done.finished_early, false);
    QCOMPARE(done.stopped_by, QString());
    QCOMPARE(done.out, scratch.file("out.mp4"));
    QCOMPARE(done.frames_written, written);
    QCOMPARE(done.bytes, QFileInfo(scratch.file("out.mp4")).size());
    QCOMPARE(done.video_seconds, written / 25.0);
    QVERIFY(done.clock.contains("speed-up"));

    QList<velastra::ProgressEvent> steps;
    for (const velastra::ProgressEvent &line : lines) {
        if (line.type == Type::Progress)
            steps << line;
    }
    // One line comes for the first frame and one for each fifth: 50 frames written make 11 lines,
    // for frames 1, 5, 10 and so on to 50.
    QCOMPARE(steps.size(), 1 + written / 5);
    // Starting at -1 lets a first video time of 0 pass the strictly-greater check, while the
    // fraction may stay equal from one line to the next.
    double fraction = 0, video_time = -1;
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].frames, i == 0 ? 1 : 5 * i);
        QVERIFY(steps[i].video_time > video_time);
        video_time = steps[i].video_time;
        QVERIFY(steps[i].elapsed >= 0);
        QVERIFY(steps[i].fraction);
        QVERIFY2(*steps[i].fraction >= fraction, qPrintable(QString::number(i)));
        fraction = *steps[i].fraction;
    }
    // Near the end, the fraction and the estimated total have found the real ones.
    QVERIFY2(fraction > 0.85 && fraction <= 1, qPrintable(QString::number(fraction)));
    QVERIFY(steps.last().total && std::abs(*steps.last().total - written) <= 2);

    QVERIFY(!velastra::read_progress_line("velastra-render: a line for people"));
    // Valid JSON of a type the reader does not know gives no event either, just like the plain
    // text above.
    QVERIFY(!velastra::read_progress_line("{\"type\": \"later\"}"));
}

void TestProgress::stopSaysWhereTheFileIs()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 30), QString());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(kRender, {"--speed", "1", "--progress", "1", "--out", "early.mp4"});
    QVERIFY(process.waitForStarted());
    // Stopped as the studio's Cancel does, once frames are being composed.
    QByteArray out;
    // Reading empties the pipe, so each retry appends the new bytes to out. What is gathered here
    // is needed again below, where the whole output is parsed.
    QTRY_VERIFY_WITH_TIMEOUT((out += process.readAllStandardOutput()).count("\"progress\"") >= 10, 60000);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    // The program catches the signal and exits by itself with the shell's convention, 128 + 2 =
    // 130 for SIGINT.
    QCOMPARE(process.exitCode(), 128 + SIGINT);
    out += process.readAllStandardOutput();
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("finished early") && err.contains(scratch.file("early.mp4")), qPrintable(err));
    const QList<velastra::ProgressEvent> lines = progressLines(out);
    QVERIFY(!lines.isEmpty());
    const velastra::ProgressEvent done = lines.last();
    QCOMPARE(done.type, velastra::ProgressEvent::Type::Done);
    QCOMPARE(done.exit_code, 128 + SIGINT);
    QCOMPARE(done.finished_early, true);
    QCOMPARE(done.stopped_by, QStringLiteral("SIGINT"));
    QCOMPARE(done.out, scratch.file("early.mp4"));
    const int frames = readVideo(scratch.file("early.mp4")).frames;
    // At least ten progress lines, one per frame, had come before the signal; fewer than 750
    // frames show that the 30 s sample was cut short.
    QVERIFY(frames >= 10 && frames < 30 * 25);
    QCOMPARE(done.frames_written, frames);
    QVERIFY(done.message.contains("finished early"));
}

void TestProgress::doneLineNamesOnlyAFileWritten_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("stopSignal");
    QTest::addColumn<QString>("writtenTo"); // as the renderer tells it
    QTest::addColumn<bool>("finishedEarly");
    // An older file stands at the output's name in every row: only a file written may be named.
    QTest::newRow("ended well") << 0 << 0 << "out.mp4" << false;
    // finished_early is expected in this row alone, where a stop signal and a written file come
    // together.
    QTest::newRow("stopped, finished early") << 128 + SIGINT << SIGINT << "out.mp4" << true;
    QTest::newRow("stopped before the first frame") << 128 + SIGINT << SIGINT << "" << false;
    QTest::newRow("stopped while a FIFO waited") << 128 + SIGTERM << SIGTERM << "" << false;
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
    scratch.write("out.mp4", QByteArray(1000, 'o'));
    // The sizes differ, 1000 and 700 bytes, so the byte count tells which of the two files was
    // measured.
    scratch.write("out (1).mp4", QByteArray(700, 'k'));
    velastra::RenderOptions options;
    // The option names the older file in every row, so an empty name in the done line can come
    // only from written_to being left unset.
    options.out = scratch.file("out.mp4");
    options.fps = 25;
    velastra::RenderResult result;
    result.exit_code = exitCode;
    result.frames_written = writtenTo.isEmpty() ? 0 : 50;
    if (!writtenTo.isEmpty())
        result.written_to = scratch.file(writtenTo);
    const auto done =
        velastra::read_progress_line(velastra::ProgressLines(options, 5).done(result, stopSignal));
    QVERIFY(done);
    QCOMPARE(done->exit_code, exitCode);
    QCOMPARE(done->finished_early, finishedEarly);
    QCOMPARE(done->out, writtenTo.isEmpty() ? QString() : scratch.file(writtenTo));
    QCOMPARE(done->bytes, writtenTo.isEmpty() ? 0 : QFileInfo(scratch.file(writtenTo)).size());
    QCOMPARE(done->frames_written, writtenTo.isEmpty() ? 0 : 50);
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
