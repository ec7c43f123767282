#include "common/probe.h"
#include "common/testsupport.h"
#include "sample/samplewriter.h"
#include "app/defaults.h"
#include "video/framecount.h"
#include "video/imageconvert.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

#include <csignal>

#include <unistd.h>

#include <qcustomplot.h>
#include <opencv2/videoio.hpp>

using namespace testsupport;

namespace {

// Source frame index shown by each frame of a video written from an index fixture.
QVector<int> shownIndices(const QString &path)
{
    std::vector<cv::Mat> frames;
    readVideo(path, &frames);
    QVector<int> indices;
    for (const cv::Mat &frame : frames)
        indices << readIndex(frame);
    return indices;
}

// The hidden files a recording of out.mp4 is written into until it is finished.
QStringList partialsOfOut(const ScratchDir &scratch)
{
    return QDir(scratch.path())
        .entryList({QStringLiteral(".out.mp4.??????.mp4")}, QDir::Files | QDir::Hidden);
}

QVector<int> expectedIndices(int first, int count, int step = 10)
{
    QVector<int> indices;
    for (int k = 0; k < count; ++k)
        indices << first + k * step;
    return indices;
}

} // namespace

class TestVideo : public QObject {
    Q_OBJECT

private slots:
    void countFrameStep_data();
    void countFrameStep();
    void unpacedTicksRecordAsTheTimersDo();
    void qimageToMat_data();
    void qimageToMat();
    void qimageToMatReadsPaddedRows();
    void matOutlivesImage();
    void matToQImage_data();
    void matToQImage();
    void roundTrip();
    void stopBeforeFirstRequest();
    void stopWhileRecordingThenStartAgain();
    void stopBetweenFirstAndSecondRequest();
    void closingWithoutStopFinishesFile();
    void newPathBeforeFirstRequest_data();
    void newPathBeforeFirstRequest();
    void newPathWhileRecording();
    void cancelledSaveDialog();
    void nonAsciiOutputPath();
    void unwritableOutputWarnsOnce_data();
    void unwritableOutputWarnsOnce();
    void readOnlyOutputIsKept();
    void endOfSourceFinishesRecording();
    void endBeforeRecordingSaysNothing();
    void existingOutputStaysUntilTheEnd_data();
    void existingOutputStaysUntilTheEnd();
    void killedRecordingLeavesTheOldFile();
    void sourceRefusedAsOutput();
    void defaultOutputNamingSourceIsRefused();
    void enlargedWindowKeepsRecording();
    void recordsThroughTheButtons();
    void sampleRecordsToTheEnd();
    void sampleDataLastAsLongAsItsVideo();
};

void TestVideo::countFrameStep_data()
{
    // The counters before a frame and the settings, then what the frame pump makes of them.
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("refresh");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<bool>("record");
    QTest::addColumn<double>("fps"); // the source's own rate

    QTest::newRow("first frame moves onto row 1") << 0 << 0 << 3 << 10 << 1 << false << 25.0;
    QTest::newRow("frame 2 stays") << 1 << 1 << 3 << 10 << 1 << false << 25.0;
    QTest::newRow("frame 10 records") << 9 << 1 << 3 << 10 << 1 << true << 25.0;
    QTest::newRow("frame 75 stays on row 1") << 74 << 1 << 3 << 10 << 1 << false << 25.0;
    QTest::newRow("frame 76 moves onto row 2") << 75 << 1 << 3 << 10 << 2 << false << 25.0;
    QTest::newRow("frame 151 moves onto row 3") << 150 << 2 << 3 << 10 << 3 << false << 25.0;
    QTest::newRow("refresh 5: frame 126 moves on") << 125 << 2 << 5 << 10 << 3 << false << 25.0;
    QTest::newRow("refresh 1: every 25 frames") << 25 << 1 << 1 << 10 << 2 << false << 25.0;
    QTest::newRow("speed 1 records every frame") << 4 << 1 << 3 << 1 << 1 << true << 25.0;
    QTest::newRow("speed 4: frame 8 records") << 7 << 1 << 3 << 4 << 1 << true << 25.0;
    QTest::newRow("row past the data still rises") << 750 << 10 << 3 << 10 << 11 << false << 25.0;
    // A 30 fps source counts 90 frames per 3 s row, so its curves stay in step with its picture.
    QTest::newRow("30 fps: frame 90 stays") << 89 << 1 << 3 << 10 << 1 << true << 30.0;
    QTest::newRow("30 fps: frame 91 moves on") << 90 << 1 << 3 << 10 << 2 << false << 30.0;
    QTest::newRow("29.97 fps: frame 90 stays") << 89 << 1 << 3 << 10 << 1 << true << 29.97;
    QTest::newRow("29.97 fps: frame 91 moves on") << 90 << 1 << 3 << 10 << 2 << false << 29.97;
}

void TestVideo::countFrameStep()
{
    QFETCH(int, frames);
    QFETCH(int, row);
    QFETCH(int, refresh);
    QFETCH(int, speed);
    QFETCH(int, rowAfter);
    QFETCH(bool, record);
    QFETCH(double, fps);
    const velastra::FrameStep step = velastra::count_frame_step(frames, row, refresh, speed, fps);
    QCOMPARE(step.frame_count, frames + 1);
    QCOMPARE(step.data_index, rowAfter);
    QCOMPARE(step.record, record);
    QCOMPARE(velastra::sane_frame_rate(fps), std::optional<double>(fps));
    for (double insane : {0.0, 0.5, 241.0, std::nan(""), 90000.0})
        QVERIFY(!velastra::sane_frame_rate(insane));
}

void TestVideo::unpacedTicksRecordAsTheTimersDo()
{
    // tick() serves the recording request at once; the curves start after the ticks of Start's delay.
    ScratchDir scratch;
    QByteArray rows;
    for (int i = 0; i < 30; ++i)
        rows += QByteArray::number(i) + ",1\n";
    scratch.write(QStringLiteral("data.csv"), rows);
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    w.start_unpaced();
    QVERIFY(!p.frame_timer().isActive());
    const QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int i = 0; i < 9; ++i)
        w.tick(picture);
    QCOMPARE(w.recording_state(), velastra::RecordingState::Waiting);
    expectRecordingOpens();
    w.tick(picture);
    QCOMPARE(w.recording_state(), velastra::RecordingState::Recording);
    for (int i = 10; i < velastra::kCurveDelayTicks; ++i)
        w.tick(QImage());
    QVERIFY(p.plot_keys().isEmpty());
    w.tick(QImage());
    // The first curve tick draws every row up to the current one, each at its test time.
    QCOMPARE(p.data_index(), 1 + (velastra::kCurveDelayTicks - 1) / 75);
    QVector<double> keys, hrr;
    for (int row = 0; row <= p.data_index(); ++row) {
        keys << 3.0 * row;
        hrr << double(row);
    }
    QCOMPARE(p.plot_keys(), keys);
    QCOMPARE(p.plot_hrr(), hrr);
    const velastra::SinkReport report = w.finish_recording();
    QCOMPARE(report.handed_over, velastra::kCurveDelayTicks / 10);
    QVERIFY(report.complete());
    QCOMPARE(w.recording_state(), velastra::RecordingState::Closed);
}

void TestVideo::qimageToMat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("handled");
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << true;
    QTest::newRow("RGB888") << int(QImage::Format_RGB888) << true;
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << false;
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << false;
    QTest::newRow("Indexed8") << int(QImage::Format_Indexed8) << false;
    QTest::newRow("BGR888") << int(QImage::Format_BGR888) << false;
    QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8) << false;
}

void TestVideo::qimageToMat()
{
    QFETCH(int, format);
    QFETCH(bool, handled);
    QImage red_blue(2, 1, QImage::Format_ARGB32_Premultiplied);
    red_blue.setPixel(0, 0, qRgb(255, 0, 0));
    red_blue.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage image = red_blue.convertToFormat(static_cast<QImage::Format>(format));
    QCOMPARE(int(image.format()), format);

    const cv::Mat mat = velastra::qimage_to_mat(image);
    if (!handled) {
        QVERIFY(mat.empty());
        QCOMPARE(mat.rows, 0);
        QCOMPARE(mat.cols, 0);
        return;
    }
    QCOMPARE(mat.type(), CV_8UC3);
    QCOMPARE(mat.rows, 1);
    QCOMPARE(mat.cols, 2);
    QCOMPARE(mat.at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 255));
    QCOMPARE(mat.at<cv::Vec3b>(0, 1), cv::Vec3b(255, 0, 0));
    QVERIFY(mat.isContinuous());
    QVERIFY(mat.data != image.constBits());
}

void TestVideo::qimageToMatReadsPaddedRows()
{
    // Three RGB888 pixels are 9 bytes; Qt pads each row to 12.
    QImage image(3, 2, QImage::Format_RGB888);
    QCOMPARE(image.bytesPerLine(), 12);
    const QRgb colours[2][3] = {{qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)},
                                {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, colours[y][x]);
    const cv::Mat mat = velastra::qimage_to_mat(image);
    QCOMPARE(mat.rows, 2);
    QCOMPARE(mat.cols, 3);
    QCOMPARE(mat.step[0], size_t(9));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const QRgb c = colours[y][x];
            QCOMPARE(mat.at<cv::Vec3b>(y, x), cv::Vec3b(qBlue(c), qGreen(c), qRed(c)));
        }
}

void TestVideo::matOutlivesImage()
{
    cv::Mat mat;
    {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgb(12, 34, 56));
        mat = velastra::qimage_to_mat(image);
    }
    const std::vector<uchar> junk(64 * 32 * 4, 0xFF); // reuse the freed memory
    QCOMPARE(mat.at<cv::Vec3b>(31, 63), cv::Vec3b(56, 34, 12));
    QCOMPARE(cv::countNonZero(mat.reshape(1) != mat.reshape(1).at<uchar>(0) + 0), 64 * 32 * 2);
    QVERIFY(!junk.empty());
}

void TestVideo::matToQImage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("padded"); // a region of a wider frame: rows are not contiguous
    QTest::addColumn<bool>("handled");
    QTest::newRow("BGR") << CV_8UC3 << false << true;
    QTest::newRow("BGR region") << CV_8UC3 << true << true;
    QTest::newRow("BGRA") << CV_8UC4 << false << false;
    QTest::newRow("grey") << CV_8UC1 << false << false;
    QTest::newRow("16-bit BGR") << CV_16UC3 << false << false;
}

void TestVideo::matToQImage()
{
    QFETCH(int, type);
    QFETCH(bool, padded);
    QFETCH(bool, handled);
    cv::Mat wide(2, padded ? 5 : 3, type, cv::Scalar::all(0));
    cv::Mat frame = wide.colRange(padded ? 1 : 0, padded ? 4 : 3);
    QCOMPARE(frame.isContinuous(), !padded);
    if (type == CV_8UC3) {
        frame.at<cv::Vec3b>(0, 0) = cv::Vec3b(255, 0, 0); // blue
        frame.at<cv::Vec3b>(0, 2) = cv::Vec3b(0, 0, 255); // red
        frame.at<cv::Vec3b>(1, 1) = cv::Vec3b(10, 20, 30);
    }

    QImage image = velastra::mat_to_qimage(frame);
    if (!handled) {
        QVERIFY(image.isNull());
        return;
    }
    wide.setTo(cv::Scalar::all(77)); // the image has pixels of its own
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(2, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(1, 1), qRgb(30, 20, 10));
    QCOMPARE(image.pixel(2, 1), qRgb(0, 0, 0));
    // Opaque, so that painting it over the window and grabbing it gives back the same colours.
    QCOMPARE(qAlpha(image.pixel(1, 0)), 255);
    QCOMPARE(velastra::qimage_to_mat(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                 .at<cv::Vec3b>(1, 1),
             cv::Vec3b(10, 20, 30));
}

void TestVideo::roundTrip()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 60));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n200,30\n300,50\n350,60\n"));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    p.ui().SS_HZ->setText(QStringLiteral("1")); // a new row every 25 frames
    p.ui().SS_X_Range->setText(QStringLiteral("6"));
    p.ui().btn_plot_Set->click();
    expectRecordingOpens();
    pump(p, 60, true);
    p.stop();

    const QString out = scratch.file("out.mp4");
    const VideoFacts facts = readVideo(out);
    QCOMPARE(facts.frames, 6);
    QCOMPARE(facts.width, 1920);
    QCOMPARE(facts.height, 1080);
    QCOMPARE(facts.fps, 25.0);
    const auto probed = probeVideo(out);
    QCOMPARE(probed.value("codec_name"), QStringLiteral("mpeg4"));
    QCOMPARE(probed.value("width"), QStringLiteral("1920"));
    QCOMPARE(probed.value("height"), QStringLiteral("1080"));
    QCOMPARE(probed.value("r_frame_rate"), QStringLiteral("25/1"));
    QCOMPARE(probed.value("nb_read_frames"), QStringLiteral("6"));
    // Output frame k is the composite after source frame (k + 1) * 10, which shows index 10k + 9.
    QCOMPARE(shownIndices(out), expectedIndices(9, 6));

    std::vector<cv::Mat> frames;
    readVideo(out, &frames);
    const cv::Mat &last = frames.back();
    QCustomPlot *plot = p.ui().plot;
    const QPoint origin = plot->mapTo(p.ui().TOP, QPoint(0, 0));
    const QPoint empty =
        origin + QPoint(qRound(plot->xAxis->coordToPixel(5.5)), qRound(plot->yAxis->coordToPixel(225)));
    QVERIFY(near(last.at<cv::Vec3b>(empty.y(), empty.x()), kFixtureGround, 40));
    const QRect inner = plot->axisRect()->rect().adjusted(30, 30, -30, -30).translated(origin);
    const cv::Rect innerCv(inner.x(), inner.y(), inner.width(), inner.height());
    QVERIFY(countNear(last, innerCv, cv::Scalar(0, 0, 255), 80) > 100);
    QVERIFY(countNear(last, innerCv, cv::Scalar(0, 255, 0), 80) > 100);
    const QRect hrr = p.ui().label_HRR->geometry(), thr = p.ui().label_THR->geometry();
    QVERIFY(countNear(last, cv::Rect(hrr.x(), hrr.y(), hrr.width(), hrr.height()), cv::Scalar(0, 0, 255),
                      80) > 30);
    QVERIFY(countNear(last, cv::Rect(thr.x(), thr.y(), thr.width(), thr.height()), cv::Scalar(0, 255, 0),
                      80) > 30);
    QVERIFY(warnings(w).isEmpty());
}

void TestVideo::stopBeforeFirstRequest()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    MainWindow w;
    MainWindowProbe p(w);
    pump(p, 5);
    p.stop();
    QVERIFY(!p.writer_opened());
    expectRecordingOpens();
    pump(p, 35);
    p.stop();
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 4));
}

void TestVideo::stopWhileRecordingThenStartAgain()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 60));
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 25);
    p.stop();
    const QByteArray finished = fileBytes(scratch.file("out.mp4"));
    p.start();
    pump(p, 35);
    p.stop();
    QCOMPARE(fileBytes(scratch.file("out.mp4")), finished);
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 2));
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files).size(), 2); // no second file
}

void TestVideo::stopBetweenFirstAndSecondRequest()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 15);
    p.stop();
    // The first request writes its frame too, so the file is not empty.
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 1));
    QCOMPARE(probeVideo(scratch.file("out.mp4")).value("nb_read_frames"), QStringLiteral("1"));
}

void TestVideo::closingWithoutStopFinishesFile()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    {
        MainWindow w;
        MainWindowProbe p(w);
        expectRecordingOpens();
        pump(p, 40);
        QVERIFY(p.writer_is_open());
    }
    QCOMPARE(probeVideo(scratch.file("out.mp4")).value("nb_read_frames"), QStringLiteral("4"));
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 4));
}

void TestVideo::newPathBeforeFirstRequest_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("used");
    QTest::newRow(".mp4") << "chosen.mp4"
                          << "chosen.mp4";
    QTest::newRow("no extension gets .mp4") << "chosen"
                                            << "chosen.mp4";
    QTest::newRow("a bare dot gets mp4") << "chosen."
                                         << "chosen.mp4";
    QTest::newRow("another container kept") << "chosen.avi"
                                            << "chosen.avi";
}

void TestVideo::newPathBeforeFirstRequest()
{
    QFETCH(QString, chosen);
    QFETCH(QString, used);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    MainWindow w;
    MainWindowProbe p(w);
    pump(p, 5);
    auto seen = answerNextFileDialog(scratch.file(chosen));
    p.ui().btn_save->click();
    QVERIFY(seen->found);
    QCOMPARE(seen->title, QStringLiteral("Save File"));
    QCOMPARE(seen->filters, QStringList{QStringLiteral("视频文件(*.mp4)")});
    QCOMPARE(p.output_path(), scratch.file(used));
    QCOMPARE(p.ui().save_file->text(), scratch.file(used));
    expectRecordingOpens();
    pump(p, 25);
    p.stop();
    QVERIFY(warnings(w).isEmpty());
    QVERIFY(!QFile::exists(scratch.file("out.mp4")));
    QCOMPARE(shownIndices(scratch.file(used)), expectedIndices(9, 3));
}

void TestVideo::newPathWhileRecording()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 50));
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 20);
    auto seen = answerNextFileDialog(scratch.file("second.mp4"));
    p.ui().btn_save->click();
    QVERIFY(seen->found);
    QCOMPARE(p.ui().save_file->text(), scratch.file("second.mp4"));
    // The first file is finished at once and plays.
    QCOMPARE(probeVideo(scratch.file("out.mp4")).value("nb_read_frames"), QStringLiteral("2"));
    expectRecordingOpens();
    pump(p, 30);
    p.stop();
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 2));
    QCOMPARE(shownIndices(scratch.file("second.mp4")), expectedIndices(29, 3));
}

void TestVideo::cancelledSaveDialog()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 10);
    auto seen = answerNextFileDialog(QString());
    p.ui().btn_save->click();
    QVERIFY(seen->found);
    QCOMPARE(p.output_path(), QStringLiteral("./out.mp4"));
    QCOMPARE(p.ui().save_file->text(), QStringLiteral("./out.mp4"));
    QVERIFY(p.writer_is_open());
    pump(p, 20);
    p.stop();
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 3));
}

void TestVideo::nonAsciiOutputPath()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 20));
    MainWindow w;
    MainWindowProbe p(w);
    const QString path = scratch.file("火灾试验 输出.mp4");
    auto seen = answerNextFileDialog(path);
    p.ui().btn_save->click();
    QVERIFY(seen->found);
    expectRecordingOpens();
    pump(p, 20);
    p.stop();
    QVERIFY(QFile::exists(path));
    QCOMPARE(probeVideo(path).value("nb_read_frames"), QStringLiteral("2"));
}

void TestVideo::unwritableOutputWarnsOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing folder") << "no such folder/out.mp4"
                                    << "文件夹不存在";
    QTest::newRow("unknown container") << "out.qqq"
                                       << "“.qqq”格式";
    QTest::newRow("a folder") << "folder.mp4"
                              << "这是一个文件夹";
}

void TestVideo::unwritableOutputWarnsOnce()
{
    QFETCH(QString, name);
    QFETCH(QString, why);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    QVERIFY(QDir(scratch.path()).mkdir("folder.mp4"));
    MainWindow w;
    MainWindowProbe p(w);
    const QString path = scratch.file(name);
    p.set_output_path(path); // the save dialog would not offer these
    expectRecordingOpens();
    pump(p, 40);
    p.stop();
    QCOMPARE(warnings(w).size(), 1);
    QMessageBox *box = warnings(w).first();
    QVERIFY(!box->isModal());
    QVERIFY(box->text().contains(path));
    QVERIFY(box->text().contains(QStringLiteral("无法写入")));
    QVERIFY2(box->text().contains(why), qPrintable(box->text())); // and why
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QFileInfo(path).isFile());
}

void TestVideo::readOnlyOutputIsKept()
{
    // Written beside and renamed, a read-only file would be replaced: its owner protected it.
    if (::geteuid() == 0)
        QSKIP("root may write any file");
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    QVERIFY(scratch.write("out.mp4", "kept"));
    QVERIFY(QFile::setPermissions(scratch.file("out.mp4"), QFile::ReadOwner));
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 40);
    p.stop();
    QCOMPARE(warnings(w).size(), 1);
    QVERIFY2(warnings(w).first()->text().contains(QStringLiteral("没有写入权限")),
             qPrintable(warnings(w).first()->text()));
    QCOMPARE(fileBytes(scratch.file("out.mp4")), QByteArray("kept"));
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestVideo::endOfSourceFinishesRecording()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 50));
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 50);
    QCOMPARE(w.recording_state(), velastra::RecordingState::Recording);
    QVERIFY(messages(w, QMessageBox::Information).isEmpty());
    pump(p, 3); // the source has ended
    QCOMPARE(w.recording_state(), velastra::RecordingState::Closed);
    QCOMPARE(p.frame_count(), 50);

    // Finished as Stop finishes it, with the frames Stop would have left, and the user told.
    const QString out = scratch.file("out.mp4");
    QCOMPARE(probeVideo(out).value("nb_read_frames"), QStringLiteral("5"));
    QCOMPARE(shownIndices(out), expectedIndices(9, 5));
    QVERIFY(warnings(w).isEmpty());
    const auto told = messages(w, QMessageBox::Information);
    QCOMPARE(told.size(), 1);
    QVERIFY(!told.first()->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(told.first()->text().contains(QFileInfo(out).absoluteFilePath()),
             qPrintable(told.first()->text()));
    QVERIFY2(told.first()->text().contains(QStringLiteral("5 帧")), qPrintable(told.first()->text()));
    const QByteArray finished = fileBytes(out);

    // Stop has nothing more to finish; a Start says that it records no more and how to.
    p.stop();
    QVERIFY(warnings(w).isEmpty());
    closeWarnings(w);
    p.start();
    p.stop_timers();
    const auto again = messages(w, QMessageBox::Information);
    QCOMPARE(again.size(), 1);
    QVERIFY(!again.first()->isModal());
    QVERIFY(again.first()->text().contains(QStringLiteral("不会再录制")));
    QVERIFY(again.first()->text().contains(QStringLiteral("新的保存路径")));
    pump(p, 5);
    QCOMPARE(fileBytes(out), finished);
    p.stop();
}

void TestVideo::endBeforeRecordingSaysNothing()
{
    // Nothing was recorded, so nothing is finished and nothing is said.
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 5));
    MainWindow w;
    MainWindowProbe p(w);
    pump(p, 8);
    QCOMPARE(w.recording_state(), velastra::RecordingState::Waiting);
    QVERIFY(w.findChildren<QMessageBox *>().isEmpty());
    QVERIFY(!QFile::exists(scratch.file("out.mp4")));
}

void TestVideo::existingOutputStaysUntilTheEnd_data()
{
    QTest::addColumn<QString>("end");
    for (const char *end : {"Stop", "end of the source", "new output path", "closing the window"})
        QTest::newRow(end) << end;
}

void TestVideo::existingOutputStaysUntilTheEnd()
{
    QFETCH(QString, end);
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    const QByteArray earlier("an earlier recording");
    QVERIFY(scratch.write(QStringLiteral("out.mp4"), earlier));
    auto w = std::make_unique<MainWindow>();
    MainWindowProbe p(*w);
    expectRecordingOpens();
    pump(p, 20);
    QCOMPARE(w->recording_state(), velastra::RecordingState::Recording);
    QCOMPARE(fileBytes(scratch.file("out.mp4")), earlier);
    QCOMPARE(partialsOfOut(scratch).size(), 1);

    if (end == QLatin1String("Stop"))
        p.stop();
    else if (end == QLatin1String("end of the source"))
        pump(p, 13);
    else if (end == QLatin1String("new output path"))
        QVERIFY(w->choose_output(scratch.file("second.mp4")));
    else
        w.reset();
    if (w) {
        QCOMPARE(w->recording_state(), end == QLatin1String("new output path")
                                           ? velastra::RecordingState::Waiting
                                           : velastra::RecordingState::Closed);
        QVERIFY(warnings(*w).isEmpty());
    }
    const int recorded = end == QLatin1String("end of the source") ? 3 : 2;
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, recorded));
    QVERIFY(partialsOfOut(scratch).isEmpty());
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"out.mp4", "test.mp4"}));
}

void TestVideo::killedRecordingLeavesTheOldFile()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    QVERIFY(scratch.write(QStringLiteral("out.mp4"), QByteArray("an earlier recording")));
    QProcess child;
    child.setWorkingDirectory(scratch.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(VELASTRA_BIN_DIR "/tst_video_recorder"), QStringList());
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForReadyRead(60000), child.readAllStandardError().constData());
    QCOMPARE(child.readAllStandardOutput(), QByteArray("recording\n"));
    const QStringList killed = partialsOfOut(scratch);
    QCOMPARE(killed.size(), 1);

    // A recording beside it leaves the file of a window that still runs alone.
    {
        MainWindow w;
        MainWindowProbe p(w);
        expectRecordingOpens();
        pump(p, 20);
        QCOMPARE(partialsOfOut(scratch).size(), 2);
        p.stop();
    }
    QCOMPARE(partialsOfOut(scratch), killed);
    const QByteArray earlier = fileBytes(scratch.file("out.mp4"));
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 2));

    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(fileBytes(scratch.file("out.mp4")), earlier);
    QCOMPARE(partialsOfOut(scratch), killed);
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files), QStringList({"out.mp4", "test.mp4"}));

    // The next Start beside it removes what the killed window left.
    MainWindow w;
    MainWindowProbe p(w);
    expectRecordingOpens();
    pump(p, 30);
    QCOMPARE(fileBytes(scratch.file("out.mp4")), earlier);
    const QStringList writing = partialsOfOut(scratch);
    QCOMPARE(writing.size(), 1);
    QVERIFY(writing != killed);
    p.stop();
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 3));
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"out.mp4", "test.mp4"}));
}

void TestVideo::sourceRefusedAsOutput()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 30));
    const QByteArray source = fileBytes(scratch.file("test.mp4"));
    MainWindow w;
    MainWindowProbe p(w);
    auto seen = answerNextFileDialog(scratch.file("test.mp4"));
    p.ui().btn_save->click();
    QVERIFY(seen->found);
    QCOMPARE(p.output_path(), QStringLiteral("./out.mp4"));
    QCOMPARE(p.ui().save_file->text(), QStringLiteral("./out.mp4"));
    QCOMPARE(warnings(w).size(), 1);
    QVERIFY(warnings(w).first()->text().contains(scratch.file("test.mp4")));
    expectRecordingOpens();
    pump(p, 30);
    p.stop();
    QCOMPARE(fileBytes(scratch.file("test.mp4")), source);
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 3));
}

void TestVideo::defaultOutputNamingSourceIsRefused()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("out.mp4"), 30));
    const QByteArray source = fileBytes(scratch.file("out.mp4"));
    MainWindow w;
    MainWindowProbe p(w);
    auto seen = answerNextFileDialog(scratch.file("out.mp4"));
    p.ui().btn_open->click();
    QVERIFY(seen->found);
    expectRecordingOpens();
    pump(p, 30);
    p.stop();
    QCOMPARE(p.frame_count(), 30);
    QCOMPARE(fileBytes(scratch.file("out.mp4")), source);
    QCOMPARE(warnings(w).size(), 1);
    QVERIFY(warnings(w).first()->text().contains(QStringLiteral("./out.mp4")));
}

void TestVideo::enlargedWindowKeepsRecording()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 40));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize first = p.ui().TOP->size();
    QTest::ignoreMessage(QtDebugMsg, QStringLiteral("%1 %2").arg(first.width()).arg(first.height()).toUtf8());
    pump(p, 20);
    w.resize(w.size() + QSize(200, 150));
    QTRY_VERIFY(p.ui().TOP->width() > first.width());
    pump(p, 20);
    p.stop();
    const VideoFacts facts = readVideo(scratch.file("out.mp4"));
    QCOMPARE(facts.frames, 4);
    QCOMPARE(QSize(facts.width, facts.height), first);
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 4));
}

void TestVideo::recordsThroughTheButtons()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 80));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    expectRecordingOpens();
    p.ui().btn_start->click();
    QTRY_COMPARE_WITH_TIMEOUT(p.frame_count(), 80, 20000);
    QTest::qWait(100); // the end of the source: the ticks find no frame
    p.ui().btn_stop->click();
    QCOMPARE(p.frame_count(), 80);
    QCOMPARE(shownIndices(scratch.file("out.mp4")), expectedIndices(9, 8));
}

void TestVideo::sampleRecordsToTheEnd()
{
    // Plays the whole bundled sample in real time (about a minute), so it has its own CTest entry.
    if (!qEnvironmentVariableIsSet("VELASTRA_SAMPLE_TEST"))
        QSKIP("run by the tst_video_sample test");
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path()), QString());
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    expectRecordingOpens();
    const int frames = velastra::sample::kSeconds * velastra::sample::kFps;
    p.ui().btn_start->click();
    QTRY_COMPARE_WITH_TIMEOUT(p.frame_count(), frames, 240000);
    QTest::qWait(100);
    p.ui().btn_stop->click();
    QVERIFY(p.plot_keys().size() > 30);

    const auto probed = probeVideo(scratch.file("out.mp4"));
    QCOMPARE(probed.value("codec_name"), QStringLiteral("mpeg4"));
    QCOMPARE(probed.value("width"), QStringLiteral("1920"));
    QCOMPARE(probed.value("height"), QStringLiteral("1080"));
    QCOMPARE(probed.value("r_frame_rate"), QStringLiteral("25/1"));
    QCOMPARE(probed.value("nb_read_frames"), QString::number(frames / 10));
}

void TestVideo::sampleDataLastAsLongAsItsVideo()
{
    // A sample of another length than the bundled one has curves for as long as its video.
    ScratchDir scratch;
    QCOMPARE(velastra::sample::writeSample(scratch.path(), 7), QString());
    QCOMPARE(fileBytes(scratch.file("data.csv")).count('\n'), 3); // rows at 0, 3 and 6 s
    QCOMPARE(readVideo(scratch.file("test.mp4")).frames, 7 * velastra::sample::kFps);
    QCOMPARE(velastra::sample::sampleCurve(600).size(), 200);
}

QTEST_MAIN(TestVideo)
#include "tst_video.moc"
