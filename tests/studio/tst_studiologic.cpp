// The studio's logic that needs no widgets: times as shown and marked, progress lines, the time
// axis, a lab file's facts for the choosers, the problems of a job, and the editor's habits (the
// jump field, playing, the job's name, undo steps).

#include "common/testcore.h"
#include "job/renderjob.h"
#include "job/sync.h"
#include "studio/editing.h"
#include "studio/jobcheck.h"
#include "studio/labfacts.h"
#include "studio/playertime.h"
#include "studio/renderprocess.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;

// Each test hands plain values to functions of the studio and compares what comes back, with no
// window involved. The tables carry the edge cases, and the two tests that loop over thousands of
// frames check that a time written as text still leads to its own frame.
class TestStudioLogic : public QObject {
    Q_OBJECT

private slots:
    void playerTime_data();
    void playerTime();
    void markedTime_data();
    void markedTime();
    void marksKeepTheirFrame_data();
    void marksKeepTheirFrame();
    void takeLines();
    void autoRange();
    void labFileFacts_data();
    void labFileFacts();
    void problemsMarkTheirFields();
    void syncOutsideData_data();
    void syncOutsideData();
    void jumpTarget_data();
    void jumpTarget();
    void shownTimesJumpToTheirFrame_data();
    void shownTimesJumpToTheirFrame();
    void playingFrame_data();
    void playingFrame();
    void suggestedJobPath_data();
    void suggestedJobPath();
    void editSteps();
};

namespace {

// Frame times at fps from first, as a camera's file has them.
std::vector<double> frameTimes(int count, double fps, double first = 0)
{
    // Each time is worked out from its index and not by adding up steps, so that rounding errors
    // do not grow over long videos: at 25 fps frame 31 is first + 1.24. A count of 0 gives an
    // empty list, the same as no video.
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(first + i / fps);
    return times;
}

} // namespace

void TestStudioLogic::playerTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "00:00.00";
    QTest::newRow("frame 13 at 25 fps") << 0.52 << "00:00.52";
    QTest::newRow("minutes") << 312.4 << "05:12.40";
    // Rounding to hundredths has to come before the split into minutes and seconds; done the other
    // way round, 59.996 would show as 00:60.00.
    QTest::newRow("rounds up into the next second") << 59.996 << "01:00.00";
    // 3723.5 s is 1 hour, 2 minutes and 3.5 seconds. The hour appears only when there is one, and
    // without a leading zero.
    QTest::newRow("hours") << 3723.5 << "1:02:03.50";
}

void TestStudioLogic::playerTime()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // Rounding to hundredths moves a time by up to 0.005 s, and the limit leaves a little room for
    // floating point. 59.996 reads back as 60, which is 0.004 off.
    QCOMPARE(velastra::player_time(seconds), text);
    // What it shows reads back as the same time.
    QVERIFY(std::abs(*velastra::parse_video_time(text) - seconds) < 0.006);
}

void TestStudioLogic::markedTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("text");
    QTest::newRow("25 fps: hundredths hold it") << 2.0 << true << "00:02.00";
    // This is the next double above 1.4. So small an excess must not bring in the third decimal,
    // which is for times that hundredths cannot hold.
    QTest::newRow("25 fps, a stamp's rounding above") << 1.4000000000000001 << true << "00:01.40";
    // Frame 2 is at 0.06673 s, which hundredths cannot hold. Cut to thousandths it is 0.066, and
    // the row below rounds the same time to 0.067.
    QTest::newRow("29.97 fps frame 2, start") << 2 * 1001 / 30000.0 << true << "00:00.066";
    QTest::newRow("29.97 fps frame 2, sync") << 2 * 1001 / 30000.0 << false << "00:00.067";
    // 31 * 512 / 15360 is 1.03333 s, built from a stamp and a time base; cut to thousandths it is
    // 1.033.
    QTest::newRow("30 fps frame 31 in 1/15360") << 31 * 512 * (1 / 15360.0) << true << "00:01.033";
    QTest::newRow("an hour on") << 3601.5 << true << "1:00:01.50";
}

void TestStudioLogic::markedTime()
{
    QFETCH(double, seconds);
    QFETCH(bool, down);
    QFETCH(QString, text);
    // Down keeps a start from landing after its own frame, while a sync takes the closest time.
    QCOMPARE(velastra::marked_time(seconds, down ? velastra::Rounding::Down : velastra::Rounding::Nearest),
             text);
}

void TestStudioLogic::marksKeepTheirFrame_data()
{
    // Time bases and frame durations in their units, as muxers write them.
    QTest::addColumn<int>("timeBase");
    QTest::addColumn<int>("duration");
    QTest::newRow("25 fps, mp4") << 12800 << 512;
    QTest::newRow("29.97 fps") << 30000 << 1001;
    QTest::newRow("30 fps, mp4") << 15360 << 512;
    QTest::newRow("60 fps, MPEG-TS") << 90000 << 1500;
    QTest::newRow("23.976 fps, mp4") << 24000 << 1001;
}

void TestStudioLogic::marksKeepTheirFrame()
{
    QFETCH(int, timeBase);
    QFETCH(int, duration);
    // Every frame of ten minutes: marked as a start, the renderer (which takes the frames at or
    // after the time) begins at that frame, not at the next or the one before.
    const double unit = 1.0 / timeBase;
    // 36000 frames are ten minutes at 60 fps and longer at the slower rates. The loop starts at 1
    // because each frame is checked against the one before it.
    for (long long i = 1; i < 36000; ++i) {
        // The whole-number stamp is multiplied by the rounded unit, so the result carries the tiny
        // errors of real stamps. An exact i / fps would not put the rounding to the test.
        const double at = static_cast<double>(i * duration) * unit;
        const double before = static_cast<double>((i - 1) * duration) * unit;
        const QString text = velastra::marked_time(at, velastra::Rounding::Down);
        const double read = *velastra::parse_video_time(text);
        // The text must fall after the frame before and not after the frame itself. At 29.97 fps
        // frame 2 is at 0.06673 s and frame 1 at 0.03337 s: 0.066 fits, but 0.067 would make the
        // renderer begin at frame 3.
        if (!(read <= at && read > before))
            QFAIL(
                qPrintable(QStringLiteral("frame %1 at %2 marked %3").arg(i).arg(at, 0, 'g', 17).arg(text)));
    }
}

void TestStudioLogic::takeLines()
{
    // A progress line cut by the pipe inside a line and inside a character.
    const QByteArray whole = QStringLiteral("{\"text\": \"数据 é\"}\nsecond\nthird").toUtf8();
    // Holds the bytes after the last newline from one call to the next, so the same array has to
    // be passed for the whole stream.
    QByteArray pending;
    QList<QByteArray> lines;
    // The cut after 15 bytes falls inside the second Chinese character, two of its three bytes on
    // one side and one on the other. Text may therefore be decoded only once its line is whole.
    // The last piece is shorter, as mid stops at the end.
    for (int from = 0; from < whole.size(); from += 5)
        lines += velastra::take_lines(pending, whole.mid(from, 5));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(QString::fromUtf8(lines[0]), QStringLiteral("{\"text\": \"数据 é\"}"));
    QCOMPARE(lines[1], QByteArray("second"));
    QCOMPARE(pending, QByteArray("third"));
    // A newline on its own completes what was pending; the line comes back without it.
    QCOMPARE(velastra::take_lines(pending, "\n"), QList<QByteArray>{"third"});
    QVERIFY(pending.isEmpty());
}

void TestStudioLogic::autoRange()
{
    velastra::LabData data;
    data.time = {0, 3, 1557};
    // The range is the last time less the second argument, rounded up: 1557 gives 1560, 1557 - 300
    // = 1257 gives 1260, and 42 gives 50.
    QCOMPARE(velastra::auto_x_range(data, 0), 1560.0);
    QCOMPARE(velastra::auto_x_range(data, 300), 1260.0); // an SBI from t0
    data.time = {0, 42};
    QCOMPARE(velastra::auto_x_range(data, 0), 50.0);
    data.time.clear();
    // Without rows there is no last time to go by, so a fixed 60 is used.
    QCOMPARE(velastra::auto_x_range(data, 0), 60.0);
}

void TestStudioLogic::labFileFacts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<double>("t0"); // NaN: none stated
    // The facts above the blank line must not be taken for columns: the names come from the row
    // after it and t0 from its own row. Semicolons separate the fields, since the comma is the
    // decimal sign here.
    QTest::newRow("SBI export") << QByteArray("Laboratory;Fire lab\nStandard;EN 13823\nt0 (s);300\n\n"
                                              "Time (s);HRR (kW);THR (MJ)\n0;1,5;0\n3;1,6;0,01\n")
                                << QStringList{"Time (s)", "HRR (kW)", "THR (MJ)"} << 300.0;
    QTest::newRow("SBI export in Chinese")
        << QString::fromUtf8(
               "实验室;国家防火建筑材料质量监督检验中心\n标准;GB/T 20284-2006\n试验编号;SBI-2024-0117\n"
               "日期;2024-03-12\n扫描间隔 (s);3\nt0 (s);300\n\n"
               "时间 (s);热释放速率 HRR (kW);总热释放量 THR (MJ)\n0;0,30;0,000\n3;0,72;0,000\n"
               "6;0,75;0,000\n9;0,37;0,000\n12;-0,08;0,000\n")
               .toUtf8()
        << QStringList{QString::fromUtf8("时间 (s)"), QString::fromUtf8("热释放速率 HRR (kW)"),
                       QString::fromUtf8("总热释放量 THR (MJ)")}
        << 300.0;
    // Here t0 stands inside a title line that has a comma of its own, which must not make that
    // line the header.
    QTest::newRow("t0 inline") << QByteArray("Test 12, t0 = 298.5 s\nTime,HRR\n0,1\n1,2\n")
                               << QStringList{"Time", "HRR"} << 298.5;
    // The first row is already data, so there are no names to offer and the columns are numbered
    // from 1.
    QTest::newRow("window file") << QByteArray("0,0\n12.5,0.04\n") << QStringList{"1", "2"} << qQNaN();
}

void TestStudioLogic::labFileFacts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, columns);
    QFETCH(double, t0);
    const velastra::LabFileFacts facts = velastra::lab_file_facts(bytes);
    QCOMPARE(facts.columns, columns);
    // NaN equals nothing, itself included, so a row without t0 has to be recognised by qIsNaN and
    // not by a comparison.
    QCOMPARE(facts.t0.has_value(), !qIsNaN(t0));
    if (facts.t0)
        QCOMPARE(*facts.t0, t0);
}

void TestStudioLogic::problemsMarkTheirFields()
{
    velastra::RenderJob job;
    job.x_range = QStringLiteral("abc");
    job.speed = QStringLiteral("0");
    // 72 is no valid count of seconds after a colon, so this is refused and not read as 06:12.
    job.sync_video = QStringLiteral("05:72");
    job.hrr_max = QStringLiteral("auto");
    job.fps = QStringLiteral("25");
    job.codec = QStringLiteral("mpeg4");
    job.crf = QStringLiteral("20"); // goes with h264 only
    const QMap<QString, QString> problems = velastra::job_problems(job);
    // QMap gives its keys sorted, so the expected list is alphabetical. It is compared whole, so
    // hrr_max and fps must raise no problem, and neither must the fields left unset.
    QCOMPARE(problems.keys(), (QStringList{"crf", "speed", "sync_video", "x_range"}));
    job.codec = QStringLiteral("h264");
    QVERIFY(!velastra::job_problems(job).contains(QStringLiteral("crf")));
    // An output that cannot be written is found before the render.
    ScratchDir dir;
    // The first path lies in a folder that does not exist; the second is itself a folder.
    for (const QString &out : {dir.file("no such folder/out.mp4"), dir.path()}) {
        job.out = out;
        QVERIFY2(velastra::job_problems(job).contains(QStringLiteral("out")), qPrintable(out));
    }
    job.out = dir.file("out.mp4");
    QVERIFY(!velastra::job_problems(job).contains(QStringLiteral("out")));

    // A sync that leaves every row after the video's end, found before the render.
    velastra::LabData data;
    data.time = {0, 3, 6};
    velastra::RenderJob synced;
    // With no sync set there is nothing to place the rows by, so no problem is reported.
    QVERIFY(velastra::data_after_video(synced, data, 0, 20).isEmpty());
    synced.sync_data = QStringLiteral("0");
    // Data time 0 falls at 99 s of the video, so the rows sit at 99, 102 and 105 s, all past the
    // end at 20 s.
    synced.sync_video = QStringLiteral("99");
    QVERIFY(!velastra::data_after_video(synced, data, 0, 20).isEmpty());
    // The first row now falls at 19.5 s, inside the video. One visible row is enough, although the
    // other two come after the end.
    synced.sync_video = QStringLiteral("00:19.5");
    QVERIFY(velastra::data_after_video(synced, data, 0, 20).isEmpty());
    // The range now stops at 10 s, before the first row at 19.5 s, so a marked end counts in place
    // of the video's own.
    synced.end = QStringLiteral("10"); // the range marked ends before the data begin
    QVERIFY(!velastra::data_after_video(synced, data, 0, 20).isEmpty());
}

void TestStudioLogic::syncOutsideData_data()
{
    QTest::addColumn<QVector<double>>("times");
    QTest::addColumn<QString>("sync");
    QTest::addColumn<bool>("outside");
    // The allowed span runs from the first row, or from 0 if that is earlier, to the last row,
    // both ends included. For these times it is 0 to 1500.
    const QVector<double> to1500 = {0, 3, 300, 1500};
    QTest::newRow("ignition") << to1500 << "300" << false;
    QTest::newRow("last row") << to1500 << "1500" << false;
    QTest::newRow("after the last row") << to1500 << "2000" << true;
    QTest::newRow("typo 3000 for 300") << to1500 << "3000" << true;
    QTest::newRow("before the data") << to1500 << "-5" << true;
    // The data's zero, which the button offers, holds where the rows begin later.
    QTest::newRow("zero before late rows") << QVector<double>{3, 6, 9} << "0" << false;
    QTest::newRow("between zero and late rows") << QVector<double>{3, 6, 9} << "1.5" << false;
    // Where rows begin below zero, the first row sets the lower bound: -60 is accepted and -61 is
    // not.
    QTest::newRow("rows before zero") << QVector<double>{-60, 0, 60} << "-60" << false;
    QTest::newRow("before rows before zero") << QVector<double>{-60, 0, 60} << "-61" << true;
    QTest::newRow("unreadable") << to1500 << "abc" << false; // job_problems marks it
}

void TestStudioLogic::syncOutsideData()
{
    QFETCH(QVector<double>, times);
    QFETCH(QString, sync);
    QFETCH(bool, outside);
    velastra::LabData data;
    data.time = times;
    velastra::RenderJob job;
    job.sync_data = sync;
    job.sync_video = QStringLiteral("05:00");
    const QString why = velastra::sync_outside_data(job, data);
    QCOMPARE(!why.isEmpty(), outside);
    // The message has to name the last row's time even when the sync lies before the data, so that
    // the reader sees how far the rows reach.
    if (outside)
        QVERIFY2(why.contains(velastra::seconds_text(times.back())), qPrintable(why));
    // Without rows there is no span to be outside of, so even a sync that was refused above
    // passes.
    QVERIFY(velastra::sync_outside_data(job, velastra::LabData()).isEmpty());
}

void TestStudioLogic::jumpTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long long>("frame"); // -1: refused
    // 30 minutes at 25 fps.
    QTest::newRow("mm:ss.s") << "05:12.4" << 7810LL;
    QTest::newRow("mm:ss.ff as shown") << "05:12.44" << 7811LL;
    QTest::newRow("m:ss") << "5:12" << 7800LL;
    QTest::newRow("hh:mm:ss") << "0:05:12.4" << 7810LL;
    // The decimal point decides between the two readings: 312.4 is seconds, and 312.4 * 25 = 7810,
    // whereas a whole number such as 7512 is taken as a frame.
    QTest::newRow("seconds with a point") << "312.4" << 7810LL;
    QTest::newRow("seconds with s") << "312.4 s" << 7810LL;
    // 1.03 s is 25.75 frames, so frame 26 at 1.04 s is nearer than frame 25 at 1.00 s.
    QTest::newRow("between frames: the nearer") << "00:01.03" << 26LL;
    QTest::newRow("frame number") << "7512" << 7512LL;
    QTest::newRow("frame 0") << "0" << 0LL;
    QTest::newRow("spaces around") << "  42 " << 42LL;
    QTest::newRow("frame past the end: the last") << "999999" << 44999LL;
    QTest::newRow("time past the end: the last") << "45:00" << 44999LL;
    // Too large for a 64-bit number, so a plain conversion fails; it must still count as past the
    // end and not as unreadable.
    QTest::newRow("huge frame number") << "99999999999999999999999" << 44999LL;
    QTest::newRow("empty") << "" << -1LL;
    QTest::newRow("words") << "ignition" << -1LL;
    // Only the far end is clamped: a negative number is refused rather than taken to frame 0.
    QTest::newRow("negative") << "-5" << -1LL;
    QTest::newRow("seconds out of range") << "05:72" << -1LL;
}

void TestStudioLogic::jumpTarget()
{
    QFETCH(QString, text);
    QFETCH(long long, frame);
    // 45000 frames at 25 fps are 30 minutes, so the last frame is 44999. The result has either a
    // frame or a problem to show, never both.
    const velastra::JumpTarget target = velastra::jump_target(text, frameTimes(45000, 25));
    if (frame < 0) {
        QVERIFY(!target.frame);
        QVERIFY(!target.problem.isEmpty());
    } else {
        QVERIFY2(target.frame, qPrintable(target.problem));
        QCOMPARE(*target.frame, frame);
        QVERIFY(target.problem.isEmpty());
    }
    QVERIFY(!velastra::jump_target(QStringLiteral("12"), {}).frame); // no video
}

void TestStudioLogic::shownTimesJumpToTheirFrame_data()
{
    QTest::addColumn<double>("fps");
    QTest::addColumn<double>("first");
    QTest::newRow("25 fps") << 25.0 << 0.0;
    QTest::newRow("29.97 fps") << 30000.0 / 1001 << 0.0;
    // Frames are about 16.7 ms apart here, and rounding to hundredths moves a time by at most 5
    // ms, less than half that gap, so the nearest frame is still the right one. The late start
    // checks that times are matched as the file has them, not counted from zero.
    QTest::newRow("59.94 fps, starting late") << 60000.0 / 1001 << 1.4;
    QTest::newRow("100 fps") << 100.0 << 0.0;
}

void TestStudioLogic::shownTimesJumpToTheirFrame()
{
    QFETCH(double, fps);
    QFETCH(double, first);
    // The time shown beside a frame, typed into the jump field, comes back to that frame.
    const std::vector<double> times = frameTimes(20000, fps, first);
    for (size_t i = 0; i < times.size(); ++i) {
        const QString shown = velastra::player_time(times[i]);
        const auto target = velastra::jump_target(shown, times);
        // The missing frame is tested first, as reading an empty optional is undefined. Calling
        // QFAIL only on a mismatch lets the message name the frame and the text shown for it.
        if (!target.frame || *target.frame != static_cast<long long>(i))
            QFAIL(qPrintable(QStringLiteral("frame %1 shown as %2 jumps to %3")
                                 .arg(i)
                                 .arg(shown)
                                 .arg(target.frame ? *target.frame : -1)));
    }
}

void TestStudioLogic::playingFrame_data()
{
    QTest::addColumn<long long>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<long long>("frame");
    // 10 s at 25 fps.
    QTest::newRow("at once") << 10LL << 1 << 0.0 << 10LL;
    QTest::newRow("before the next frame's time") << 10LL << 1 << 0.039 << 10LL;
    // The frame changes exactly when its time is reached: frame 10 is at 0.40 s, so 0.04 s later
    // it is frame 11, while 0.039 s is still too early.
    QTest::newRow("at the next frame's time") << 10LL << 1 << 0.04 << 11LL;
    QTest::newRow("a second on") << 10LL << 1 << 1.0 << 35LL;
    // The 250 frames end at index 249, and running past either end holds the first or last frame
    // instead of wrapping round.
    QTest::newRow("stops at the end") << 240LL << 1 << 60.0 << 249LL;
    QTest::newRow("back a second") << 100LL << -1 << 1.0 << 75LL;
    // Frame 100 is at 4.00 s, and 0.05 s back is 3.95 s. The frame on screen at that time is 98,
    // from 3.92 s, since 99 starts only at 3.96 s. Going back therefore rounds down as well.
    QTest::newRow("back, between frames") << 100LL << -1 << 0.05 << 98LL;
    QTest::newRow("stops at the start") << 10LL << -1 << 5.0 << 0LL;
}

void TestStudioLogic::playingFrame()
{
    QFETCH(long long, from);
    QFETCH(int, direction);
    QFETCH(double, elapsed);
    QFETCH(long long, frame);
    QCOMPARE(velastra::playing_frame(frameTimes(250, 25), from, direction, elapsed), frame);
}

void TestStudioLogic::suggestedJobPath_data()
{
    QTest::addColumn<QString>("lastJob");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("path");
    QTest::newRow("beside the video, by its name") << ""
                                                   << "/lab/sbi/run 12.mp4"
                                                   << "/lab/sbi/run 12.json";
    // Only the last suffix is replaced, in whatever case it is written. Cutting at the first dot
    // would give the same job name to all videos that share the word before it.
    QTest::newRow("two dots") << ""
                              << "/lab/cone.2027-01-01.MOV"
                              << "/lab/cone.2027-01-01.json";
    // A job saved before wins over the video, even when the two are in different folders.
    QTest::newRow("the job saved before") << "/jobs/a.json"
                                          << "/lab/b.mp4"
                                          << "/jobs/a.json";
    QTest::newRow("no video") << ""
                              << ""
                              << "/home/lab/job.json";
}

void TestStudioLogic::suggestedJobPath()
{
    QFETCH(QString, lastJob);
    QFETCH(QString, video);
    QFETCH(QString, path);
    // The folder passed here counts only when there is neither a job nor a video, as in the last
    // row.
    QCOMPARE(velastra::suggested_job_path(lastJob, video, QStringLiteral("/home/lab")), path);
}

void TestStudioLogic::editSteps()
{
    const velastra::FieldValues before{
        {"sync_data", ""}, {"sync_video", ""}, {"speed", "10"}, {"codec", "h264"}};
    velastra::FieldValues synced = before;
    synced["sync_data"] = "300";
    synced["sync_video"] = "00:12.40";
    QCOMPARE(velastra::changed_keys(before, before), QStringList());
    // The keys come back in sorted order, which the expected list relies on.
    QCOMPARE(velastra::changed_keys(before, synced), (QStringList{"sync_data", "sync_video"}));
    velastra::FieldValues typed = before;
    typed["speed"] = "1";
    velastra::FieldValues typedOn = typed;
    typedOn["speed"] = "12";
    // Typing on in one field is one step; another field, or two at once, are steps of their own.
    QVERIFY(
        velastra::edits_merge(velastra::changed_keys(before, typed), velastra::changed_keys(typed, typedOn)));
    QVERIFY(!velastra::edits_merge(velastra::changed_keys(before, typed), {"codec"}));
    // The same two fields changed twice do not merge, so lining up again is a step of its own and
    // can be undone without losing the first.
    QVERIFY(!velastra::edits_merge(velastra::changed_keys(before, synced),
                                   velastra::changed_keys(before, synced)));
    // Alignment and range keys share one name, a single other field is named by its key, and a mix
    // of both kinds gets the general name. No translator is installed here, so the names appear in
    // the source's Chinese.
    QCOMPARE(velastra::edit_name({"sync_data", "sync_video"}), QStringLiteral("对齐与范围"));
    QCOMPARE(velastra::edit_name({"start"}), QStringLiteral("对齐与范围"));
    QCOMPARE(velastra::edit_name({"speed"}), QStringLiteral("设置 speed"));
    QCOMPARE(velastra::edit_name({"speed", "sync_data"}), QStringLiteral("设置"));
}

// Runs on a QCoreApplication, without any display, so code tested here must not create widgets.
QTEST_GUILESS_MAIN(TestStudioLogic)
#include "tst_studiologic.moc"
