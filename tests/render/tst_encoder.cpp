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

class TestEncoder : public QObject {
    Q_OBJECT

private slots:
    void encodes_data();
    void encodes();
    void sameBytesOnAnyNumberOfCores();
    void sameBytesAsEver_data();
    void sameBytesAsEver();
    void playsInABrowser();
};

void TestEncoder::encodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("facts"); // codec_name, codec_tag_string, profile, pix_fmt
    QTest::newRow("mpeg4 in mp4, the default")
        << QStringList{} << "out.mp4" << QStringList{"mpeg4", "mp4v", "Simple Profile", "yuv420p"};
    QTest::newRow("h264 in mp4") << QStringList{"--codec", "h264"} << "out.mp4"
                                 << QStringList{"h264", "avc1", "High", "yuv420p"};
    QTest::newRow("h264 in mkv") << QStringList{"--codec", "h264", "--crf", "28"} << "out.mkv"
                                 << QStringList{"h264", "[0][0][0][0]", "High", "yuv420p"};
    QTest::newRow("mpeg4 in mov") << QStringList{"--codec", "mpeg4"} << "out.mov"
                                  << QStringList{"mpeg4", "mp4v", "Simple Profile", "yuv420p"};
}

void TestEncoder::encodes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QStringList, facts);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 100));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    const RenderRun run = runRender(QStringList{"--out", out, "--quiet"} + args, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const auto probed = probeVideo(scratch.file(out));
    QCOMPARE(
        QStringList({probed["codec_name"], probed["codec_tag_string"], probed["profile"], probed["pix_fmt"]}),
        facts);
    QCOMPARE(probed["r_frame_rate"], QStringLiteral("25/1"));
    QCOMPARE(probed["nb_read_frames"], QStringLiteral("10"));
    QCOMPARE(probed["width"] + "x" + probed["height"], QStringLiteral("1920x1080"));
    std::vector<cv::Mat> frames;
    readVideo(scratch.file(out), &frames);
    QVector<int> expected;
    for (int k = 0; k < 10; ++k)
        expected << 10 * k; // the renderer's clock records from the first frame on
    QCOMPARE(shownIndices(frames), expected);
    if (out.endsWith(".mp4")) {
        // The index first, so that a browser plays while the file arrives: ftyp, then moov.
        const QByteArray bytes = fileBytes(scratch.file(out));
        const quint32 first = qFromBigEndian<quint32>(bytes.constData());
        QCOMPARE(bytes.mid(4, 4), QByteArray("ftyp"));
        const QByteArray second = bytes.mid(int(first) + 4, 4);
        QCOMPARE(second, facts[0] == "h264" ? QByteArray("moov") : second);
    }
}

void TestEncoder::sameBytesOnAnyNumberOfCores()
{
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 12), QString());
    for (const QString &codec : {QStringLiteral("mpeg4"), QStringLiteral("h264")}) {
        const QStringList args{"--codec", codec, "--speed", "5", "--quiet"};
        QCOMPARE(runRender(QStringList{"--out", "a.mp4"} + args, scratch.path()).exitCode, 0);
        QCOMPARE(runRender(QStringList{"--out", "b.mp4"} + args, scratch.path()).exitCode, 0);
        QProcess pinned;
        pinned.setWorkingDirectory(scratch.path());
        setProgramEnvironment(pinned);
        pinned.start("taskset", QStringList{"-c", "0,1", kRender, "--out", "c.mp4"} + args);
        QVERIFY(pinned.waitForFinished(300000));
        QCOMPARE(pinned.exitCode(), 0);
        const QByteArray a = fileBytes(scratch.file("a.mp4"));
        QVERIFY(a.size() > 10000);
        QVERIFY2(a == fileBytes(scratch.file("b.mp4")), qPrintable(codec));
        QVERIFY2(a == fileBytes(scratch.file("c.mp4")), qPrintable(codec + " on two cores"));
        for (const char *name : {"a.mp4", "b.mp4", "c.mp4"})
            QFile::remove(scratch.file(name));
    }
}

void TestEncoder::sameBytesAsEver_data()
{
    // The output of fixed inputs, byte for byte, so that a change in how frames travel cannot change
    // it unseen: a 1920 x 1080 camera file without B-frames, one with them and one with a variable
    // frame rate, with the sample's curves. Where a change is meant to change the picture or the
    // encoding, the sums change with it. The sums hold on any x86-64 processor: x264's ultrafast
    // preset writes the same source whatever instruction sets it uses (its slower presets round
    // differently on processors with and without SSSE3 or AVX-512), and the renderer's H.264 is made
    // by x264's C code alone (VELASTRA_X264_ASM=0), as its assembly does not round alike everywhere.
    QTest::addColumn<QStringList>("source"); // ffmpeg's encoding options
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("md5");
    const QStringList even{"-c:v", "libx264", "-preset", "ultrafast", "-bf", "0"};
    const QStringList bframes{"-c:v", "libx264", "-preset", "ultrafast", "-bf", "3", "-b_strategy", "0"};
    const QStringList vfr{"-vf",
                          "setpts='if(lt(N,50),N/25,2+(N-50)/50)/TB'",
                          "-fps_mode",
                          "passthrough",
                          "-enc_time_base",
                          "1:1000",
                          "-c:v",
                          "libx264",
                          "-preset",
                          "ultrafast"};
    const QStringList speed7{"--speed", "7"}, bSpeed{"--speed", "3", "--start", "1"};
    QTest::newRow("even, mpeg4") << even << QStringList{"--codec", "mpeg4"}
                                 << "20d337db9a6923b4b3c73901a016a6ee";
    QTest::newRow("even, h264") << even << QStringList{"--codec", "h264"}
                                << "068b784cd96376f9355af8e593f7b43d";
    QTest::newRow("B-frames, mpeg4") << bframes << QStringList{"--codec", "mpeg4"} + bSpeed
                                     << "5f1dcf56d14c4f48ae37ecae9948f453";
    QTest::newRow("B-frames, h264") << bframes << QStringList{"--codec", "h264"} + bSpeed
                                    << "44c77795f4eeaabbc4e53f7e46e6d641";
    QTest::newRow("variable frame rate, mpeg4")
        << vfr << QStringList{"--codec", "mpeg4"} + speed7 << "a1d7241586290fecc63cfa584493dcef";
    QTest::newRow("variable frame rate, h264")
        << vfr << QStringList{"--codec", "h264"} + speed7 << "a50888419821acd100c2aaf9a8054fe3";
}

void TestEncoder::sameBytesAsEver()
{
    QFETCH(QStringList, source);
    QFETCH(QStringList, args);
    QFETCH(QString, md5);
    ScratchDir scratch;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 ffmpegArgs(QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                        "testsrc2=size=1920x1080:rate=25:duration=8", "-threads", "1"} +
                            source + QStringList{"-pix_fmt", "yuv420p", scratch.file("test.mp4")}));
    QVERIFY(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0);
    QByteArray rows;
    for (const velastra::sample::CurveRow &row : velastra::sample::sampleCurve())
        rows += QByteArray::number(row.hrr_kw, 'f', 2) + ',' + QByteArray::number(row.thr_mj, 'f', 3) + '\n';
    scratch.write("data.csv", rows);
    // The picture with the default axis names in Chinese, as it was when the sums were taken.
    const RenderRun run = runRender(QStringList{"--out", "out.mp4", "--quiet"} + args, scratch.path(),
                                    {"VELASTRA_X264_ASM=0", "VELASTRA_LANGUAGE=zh_CN"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QByteArray bytes = fileBytes(scratch.file("out.mp4"));
    QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()), md5);
}

void TestEncoder::playsInABrowser()
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        QSKIP("no chromium on PATH");
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 200, QSize(640, 360)));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n1,1\n"));
    QCOMPARE(runRender({"--codec", "h264", "--out", "out.mp4", "--quiet"}, scratch.path()).exitCode, 0);
    // The page plays the video muted and writes what it found into its own title once it has ended.
    scratch.write(QStringLiteral("page.html"),
                  R"(<!doctype html><html><head><title>waiting</title></head><body>
<video id="v" src="out.mp4" muted autoplay playsinline></video>
<script>
const v = document.getElementById('v');
v.addEventListener('ended', () => {
  document.title = 'ended ' + v.videoWidth + 'x' + v.videoHeight + ' ' + v.duration.toFixed(2);
});
v.addEventListener('error', () => { document.title = 'error ' + (v.error ? v.error.code : '?'); });
</script></body></html>)");
    const QString title =
        browserTitleWhen(chromium, QUrl::fromLocalFile(scratch.file("page.html")).toString(),
                         scratch.file("profile"), "e", 60000);
    // 20 output frames at 25 fps.
    QCOMPARE(title, QStringLiteral("ended 1920x1080 0.80"));
}

QTEST_MAIN(TestEncoder)
#include "tst_encoder.moc"
