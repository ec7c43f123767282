// The overlay's blend in 4:2:0 against the plain formula: a painted layer, premultiplied, over
// a frame, sample by sample.
#include "media/overlayblend.h"

#include <QColor>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// A frame of w x h in 4:2:0, its samples of noise.
struct Planes {
    int w, h;
    std::vector<uint8_t> y, u, v;
    Planes(int width, int height, unsigned seed) :
        w(width), h(height), y(static_cast<size_t>(w * h)), u(static_cast<size_t>(w * h / 4)), v(u.size())
    {
        std::mt19937 noise(seed);
        for (auto *plane : {&y, &u, &v})
            for (uint8_t &sample : *plane)
                sample = static_cast<uint8_t>(16 + noise() % 220);
    }
    velastra::Yuv420Planes planes() { return {y.data(), u.data(), v.data(), w, w / 2, w / 2}; }
    bool operator==(const Planes &o) const { return y == o.y && u == o.u && v == o.v; }
};

// The premultiplied pixel of picture at frame coordinates x, y (transparent outside it).
QColor pixelAt(const QImage &picture, QPoint at, int x, int y)
{
    const QPoint p(x - at.x(), y - at.y());
    if (!picture.rect().contains(p))
        return QColor(0, 0, 0, 0);
    const QRgb value = reinterpret_cast<const QRgb *>(picture.constScanLine(p.y()))[p.x()];
    return QColor(qRed(value), qGreen(value), qBlue(value), qAlpha(value));
}

} // namespace

class TestOverlayBlend : public QObject {
    Q_OBJECT
private slots:
    void blendsAsTheFormula_data();
    void blendsAsTheFormula();
    void sameBytesAsThePlainFormula_data();
    void sameBytesAsThePlainFormula();
    void bandsBlendAsTheWhole();
    void nothingDrawnChangesNothing();
};

void TestOverlayBlend::blendsAsTheFormula_data()
{
    // Pictures (ARGB32 premultiplied) and where they lie in a 64 x 32 frame.
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QPoint>("at");
    auto filled = [](QSize size, QColor colour) {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(colour);
        return picture;
    };
    QTest::newRow("opaque red") << filled(QSize(20, 10), Qt::red) << QPoint(4, 6);
    QTest::newRow("half transparent green at an odd place")
        << filled(QSize(13, 7), QColor(0, 255, 0, 128)) << QPoint(7, 3);
    QTest::newRow("white, mostly outside the frame") << filled(QSize(40, 40), Qt::white) << QPoint(40, -20);
    // One drawn pixel in each 2 x 2: the chroma is a quarter of its colour, not all or nothing.
    QImage edge = filled(QSize(16, 8), Qt::transparent);
    for (int y = 0; y < 8; y += 2)
        for (int x = 0; x < 16; x += 2)
            edge.setPixelColor(x, y, QColor(255, 0, 0));
    QTest::newRow("edge: alpha varies within a chroma sample") << edge << QPoint(10, 10);
    std::mt19937 noise(3);
    QImage random(30, 18, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < random.height(); ++y)
        for (int x = 0; x < random.width(); ++x) {
            const int a = static_cast<int>(noise() % 256);
            // Premultiplied: no channel above alpha.
            reinterpret_cast<QRgb *>(random.scanLine(y))[x] =
                qRgba(static_cast<int>(noise() % (a + 1)), static_cast<int>(noise() % (a + 1)),
                      static_cast<int>(noise() % (a + 1)), a);
        }
    QTest::newRow("noise of every alpha") << random << QPoint(21, 9);
}

void TestOverlayBlend::blendsAsTheFormula()
{
    QFETCH(QImage, picture);
    QFETCH(QPoint, at);
    Planes frame(64, 32, 5);
    const Planes before = frame;
    const velastra::YuvaOverlay overlay = velastra::yuva_overlay(picture, at);
    velastra::blend_overlay(overlay, frame.planes(), frame.w, frame.h, 0, frame.h);
    // Premultiplied colour c of alpha a over the frame's sample s: in BT.601 limited range, c's
    // luma and chroma weights plus a times the offset, plus s for what shows through.
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x) {
            const QColor c = pixelAt(picture, at, x, y);
            const double a = c.alpha() / 255.0;
            const double exact = 16 * a + (65.481 * c.red() + 128.553 * c.green() + 24.966 * c.blue()) / 255 +
                                 (1 - a) * before.y[y * frame.w + x];
            QVERIFY2(std::abs(frame.y[y * frame.w + x] - exact) <= 1,
                     qPrintable(QStringLiteral("luma %1 at %2,%3, not %4")
                                    .arg(frame.y[y * frame.w + x])
                                    .arg(x)
                                    .arg(y)
                                    .arg(exact)));
        }
    for (int y = 0; y < frame.h / 2; ++y)
        for (int x = 0; x < frame.w / 2; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const QColor c = pixelAt(picture, at, 2 * x + k % 2, 2 * y + k / 2);
                a += c.alpha() / 4.0 / 255;
                r += c.red() / 4.0;
                g += c.green() / 4.0;
                b += c.blue() / 4.0;
            }
            const size_t i = static_cast<size_t>(y * frame.w / 2 + x);
            const double cb = 128 * a + (-37.797 * r - 74.203 * g + 112.0 * b) / 255 + (1 - a) * before.u[i];
            const double cr = 128 * a + (112.0 * r - 93.786 * g - 18.214 * b) / 255 + (1 - a) * before.v[i];
            QVERIFY2(std::abs(frame.u[i] - cb) <= 1 && std::abs(frame.v[i] - cr) <= 1,
                     qPrintable(QStringLiteral("chroma %1, %2 at %3,%4, not %5, %6")
                                    .arg(frame.u[i])
                                    .arg(frame.v[i])
                                    .arg(x)
                                    .arg(y)
                                    .arg(cb)
                                    .arg(cr)));
        }
}

void TestOverlayBlend::sameBytesAsThePlainFormula_data()
{
    // The blend works on many samples at once where the machine can: every byte must be the plain
    // integer formula's, at run lengths that are and are not multiples of the lanes, for pictures
    // whose channels lie above their alpha (not premultiplied) too.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("premultiplied");
    QTest::newRow("wide, even place") << QSize(160, 20) << QPoint(0, 0) << true;
    QTest::newRow("odd width and place") << QSize(77, 15) << QPoint(3, 5) << true;
    QTest::newRow("runs cut at the frame's right edge") << QSize(90, 12) << QPoint(120, 30) << true;
    QTest::newRow("channels above alpha") << QSize(64, 10) << QPoint(16, 2) << false;
}

void TestOverlayBlend::sameBytesAsThePlainFormula()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(bool, premultiplied);
    std::mt19937 noise(11);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Alpha 0 and 255 often, as painted pictures have them, and everything between.
            const int pick = static_cast<int>(noise() % 4);
            const int a = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<int>(noise() % 256);
            const int top = premultiplied ? a : 255;
            reinterpret_cast<QRgb *>(picture.scanLine(y))[x] =
                qRgba(static_cast<int>(noise() % (top + 1)), static_cast<int>(noise() % (top + 1)),
                      static_cast<int>(noise() % (top + 1)), a);
        }
    const velastra::YuvaOverlay overlay = velastra::yuva_overlay(picture, at);
    Planes frame(192, 48, 4);
    const Planes before = frame;
    velastra::blend_overlay(overlay, frame.planes(), frame.w, frame.h, 0, frame.h);
    auto plain = [](int p, int a, int s) { return std::min((p + (255 - a) * s + 127) / 255, 255); };
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x) {
            const int ox = x - overlay.left, oy = y - overlay.top;
            const size_t i = static_cast<size_t>(y * frame.w + x);
            int expected = before.y[i];
            if (ox >= 0 && oy >= 0 && ox < overlay.width && oy < overlay.height) {
                const size_t o = static_cast<size_t>(oy * overlay.width + ox);
                expected = plain(overlay.luma[o], overlay.alpha[o], before.y[i]);
            }
            QVERIFY2(frame.y[i] == expected, qPrintable(QStringLiteral("luma at %1,%2").arg(x).arg(y)));
        }
    for (int y = 0; y < frame.h / 2; ++y)
        for (int x = 0; x < frame.w / 2; ++x) {
            const int ox = x - overlay.left / 2, oy = y - overlay.top / 2;
            const size_t i = static_cast<size_t>(y * frame.w / 2 + x);
            int u = before.u[i], v = before.v[i];
            if (ox >= 0 && oy >= 0 && ox < overlay.width / 2 && oy < overlay.height / 2) {
                const size_t o = static_cast<size_t>(oy * overlay.width / 2 + ox);
                u = plain(overlay.u[o], overlay.chroma_alpha[o], u);
                v = plain(overlay.v[o], overlay.chroma_alpha[o], v);
            }
            QVERIFY2(frame.u[i] == u && frame.v[i] == v,
                     qPrintable(QStringLiteral("chroma at %1,%2").arg(x).arg(y)));
        }
}

void TestOverlayBlend::bandsBlendAsTheWhole()
{
    // The encoder blends in bands of any even height: the bytes are those of one pass, so they do
    // not depend on the number of threads.
    std::mt19937 noise(9);
    QImage picture(50, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int a = static_cast<int>(noise() % 256);
            reinterpret_cast<QRgb *>(picture.scanLine(y))[x] = qRgba(a / 2, a, a / 3, a);
        }
    const velastra::YuvaOverlay overlay = velastra::yuva_overlay(picture, QPoint(5, 3));
    Planes whole(64, 40, 1);
    velastra::blend_overlay(overlay, whole.planes(), whole.w, whole.h, 0, whole.h);
    for (const int band : {2, 4, 6, 14}) {
        Planes banded(64, 40, 1);
        for (int top = 0; top < banded.h; top += band)
            velastra::blend_overlay(overlay, banded.planes(), banded.w, banded.h, top, top + band);
        QVERIFY2(banded == whole, qPrintable(QStringLiteral("bands of %1 rows").arg(band)));
    }
}

void TestOverlayBlend::nothingDrawnChangesNothing()
{
    // Where alpha is 0 the video stays exactly as decoded, and a grey drawn opaquely has no chroma.
    QImage picture(64, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int x = 0; x < 64; ++x)
        picture.setPixelColor(x, 12, QColor(128, 128, 128));
    Planes frame(64, 32, 2);
    const Planes before = frame;
    velastra::blend_overlay(velastra::yuva_overlay(picture), frame.planes(), frame.w, frame.h, 0, frame.h);
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x) {
            const size_t i = static_cast<size_t>(y * frame.w + x);
            QCOMPARE(int(frame.y[i]), y == 12 ? 126 : int(before.y[i]));
        }
    for (size_t i = 0; i < frame.u.size(); ++i) {
        const bool covered = i / 32 == 6;
        // Half the sample's pixels are grey: halfway from the video's chroma to 128.
        const auto half = [](int s) { return (128 * 128 + 127 * s + 127) / 255; };
        QCOMPARE(int(frame.u[i]), covered ? half(before.u[i]) : int(before.u[i]));
        QCOMPARE(int(frame.v[i]), covered ? half(before.v[i]) : int(before.v[i]));
    }
}

QTEST_APPLESS_MAIN(TestOverlayBlend)
#include "tst_overlayblend.moc"
