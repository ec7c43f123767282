// The scrubber driven directly, as the window asks it for frames: which frames it gives and in
// what order, with the small pictures and the decoding ahead on or off.

#include "common/testsupport.h"
#include "studio/scrubber.h"

#include <QtTest>

#include <mutex>

// A frame given by the scrubber: its index, whether it is the one asked for, the frame pictured.
using Shown = std::tuple<long long, bool, int>;
using ShownSteps = QList<QList<Shown>>;
Q_DECLARE_METATYPE(ShownSteps)

using namespace testsupport;

namespace {

constexpr int kFrames = 75; // 3 s at 25 fps

} // namespace

class TestScrubber : public QObject {
    Q_OBJECT

private slots:
    void dragShowsKeyFrames();
    void farJumpShowsKeyFrameFirst();
    void smallPicturesFirst();
    void decodesAheadTheUsualSteps_data();
    void decodesAheadTheUsualSteps();
    void stepsOvertakingTheLookAhead();
    void rawStreamWithoutStamps();
};

void TestScrubber::dragShowsKeyFrames()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
    velastra::Scrubber scrubber;
    std::mutex mutex;
    QList<std::pair<long long, bool>> given; // frame, exact
    QList<int> pictured;
    scrubber.set_making_small_pictures(false);
    QObject::connect(
        &scrubber, &velastra::Scrubber::frame_ready, &scrubber,
        [&](long long index, double, const QImage &picture, velastra::FrameShown what) {
            const std::lock_guard<std::mutex> lock(mutex);
            given.append({index, what == velastra::FrameShown::Exact});
            pictured.append(readIndex(picture));
        },
        Qt::DirectConnection);
    scrubber.open(dir.file("test.mp4"));
    scrubber.request(0);
    scrubber.wait_idle();
    // Dragged to 40 and 70: a key frame at or before each, the one it shows.
    for (const long long to : {40LL, 70LL}) {
        scrubber.request(to, true);
        scrubber.wait_idle();
        const std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(given.last().first <= to);
        QCOMPARE(given.last().second, given.last().first == to);
        QCOMPARE(pictured.last(), static_cast<int>(given.last().first));
    }
    // Let go at 70: that frame exactly.
    scrubber.request(70);
    scrubber.wait_idle();
    const std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(given.last(), (std::pair<long long, bool>(70, true)));
    QCOMPARE(pictured.last(), 70);
}

namespace {

// Key frames 50 frames apart, 100 frames at 25 fps.
bool writeLongGopVideo(const QString &path)
{
    return writeReencodedIndexVideo(path, 100,
                                    {"-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-keyint_min",
                                     "50", "-sc_threshold", "0", "-bf", "0"});
}

struct ScrubLog {
    std::mutex mutex;
    QList<Shown> given;
    std::shared_ptr<const velastra::VideoFrames> frames; // as opened

    void follow(velastra::Scrubber &scrubber)
    {
        QObject::connect(
            &scrubber, &velastra::Scrubber::opened, &scrubber,
            [this](std::shared_ptr<const velastra::VideoFrames> opened) {
                const std::lock_guard<std::mutex> lock(mutex);
                frames = std::move(opened);
            },
            Qt::DirectConnection);
        QObject::connect(
            &scrubber, &velastra::Scrubber::frame_ready, &scrubber,
            [this](long long index, double, const QImage &picture, velastra::FrameShown what) {
                const std::lock_guard<std::mutex> lock(mutex);
                given.append({index, what == velastra::FrameShown::Exact, readIndex(picture)});
            },
            Qt::DirectConnection);
    }
    QList<Shown> take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(given, {});
    }
};

} // namespace

// Key frames 50 frames apart, as cameras and screen recorders may set them: a jump that has to
// decode on from a far key frame shows that key frame first, then the frame asked for.
void TestScrubber::farJumpShowsKeyFrameFirst()
{
    ScratchDir dir;
    QVERIFY(writeLongGopVideo(dir.file("test.mp4")));
    velastra::Scrubber scrubber;
    ScrubLog log;
    log.follow(scrubber);
    scrubber.set_looking_ahead(false); // which frames are decoded ahead depends on timing
    scrubber.set_making_small_pictures(false);
    scrubber.open(dir.file("test.mp4"));
    scrubber.request(0);
    scrubber.wait_idle();
    const struct {
        long long to;
        QList<Shown> expected;
    } jumps[] = {
        {95, {Shown{50, false, 50}, Shown{95, true, 95}}}, // past the next key frame
        {40, {Shown{0, false, 0}, Shown{40, true, 40}}},   // back, far from the key frame before
        {41, {Shown{41, true, 41}}},                       // on from the frame shown: no key frame
        {60, {Shown{60, true, 60}}},                       // back, 10 frames after a key frame
        {55, {Shown{55, true, 55}}},                       // kept from the way to 60
    };
    log.take();
    for (const auto &jump : jumps) {
        scrubber.request(jump.to);
        scrubber.wait_idle();
        QCOMPARE(log.take(), jump.expected);
    }
}

// Where key frames lie over a second apart, every frame's small picture is made in the
// background: a jump far from any decoder shows that very frame at once, then the exact one, and a
// drag shows the small ones only. Where they lie closer, none are made.
void TestScrubber::smallPicturesFirst()
{
    ScratchDir dir;
    QVERIFY(writeLongGopVideo(dir.file("test.mp4")));
    QVERIFY(writeIndexVideo(dir.file("short.mp4"), kFrames));
    velastra::Scrubber scrubber;
    ScrubLog log;
    log.follow(scrubber);
    scrubber.set_looking_ahead(false);
    scrubber.open(dir.file("short.mp4"));
    scrubber.wait_idle();
    QCOMPARE(scrubber.wait_small_pictures(), 0LL);
    scrubber.open(dir.file("test.mp4"));
    scrubber.wait_idle();
    QCOMPARE(scrubber.wait_small_pictures(), 100LL);
    scrubber.request(0);
    scrubber.wait_idle();
    log.take();
    const struct {
        long long to;
        bool quick;
        QList<Shown> expected;
    } steps[] = {
        {95, false, {Shown{95, false, 95}, Shown{95, true, 95}}}, // far from the key frame at 50
        {96, false, {Shown{96, true, 96}}},                       // on from the frame shown
        {40, true, {Shown{40, false, 40}}},                       // dragged
        {20, true, {Shown{20, false, 20}}},
        {20, false, {Shown{20, false, 20}, Shown{20, true, 20}}}, // let go: 20 frames from a key frame
        {8, false, {Shown{8, true, 8}}},                          // near one: decoded at once
    };
    for (const auto &step : steps) {
        scrubber.request(step.to, step.quick);
        scrubber.wait_idle();
        QCOMPARE(log.take(), step.expected);
    }
}

// While nothing is asked, the frames that a frame back and a second back lead to are decoded (here
// from key frames 59 and 34 frames before), so those steps show the exact frame at once; decoded
// only when asked for, they show the key frame first.
void TestScrubber::decodesAheadTheUsualSteps_data()
{
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<ShownSteps>("expected");
    QTest::newRow("decoded ahead") << true << ShownSteps{{Shown{159, true, 159}}, {Shown{134, true, 134}}};
    QTest::newRow("when asked") << false
                                << ShownSteps{{Shown{100, false, 100}, Shown{159, true, 159}},
                                              {Shown{100, false, 100}, Shown{134, true, 134}}};
}

void TestScrubber::decodesAheadTheUsualSteps()
{
    QFETCH(bool, ahead);
    QFETCH(ShownSteps, expected);
    ScratchDir dir;
    // Key frames 100 frames apart.
    QVERIFY(writeReencodedIndexVideo(dir.file("test.mp4"), 300,
                                     {"-c:v", "libx264", "-preset", "ultrafast", "-g", "100", "-keyint_min",
                                      "100", "-sc_threshold", "0", "-bf", "0"}));
    velastra::Scrubber scrubber;
    ScrubLog log;
    log.follow(scrubber);
    scrubber.set_looking_ahead(ahead);
    scrubber.set_making_small_pictures(false);
    scrubber.open(dir.file("test.mp4"));
    scrubber.wait_idle();
    scrubber.request(160);
    scrubber.wait_idle(true);
    log.take();
    // A frame back, then a second back.
    const long long steps[] = {159, 134};
    for (size_t i = 0; i < std::size(steps); ++i) {
        scrubber.request(steps[i]);
        scrubber.wait_idle(true);
        QCOMPARE(log.take(), expected[static_cast<int>(i)]);
    }
}

// Requests that come while frames are decoded ahead, or while one is still decoded, each end at
// the frame asked for, with its own picture.
void TestScrubber::stepsOvertakingTheLookAhead()
{
    ScratchDir dir;
    QVERIFY(writeLongGopVideo(dir.file("test.mp4")));
    velastra::Scrubber scrubber;
    ScrubLog log;
    log.follow(scrubber);
    scrubber.open(dir.file("test.mp4"));
    scrubber.wait_idle();
    const long long jumps[] = {0, 60, 85, 86, 59, 35, 99, 10, 75, 74, 51, 49, 0, 98, 97, 50, 24, 25};
    for (const long long to : jumps) {
        scrubber.request(to);
        scrubber.wait_idle();
        const auto given = log.take();
        QVERIFY2(!given.isEmpty(), qPrintable(QString::number(to)));
        QCOMPARE(given.last(), (Shown{to, true, static_cast<int>(to)}));
    }
    // Overtaken before it is served: only the last one counts.
    for (const long long to : {40LL, 90LL, 5LL, 70LL})
        scrubber.request(to);
    scrubber.wait_idle();
    QCOMPARE(log.take().last(), (Shown{70, true, 70}));
}

void TestScrubber::rawStreamWithoutStamps()
{
    // An H.264 stream as a camera's raw file: no stamps, no frame count in any header.
    ScratchDir dir;
    QVERIFY(writeReencodedIndexVideo(dir.file("raw.h264"), 40, {"-c:v", "libx264", "-f", "h264"}));
    velastra::Scrubber scrubber;
    ScrubLog log;
    log.follow(scrubber);
    scrubber.open(dir.file("raw.h264"));
    scrubber.wait_idle();
    QVERIFY(log.frames);
    QVERIFY(log.frames->timed_by_index);
    QCOMPARE(log.frames->times.size(), size_t(40));
    scrubber.request(30);
    scrubber.wait_idle();
    QCOMPARE(log.take().last(), (Shown{30, true, 30}));
}

QTEST_GUILESS_MAIN(TestScrubber)
#include "tst_scrubber.moc"
