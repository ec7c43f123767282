// The test's clock on its own: which source frames the output shows, the times it gives them, and
// what its summary says, and how many threads decode for it. Whole renders through the clock are
// tst_clockruns.
#include "render/clock.h"
#include "render/pipeline.h"

#include <QtTest>

#include <cmath>
#include <optional>
#include <tuple>

// Checks the clock's arithmetic against numbers worked out by hand, with no video decoded. Three
// of the tests are table driven: QtTest calls the function ending in _data first, and the test of
// the same name then runs once per row, fetching its columns by name and type, so both sides must
// change together. Each test builds its own picker, frame times or clock, and nothing is carried
// from one to the next. This class has the same name as the one under test, which is therefore
// written velastra::TestClock throughout.
class TestClock : public QObject {
    Q_OBJECT

private slots:
    void framePicker_data();
    void framePicker();
    void frameTimes_data();
    void frameTimes();
    void summarySaysWhatWasShown();
    void decodingThreads_data();
    void decodingThreads();
};

// Output moments lie speed / fps seconds of video apart, counted from the first frame's time. At
// speed 2 and 25 fps that is 0.08 s, so the frames at 0, 0.08 and 0.16 s show once and those
// between not at all.
void TestClock::framePicker_data()
{
    // Frame times, and how many output frames show each.
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("fps");
    QTest::addColumn<QVector<double>>("times");
    QTest::addColumn<QVector<int>>("shows");
    QTest::newRow("25 fps at speed 2")
        << 2 << 25.0 << QVector<double>{0, 0.04, 0.08, 0.12, 0.16} << QVector<int>{1, 0, 1, 0, 1};
    QTest::newRow("starting late, stamps a hair off")
        << 2 << 25.0 << QVector<double>{1.0, 1.04, 1.0800001, 1.1199999} << QVector<int>{1, 0, 1, 0};
    // Moments are 0.04 s apart: 0, 0.04, 0.08, 0.12 and 0.16 all come before the next frame at 0.2
    // s, hence five showings of the first.
    QTest::newRow("a long gap holds the frame before it")
        << 1 << 25.0 << QVector<double>{0, 0.2, 0.24} << QVector<int>{5, 1, 1};
    // None after the last frame's own time: the video ends there.
    QTest::newRow("nothing after the last frame")
        << 1 << 10.0 << QVector<double>{0, 0.25, 0.3} << QVector<int>{3, 0, 1};
}

void TestClock::framePicker()
{
    QFETCH(int, speed);
    QFETCH(double, fps);
    QFETCH(QVector<double>, times);
    QFETCH(QVector<int>, shows);
    velastra::TestClock::FramePicker picker(speed, fps);
    QVector<int> got;
    // How often a frame shows depends on when the next one begins, so each call looks one frame
    // ahead; nullopt marks the last. The same picker serves the whole row, in time order, because
    // it must remember which moments are already taken.
    for (int i = 0; i < times.size(); ++i)
        got << picker.shows(times[i],
                            i + 1 < times.size() ? std::optional<double>(times[i + 1]) : std::nullopt);
    QCOMPARE(got, shows);
}

void TestClock::frameTimes_data()
{
    // The seconds each frame's stamp says (NaN: none), and the video times the clock gives them.
    QTest::addColumn<QVector<double>>("stamps");
    QTest::addColumn<QVector<double>>("times");
    QTest::addColumn<bool>("byIndex");
    const double none = std::nan("");
    QTest::newRow("own stamps") << QVector<double>{0, 0.04, 0.1} << QVector<double>{0, 0.04, 0.1} << false;
    QTest::newRow("a stamp missing: the last interval goes on")
        << QVector<double>{0, 0.04, none, 0.2} << QVector<double>{0, 0.04, 0.08, 0.2} << false;
    // The interval before the bad stamp is 0.1 s, so 0.05 is replaced by 0.1 + 0.1 = 0.2 and the
    // times keep rising.
    QTest::newRow("a stamp going back: the last interval goes on")
        << QVector<double>{0, 0.1, 0.05} << QVector<double>{0, 0.1, 0.2} << false;
    QTest::newRow("no stamps: by index")
        << QVector<double>{none, none, none} << QVector<double>{0, 0.04, 0.08} << true;
}

void TestClock::frameTimes()
{
    QFETCH(QVector<double>, stamps);
    QFETCH(QVector<double>, times);
    QFETCH(bool, byIndex);
    velastra::TestClock::FrameTimes frames(25);
    // Times made by adding intervals may be off in the last bits, so they are compared within
    // 1e-9.
    for (int i = 0; i < stamps.size(); ++i)
        QVERIFY2(std::abs(frames.time(i, stamps[i]) - times[i]) < 1e-9, qPrintable(QString::number(i)));
    QCOMPARE(frames.timed_by_index(), byIndex);
}

void TestClock::summarySaysWhatWasShown()
{
    // Data time 10 is tied to video time 2, so video time 2.4 gives 2.4 - 2 + 10 = 10.4. Rows 0
    // and 10 are due by then; the row at 20 is not, which leaves the 9.60 s the warning speaks of.
    velastra::TestClock clock(velastra::Sync{10, 2}, 25, 10, 25);
    clock.set_rows({0, 10, 20});
    QCOMPARE(clock.data_time(2.4), 10.4);
    QCOMPARE(clock.rows_due(10.4), 2);
    clock.shown(2, 10, 2);
    clock.shown(2.4, 10.4, 2);
    const auto shown = clock.summary("v.mp4", 25.0, 11, 2.4);
    QCOMPARE(shown.text,
             QStringLiteral("speed-up 10x (25 fps source, 25 fps output, a frame every 0.4 s of video); "
                            "video time 2 to 2.40 s shows data time 10 to 10.40 s"));
    QCOMPARE(
        shown.warnings,
        QStringList{"9.60 s of data after data time 10.40 s are not shown: the rendered video ends there"});
    QCOMPARE(shown.fault, QString());
    // The speed-up is the one asked for, whatever the source's frame rate.
    for (const auto &[source_fps, output_fps, words] :
         {std::tuple{30.0, 25.0, "speed-up 10x (30 fps source, 25 fps output, a frame every 0.4 s"},
          {50.0, 25.0, "speed-up 10x (50 fps source, 25 fps output, a frame every 0.4 s"},
          {29.97, 60.0, "speed-up 10x (29.97 fps source, 60 fps output, a frame every 0.167 s"}}) {
        // The spacing is speed / output fps: 10 / 25 = 0.4 s for both the 30 and the 50 fps
        // source, and 10 / 60 = 0.167 s at 60 fps output.
        velastra::TestClock each(velastra::Sync{}, source_fps, 10, output_fps);
        each.set_rows({0});
        each.shown(0, 0, 1);
        const QString text = each.summary("v.mp4", source_fps, 1, 0).text;
        QVERIFY2(text.startsWith(QLatin1String(words)), qPrintable(text));
    }

    // The first row is at 5 s and the one frame shown is at data time 0, so no row is ever due:
    // that is a fault, while the missing frame rate is just a warning.
    velastra::TestClock late(velastra::Sync{}, 25, 10, 25);
    late.set_rows({5});
    late.shown(0, 0, late.rows_due(0));
    const auto none = late.summary("v.mp4", std::nullopt, 1, 0);
    QVERIFY2(none.fault.startsWith("no row of the curve file falls in the rendered part"),
             qPrintable(none.fault));
    QCOMPARE(none.warnings, QStringList{"the source video v.mp4 gives no sane frame rate; 25 fps is assumed "
                                        "where one is needed"});
}

// On two cores the answer turns on the pixels decoded per output frame, measured against the
// output's own. 1280 x 720 at 50 frames comes to about 22 output pictures and 1920 x 1080 at 25 to
// 25, both one thread; 30 pictures, or 4K at 10 (40 pictures), are left to FFmpeg.
void TestClock::decodingThreads_data()
{
    QTest::addColumn<int>("cores");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("framesPerOutput");
    QTest::addColumn<bool>("reordered");
    QTest::addColumn<int>("threads");
    // 1080p output; 0 is FFmpeg's own choice.
    QTest::newRow("two cores, 1080p at 10x") << 2 << 1920 << 1080 << 10.0 << false << 1;
    QTest::newRow("two cores, B-frames") << 2 << 1920 << 1080 << 10.0 << true << 1;
    QTest::newRow("one core") << 1 << 1920 << 1080 << 10.0 << false << 1;
    QTest::newRow("two cores, 720p at 50x") << 2 << 1280 << 720 << 50.0 << false << 1;
    QTest::newRow("two cores, 1080p at 20x") << 2 << 1920 << 1080 << 25.0 << false << 1;
    QTest::newRow("two cores, 1080p at 30x: decoding is the most") << 2 << 1920 << 1080 << 30.0 << false << 0;
    QTest::newRow("two cores, 4K at 10x") << 2 << 3840 << 2160 << 10.0 << false << 0;
    QTest::newRow("four cores") << 4 << 1920 << 1080 << 10.0 << false << 5;
    QTest::newRow("fifteen cores") << 15 << 1920 << 1080 << 10.0 << false << 8;
    // Reordering changes the answer here from 8 to FFmpeg's choice, though on two cores the same
    // load stays at one thread.
    QTest::newRow("fifteen cores, B-frames") << 15 << 1920 << 1080 << 10.0 << true << 0;
    QTest::newRow("unknown frame rate") << 2 << 1920 << 1080 << 0.0 << false << 0;
    QTest::newRow("unknown size") << 2 << 0 << 0 << 10.0 << false << 0;
}

void TestClock::decodingThreads()
{
    QFETCH(int, cores);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, framesPerOutput);
    QFETCH(bool, reordered);
    QFETCH(int, threads);
    // The cast comes before the multiplication, so the pixel count is formed in long long and not
    // in int.
    QCOMPARE(velastra::decoding_threads(cores, static_cast<long long>(width) * height, framesPerOutput,
                                        1920LL * 1080, reordered),
             threads);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
