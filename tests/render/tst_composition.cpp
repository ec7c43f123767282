// The renderer's composition in 4:2:0 against the window's picture, and how often its overlay is
// painted.
#include "common/probe.h"
#include "common/testsupport.h"
#include "compose/composer.h"
#include "job/renderoptions.h"
#include "lab/labfile.h"
#include "media/overlayblend.h"
#include "media/yuvconvert.h"
#include "render/renderer.h"
#include "render/rendersupport.h"
#include "sample/samplewriter.h"
#include "video/widgetgrab.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <qcustomplot.h>

extern "C" {
#include <libavutil/frame.h>
}

using namespace rendertest;

namespace {

// A layer painted with a QPainter, new whenever step() is called: a bar that grows, as a clock's
// text changes.
class StepLayer : public velastra::OverlayLayer {
public:
    explicit StepLayer(QRect placed) : where(placed) {}
    QRect area() const override { return where; }
    unsigned long long revision() const override { return steps; }
    QImage paint() override
    {
        QImage picture(where.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 2 + int(steps % 50), 4), Qt::white);
        return picture;
    }
    void step() { ++steps; }

private:
    QRect where;
    unsigned long long steps = 0;
};

} // namespace
using velastra::RenderedFrame;
using velastra::Renderer;

class TestComposition : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheWindowsPicture_data();
    void sameAsTheWindowsPicture();
    void overlayPaintedOnlyWhenItChanges();
    void perFrameTileAlone();
};

void TestComposition::sameAsTheWindowsPicture_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("the window's look") << QStringList{};
    QTest::newRow("outlined") << QStringList{"--outline"};
}

void TestComposition::sameAsTheWindowsPicture()
{
    // Each frame handed to the encoder against the window's own composition of the same frame (the
    // video shown in the window, its widgets grabbed, converted as the encoder converts pictures):
    // the overlay blended in 4:2:0 differs from the picture painted in colour by rounding only.
    QFETCH(QStringList, args);
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 30), QString());
    const auto parsed = velastra::parse_render_options(
        QStringList{"velastra-render", "--video", scratch.file("test.mp4"), "--data",
                    scratch.file("data.csv"), "--out", scratch.file("out.mp4"), "--quiet", "--speed", "10"} +
        args);
    Renderer renderer(parsed.options);
    int frames = 0, largest = 0, overlays = 0, row_changes = 0, rows = -1;
    double sum = 0, samples = 0;
    const velastra::YuvaOverlay *last_overlay = nullptr;
    velastra::WidgetGrabber grabber;
    renderer.set_frame_observer([&](MainWindow &w, const RenderedFrame &frame) {
        MainWindowProbe p(w);
        const velastra::ComposedFrame &composed = *frame.composed;
        const int width = composed.video->width, height = composed.video->height;
        std::vector<uint8_t> y(size_t(width) * height), u(y.size() / 4), v(y.size() / 4);
        velastra::compose_rows(composed, {y.data(), u.data(), v.data(), width, width / 2, width / 2}, 0,
                               height);
        w.show_picture(velastra::composed_picture({composed.video, {}}));
        const QImage window = grabber.grab(*p.ui().TOP, QRect(0, 0, width, height));
        const velastra::DecodedFrame today = velastra::yuv420_frame(window);
        for (int plane = 0; plane < 3; ++plane) {
            const std::vector<uint8_t> &ours = plane == 0 ? y : plane == 1 ? u : v;
            const int w_plane = plane == 0 ? width : width / 2;
            for (size_t i = 0; i < ours.size(); ++i) {
                const int theirs =
                    today->data[plane][int(i) / w_plane * today->linesize[plane] + int(i) % w_plane];
                // Today's picture clips a video sample outside the nominal range (the sample's
                // white text, 255) to it in colour; the 4:2:0 composition keeps it as decoded.
                const int video =
                    composed.video
                        ->data[plane][int(i) / w_plane * composed.video->linesize[plane] + int(i) % w_plane];
                if (video < 16 || video > (plane == 0 ? 235 : 240))
                    continue;
                const int difference = std::abs(ours[i] - theirs);
                largest = std::max(largest, difference);
                sum += difference;
            }
            samples += double(ours.size());
        }
        // The overlay is new exactly where the rows drawn are.
        const int drawn = p.ui().plot->graph(0)->data()->size();
        row_changes += drawn != rows;
        rows = drawn;
        overlays += composed.overlays.front().get() != last_overlay;
        last_overlay = composed.overlays.front().get();
        ++frames;
    });
    const std::atomic<int> stop{0};
    QCOMPARE(renderer.run(stop, {}).exit_code, 0);
    QCOMPARE(frames, 75);
    QCOMPARE(overlays, row_changes);
    QVERIFY2(row_changes > 5 && row_changes < frames / 2, qPrintable(QString::number(row_changes)));
    const double mean = sum / samples;
    const QString found = QStringLiteral("largest difference %1, mean %2").arg(largest).arg(mean);
    qInfo("%s", qPrintable(found));
    // Found: 5 (chroma, where saturated flames show through a grid line's edge) and 0.0064.
    QVERIFY2(largest <= 6 && mean <= 0.02, qPrintable(found));
}

void TestComposition::overlayPaintedOnlyWhenItChanges()
{
    // Frames between two rows, or of the same picture, blend the overlay painted before; a new row
    // and new settings paint it again.
    ScratchDir scratch;
    scratch.write("data.csv", "Time,HRR,THR\n0,0,0\n1,300,20\n2,100,40\n3,50,45\n");
    const velastra::LabReadResult read = velastra::read_lab_file(scratch.file("data.csv"), {});
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::RenderOptions options =
        velastra::parse_render_options({"velastra-render", "--x-range", "4", "--speed", "1"}).options;
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    velastra::FrameComposer composer;
    composer.set_up(options, *read.data, 0);
    const struct {
        double time;
        int paintings;
    } steps[] = {{0, 1}, {0.2, 1}, {0.96, 1}, {1, 2}, {1.5, 2}, {2.5, 3}, {2.7, 3}, {0.5, 4}};
    for (const auto &step : steps) {
        composer.compose(picture, step.time);
        QVERIFY2(
            composer.overlay_paintings() == step.paintings,
            qPrintable(
                QStringLiteral("%1 paintings at %2 s").arg(composer.overlay_paintings()).arg(step.time)));
    }
    picture.fill(Qt::darkRed);
    composer.compose(picture, 0.6);
    QCOMPARE(composer.overlay_paintings(), 4);
    composer.set_up(
        velastra::parse_render_options({"velastra-render", "--x-range", "4", "--outline"}).options,
        *read.data, 0);
    composer.compose(picture, 0.6);
    QCOMPARE(composer.overlay_paintings(), 5);
}

void TestComposition::perFrameTileAlone()
{
    // A part that changes every frame (a clock) is a small layer of its own: each frame paints and
    // converts that tile only, and the frames share the large layer painted once.
    StepLayer chart(QRect(0, 0, 1920, 1080)), clock(QRect(101, 31, 240, 40));
    velastra::FrameOverlay overlay;
    overlay.add(chart);
    overlay.add(clock);
    const auto first = overlay.current();
    for (int frame = 1; frame <= 10; ++frame) {
        clock.step();
        const auto tiles = overlay.current();
        QCOMPARE(int(tiles.size()), 2);
        QCOMPARE(tiles[0].get(), first[0].get());
        QVERIFY(tiles[1].get() != first[1].get());
        // Placed on even pixels, a column and a row wider where the place was odd.
        QCOMPARE(QRect(tiles[1]->left, tiles[1]->top, tiles[1]->width, tiles[1]->height),
                 QRect(100, 30, 242, 42));
    }
    QCOMPARE(overlay.paintings(), 2 + 10);
}

QTEST_MAIN(TestComposition)
#include "tst_composition.moc"
