/*
 * Checks the path of a picture into video and back: pixels to YUV 4:2:0 planes and back, pictures
 * to packets and back, and a whole file written and then decoded. It also checks how the
 * presentation order of frames is worked out from packet stamps alone. The tests share no state;
 * each makes its own pictures, from flat colours or from noise with a fixed seed, so a failure
 * repeats on the next run. Conversions are held to the exact formula within rounding, but results
 * that should not depend on block width or thread count are compared exactly.
 */
#include "media/picturecodec.h"
#include "media/videodecoder.h"
#include "media/videoencoder.h"
#include "media/yuvconvert.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <random>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/frame.h>
}

// A test table stores its cells by meta type, so these types are declared before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(std::vector<int64_t>)
Q_DECLARE_METATYPE(velastra::VideoCodec)

class TestMedia : public QObject {
    Q_OBJECT
private slots:
    void convertsColours_data();
    void convertsColours();
    void convertsAnySize();
    void convertsAlikeInBlocksAndAlone();
    void presentationStamps_data();
    void presentationStamps();
    void picturesComeBackFromTheirKeyFrame();
    void decodesAlikeOnAnyThreads_data();
    void decodesAlikeOnAnyThreads();
};

void TestMedia::convertsColours_data()
{
    // A picture of one colour and its BT.601 limited-range Y, Cb and Cr.
    QTest::addColumn<QColor>("colour");
    // Red, for example, gives Y = 16 + 65.481 = 81, Cb = 128 - 37.797 = 90 and Cr = 128 + 112 =
    // 240, each rounded. Greys leave both chroma values at 128.
    QTest::addColumn<QVector<int>>("yuv");
    QTest::newRow("black") << QColor(0, 0, 0) << QVector<int>{16, 128, 128};
    QTest::newRow("white") << QColor(255, 255, 255) << QVector<int>{235, 128, 128};
    QTest::newRow("grey") << QColor(128, 128, 128) << QVector<int>{126, 128, 128};
    QTest::newRow("red") << QColor(255, 0, 0) << QVector<int>{81, 90, 240};
    QTest::newRow("green") << QColor(0, 255, 0) << QVector<int>{145, 54, 34};
    QTest::newRow("blue") << QColor(0, 0, 255) << QVector<int>{41, 240, 110};
}

void TestMedia::convertsColours()
{
    QFETCH(QColor, colour);
    QFETCH(QVector<int>, yuv);
    QImage picture(40, 6, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    // Y has a sample for each pixel, U and V one for each 2x2 block, hence 20 by 3 for a picture
    // of 40 by 6.
    std::vector<uint8_t> y(40 * 6), u(20 * 3), v(20 * 3);
    // The two numbers after the size are the first row and the row after the last, so this call
    // converts the whole picture in one band.
    velastra::bgrx_to_yuv420(picture.constBits(), static_cast<int>(picture.bytesPerLine()), 40, 6, 0, 6,
                             {y.data(), u.data(), v.data(), 40, 20, 20});
    QVERIFY(std::all_of(y.begin(), y.end(), [&](int value) { return value == yuv[0]; }));
    QVERIFY(std::all_of(u.begin(), u.end(), [&](int value) { return value == yuv[1]; }));
    QVERIFY(std::all_of(v.begin(), v.end(), [&](int value) { return value == yuv[2]; }));

    // And back, as a decoded frame is shown: within rounding of the colour.
    QImage shown(40, 6, QImage::Format_RGB32);
    velastra::yuv420_to_bgrx({y.data(), u.data(), v.data(), 40, 20, 20}, 40, 6, shown.bits(),
                             static_cast<int>(shown.bytesPerLine()));
    for (int row = 0; row < 6; ++row)
        for (int x = 0; x < 40; ++x) {
            const QColor back = shown.pixelColor(x, row);
            // The way back cannot be exact: 256 levels of grey share the 220 luma values from 16
            // to 235. A margin of 2 levels allows for that rounding.
            QVERIFY2(std::abs(back.red() - colour.red()) <= 2 &&
                         std::abs(back.green() - colour.green()) <= 2 &&
                         std::abs(back.blue() - colour.blue()) <= 2 && back.alpha() == 255,
                     qPrintable(back.name()));
        }
}

void TestMedia::convertsAnySize()
{
    // Noise at sizes around the widths converted in blocks, odd ones included, in bands as the
    // encoder may convert them: every sample within rounding of the exact formula, and nothing
    // written outside the planes.
    std::mt19937 noise(7);
    for (const QSize size :
         {QSize(1, 1), QSize(3, 5), QSize(15, 2), QSize(16, 4), QSize(17, 3), QSize(33, 7), QSize(48, 6)}) {
        // Chroma sizes round up so that an odd last column or row still gets a sample: 17x3 has
        // chroma planes of 9x2, and 1x1 has one sample in each.
        const int w = size.width(), h = size.height(), cw = (w + 1) / 2, ch = (h + 1) / 2;
        QImage picture(size, QImage::Format_RGB32);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                picture.setPixel(x, row, qRgb(noise() % 256, noise() % 256, noise() % 256));
        // A guard byte after each plane's last sample.
        std::vector<uint8_t> y(w * h + 1, 0xA5), u(cw * ch + 1, 0xA5), v(cw * ch + 1, 0xA5);
        // Bands are two rows high because one chroma row is made from two picture rows. With an
        // odd height the last band ends past the picture, at 6 for a height of 5, and the
        // converter has to stop at the real last row.
        for (int top = 0; top < h; top += 2)
            velastra::bgrx_to_yuv420(picture.constBits(), static_cast<int>(picture.bytesPerLine()), w, h, top,
                                     top + 2, {y.data(), u.data(), v.data(), w, cw, cw});
        // Only the guard is looked at here, so the check finds a write that runs past the end of a
        // plane, such as a full block stored where fewer samples are left.
        QCOMPARE(int(y.back()), 0xA5);
        QCOMPARE(int(u.back()), 0xA5);
        QCOMPARE(int(v.back()), 0xA5);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const QColor c = picture.pixelColor(x, row);
                // The three weights add up to 219, so black gives 16 and white 235. A margin of 1
                // leaves room for integer arithmetic in the converter.
                const double exact = 16 + (65.481 * c.red() + 128.553 * c.green() + 24.966 * c.blue()) / 255;
                QVERIFY2(std::abs(y[row * w + x] - exact) <= 1,
                         qPrintable(QStringLiteral("%1x%2").arg(w).arg(h)));
            }
        for (int row = 0; row < ch; ++row)
            for (int x = 0; x < cw; ++x) {
                double r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Past the edge the last column or row is repeated. At width 17 the chroma
                        // sample x = 8 covers columns 16 and 17, and 17 becomes 16, so that column
                        // counts twice. In a 1x1 picture all four samples are the same pixel.
                        const QColor c =
                            picture.pixelColor(std::min(2 * x + dx, w - 1), std::min(2 * row + dy, h - 1));
                        r += c.red() / 4.0;
                        g += c.green() / 4.0;
                        b += c.blue() / 4.0;
                    }
                // The weights of each chroma formula add up to 0, which is why a grey gives 128
                // whatever its brightness.
                const double cb = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255;
                const double cr = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255;
                QVERIFY2(std::abs(u[row * cw + x] - cb) <= 1 && std::abs(v[row * cw + x] - cr) <= 1,
                         qPrintable(QStringLiteral("%1x%2 at %3,%4").arg(w).arg(h).arg(x).arg(row)));
            }
    }
}

void TestMedia::convertsAlikeInBlocksAndAlone()
{
    // Pixels converted many at a time (as wide pictures are) give exactly the bytes they give one
    // pair at a time, so the output does not depend on how the machine converts them.
    std::mt19937 noise(11);
    const int w = 64, h = 4;
    QImage picture(w, h, QImage::Format_RGB32);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, row, qRgb(noise() % 256, noise() % 256, noise() % 256));
    const auto *pixels = picture.constBits();
    const int stride = static_cast<int>(picture.bytesPerLine());
    std::vector<uint8_t> y(w * h), u(w * h / 4), v(w * h / 4);
    velastra::bgrx_to_yuv420(pixels, stride, w, h, 0, h, {y.data(), u.data(), v.data(), w, w / 2, w / 2});
    // The step is two columns because a chroma sample belongs to a pair; a single column would
    // have no chroma of its own to compare.
    for (int x = 0; x < w; x += 2) {
        std::vector<uint8_t> ya(2 * h), ua(h / 2), va(h / 2);
        // Only the start and the width change, while the stride stays that of the whole picture.
        // For x = 10 the strip starts 40 bytes into each row, at 4 bytes a pixel, and its chroma
        // is compared with column 5 of the whole.
        velastra::bgrx_to_yuv420(pixels + 4 * x, stride, 2, h, 0, h,
                                 {ya.data(), ua.data(), va.data(), 2, 1, 1});
        for (int row = 0; row < h; ++row) {
            QCOMPARE(int(ya[2 * row]), int(y[row * w + x]));
            QCOMPARE(int(ya[2 * row + 1]), int(y[row * w + x + 1]));
        }
        for (int row = 0; row < h / 2; ++row) {
            QCOMPARE(int(ua[row]), int(u[row * w / 2 + x / 2]));
            QCOMPARE(int(va[row]), int(v[row * w / 2 + x / 2]));
        }
    }
    // The same for the way back, from the converted noise.
    QImage whole(w, h, QImage::Format_RGB32), pair(2, h, QImage::Format_RGB32);
    velastra::yuv420_to_bgrx({y.data(), u.data(), v.data(), w, w / 2, w / 2}, w, h, whole.bits(),
                             static_cast<int>(whole.bytesPerLine()));
    for (int x = 0; x < w; x += 2) {
        // The strip sees only its own chroma column, so equality also demands that each pair is
        // coloured from that one sample. A conversion that blended neighbouring chroma would fail
        // here.
        velastra::yuv420_to_bgrx({y.data() + x, u.data() + x / 2, v.data() + x / 2, w, w / 2, w / 2}, 2, h,
                                 pair.bits(), static_cast<int>(pair.bytesPerLine()));
        QCOMPARE(pair, whole.copy(x, 0, 2, h));
    }
}

void TestMedia::presentationStamps_data()
{
    // Packet stamps in decoding order, the stream's start, and the frames' stamps in presentation
    // order (empty: only decoding can tell).
    QTest::addColumn<std::vector<int64_t>>("packets");
    QTest::addColumn<int64_t>("start");
    QTest::addColumn<std::vector<int64_t>>("frames");
    using Stamps = std::vector<int64_t>;
    // Packets come in decoding order, with a frame ahead of the B-frames that refer to it. When
    // the stamps are complete and distinct, sorting them gives the presentation order.
    QTest::newRow("B-frames reordered") << Stamps{0, 2048, 1024, 512, 1536, 4096, 3072} << int64_t(0)
                                        << Stamps{0, 512, 1024, 1536, 2048, 3072, 4096};
    // The stamps stay as they are; the start of 1000 is not taken off them.
    QTest::newRow("stream starting late")
        << Stamps{1000, 1040, 1080} << int64_t(1000) << Stamps{1000, 1040, 1080};
    // A missing stamp cannot be placed among the others. AV_NOPTS_VALUE is the lowest 64-bit
    // number, so a plain sort would put it first as if it were a time.
    QTest::newRow("a stamp missing") << Stamps{0, AV_NOPTS_VALUE, 80} << int64_t(0) << Stamps{};
    QTest::newRow("two frames alike") << Stamps{0, 40, 40, 80} << int64_t(0) << Stamps{};
    QTest::newRow("before the stream's start") << Stamps{-40, 0, 40} << int64_t(0) << Stamps{};
    QTest::newRow("no frames") << Stamps{} << int64_t(0) << Stamps{};
}

void TestMedia::presentationStamps()
{
    QFETCH(std::vector<int64_t>, packets);
    QFETCH(int64_t, start);
    QFETCH(std::vector<int64_t>, frames);
    const auto result = velastra::presentation_stamps(packets, start);
    // An empty list in the table means that no answer is expected, so having a result has to agree
    // with the list not being empty.
    QCOMPARE(result.has_value(), !frames.empty());
    if (result)
        QVERIFY(*result == frames);
}

void TestMedia::picturesComeBackFromTheirKeyFrame()
{
    // Each picture a grey of its own, 6 levels from the next, so that the one given back is known.
    const QSize size(480, 270);
    // Index 17 is grey 142 and its neighbours are 136 and 148. With the margin of 2 used below, a
    // picture one off cannot pass for the right one. The last, index 29, is 214 and still within
    // range.
    auto grey = [](int64_t index) { return static_cast<int>(40 + 6 * index); };
    velastra::PictureEncoder encoder;
    QVERIFY(encoder.open(size, 25, 12));
    QVERIFY(!encoder.send(QImage(QSize(100, 100), QImage::Format_RGB32), 0)); // not the size opened
    struct Packet {
        QByteArray bytes;
        int64_t index;
        bool key;
    };
    std::vector<Packet> packets;
    // The bytes are copied, so the packets can be kept and sent to the decoder later without
    // relying on the encoder's pointer.
    auto take = [&](const velastra::PicturePacket &packet) {
        packets.push_back(
            {QByteArray(reinterpret_cast<const char *>(packet.data), packet.size), packet.index, packet.key});
        return true;
    };
    for (int64_t i = 0; i < 30; ++i) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(grey(i), grey(i), grey(i)));
        QVERIFY(encoder.send(picture, i));
        QVERIFY(encoder.receive(take));
    }
    // The end is sent before the last receive so that packets the encoder may still hold come out
    // and are counted.
    QVERIFY(encoder.send_end());
    QVERIFY(encoder.receive(take));
    // A picture in, a packet out, in order.
    QCOMPARE(packets.size(), size_t(30));
    for (size_t i = 0; i < packets.size(); ++i)
        QCOMPARE(packets[i].index, int64_t(i));
    // The search for a key frame below counts down until it finds one. With the first packet a key
    // frame it stops at 0 at the latest; otherwise it would index before the start.
    QVERIFY(packets[0].key);

    velastra::PictureDecoder decoder;
    QVERIFY(decoder.open(encoder.format()));
    // On from the key frame before, then back to an earlier one after a flush.
    for (const int64_t wanted : {int64_t(17), int64_t(5), int64_t(29)}) {
        decoder.flush();
        int64_t key = wanted;
        while (!packets[static_cast<size_t>(key)].key)
            --key;
        int64_t gave = -1;
        for (int64_t i = key; i <= wanted; ++i) {
            const Packet &packet = packets[static_cast<size_t>(i)];
            // The decoder provides the memory and is told the size beforehand, so the callback
            // must write exactly that many bytes.
            auto read = [&](uint8_t *to) {
                std::copy(packet.bytes.begin(), packet.bytes.end(), to);
                return true;
            };
            QVERIFY(decoder.send(int(packet.bytes.size()), packet.index, packet.key, read, &gave));
        }
        // Each packet sent may set gave, so after the loop it must hold the wanted index. A
        // decoder that held a picture back would still show the one before, such as 16 for 17.
        QCOMPARE(gave, wanted);
        // The picture is asked for at twice the coded size, so scaling is checked too. The centre
        // is read because it lies far from any edge effects.
        const QImage picture = decoder.picture(QSize(960, 540));
        QCOMPARE(picture.size(), QSize(960, 540));
        const QColor centre = picture.pixelColor(480, 270);
        QVERIFY2(std::abs(centre.green() - grey(wanted)) <= 2,
                 qPrintable(QStringLiteral("%1 for %2").arg(centre.green()).arg(grey(wanted))));
    }
    // A packet that cannot be read is refused, and gives no picture.
    int64_t gave = -1;
    // The packet claims index 0, so gave staying at -1 shows that no picture was given, not even
    // the first.
    QVERIFY(!decoder.send(
        16, 0, true, [](uint8_t *) { return false; }, &gave));
    QCOMPARE(gave, int64_t(-1));
}

void TestMedia::decodesAlikeOnAnyThreads_data()
{
    QTest::addColumn<velastra::VideoCodec>("codec");
    QTest::addColumn<bool>("reordered");
    QTest::newRow("mpeg4, every frame referring to the one before") << velastra::VideoCodec::Mpeg4 << false;
    QTest::newRow("h264 with B-frames") << velastra::VideoCodec::H264 << true;
}

void TestMedia::decodesAlikeOnAnyThreads()
{
    QFETCH(velastra::VideoCodec, codec);
    QFETCH(bool, reordered);
    // Something moving over noise, so that each frame is coded from the ones it refers to.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moving.mp4"));
    {
        // The encoder lives in a block of its own, so the file is finished and the encoder gone
        // before decoding opens it.
        velastra::EncoderSettings settings;
        settings.codec = codec;
        velastra::VideoEncoder encoder(settings);
        QVERIFY2(encoder.open(path, QSize(320, 180), 25), qPrintable(encoder.error()));
        std::mt19937 random(7);
        for (int i = 0; i < 40; ++i) {
            QImage picture(320, 180, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    const int grey = 60 + static_cast<int>(random() % 40);
                    line[x] = qRgb(grey, grey, grey);
                }
            }
            // The box moves 6 pixels right and 1 down per frame, from (0, 40) to (234, 79), and so
            // stays inside 320x180. The painter is a temporary and ends with this statement,
            // before the picture is handed to the encoder.
            QPainter(&picture).fillRect(6 * i, 40 + i, 60, 50, QColor(220, 120, 30));
            QVERIFY(encoder.write_picture(picture));
        }
        QVERIFY(encoder.finish().error.isEmpty());
    }
    // Gives one line per frame, its time and a hash of its samples, so two runs are equal only if
    // stamps, pictures and order all agree. A failed open or an unexpected thread count gives an
    // empty list, which the comparisons below reject.
    auto frames = [&](std::optional<int> threads, velastra::VideoDecoder::StreamFacts *facts) {
        velastra::VideoDecoder decoder;
        velastra::VideoDecoder::ThreadChoice choice;
        // Without a number the choice stays an empty function, the decoder decides for itself, and
        // threads() is expected to be 0. In that case facts is left as it was.
        if (threads)
            choice = [&](const velastra::VideoDecoder::StreamFacts &stream) {
                *facts = stream;
                return *threads;
            };
        QStringList sums;
        if (!decoder.open(path, choice).isEmpty() || decoder.threads() != threads.value_or(0))
            return sums;
        double seconds = 0;
        while (const velastra::DecodedFrame frame = decoder.next(&seconds)) {
            QCryptographicHash sum(QCryptographicHash::Sha1);
            for (int plane = 0; plane < 3; ++plane) {
                const int rows = plane == 0 ? frame->height : frame->height / 2;
                const int bytes = plane == 0 ? frame->width : frame->width / 2;
                // Rows are hashed one at a time because linesize may be larger than the visible
                // width, and the padding may hold anything. The chroma planes have half the width
                // and height, 160x90 here.
                for (int row = 0; row < rows; ++row)
                    sum.addData(
                        reinterpret_cast<const char *>(frame->data[plane] + row * frame->linesize[plane]),
                        bytes);
            }
            sums << QString::number(seconds) + QLatin1Char(' ') + QString::fromLatin1(sum.result().toHex());
        }
        return sums;
    };
    velastra::VideoDecoder::StreamFacts facts;
    const QStringList alone = frames(1, &facts);
    // One thread gives the reference. Its count is checked first, because two runs that both
    // failed would give equal, empty lists.
    QCOMPARE(alone.size(), 40);
    QVERIFY(facts.cores >= 1);
    QCOMPARE(facts.size, QSize(320, 180));
    QCOMPARE(facts.fps, 25.0);
    QCOMPARE(facts.reordered, reordered);
    // The sums must match the reference exactly, since the number of threads may change the speed
    // but not a single sample.
    QCOMPARE(frames(3, &facts), alone);
    QCOMPARE(frames(std::nullopt, &facts), alone);
}

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
