#include "app/language.h"
#include "common/testsupport.h"
#include "compose/composer.h"
#include "render/renderer.h"
#include "job/renderjob.h"
#include "job/renderoptions.h"
#include "studio/renderprocess.h"
#include "studio/scrubber.h"
#include "studio/showinfolder.h"
#include "studio/playertime.h"
#include "studio/labfacts.h"
#include "studio/jobcheck.h"
#include "studio/studiowindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

#include <qcustomplot.h>

#include <opencv2/core.hpp>

#include <mutex>

// A frame given by the scrubber: its index, whether it is the one asked for, the frame pictured.
using Shown = std::tuple<long long, bool, int>;
using ShownSteps = QList<QList<Shown>>;
Q_DECLARE_METATYPE(ShownSteps)

using namespace testsupport;

namespace {

constexpr int kFrames = 75; // 3 s at 25 fps

// Data rows one second apart, HRR rising, with a header as lab software writes it.
QByteArray labCsv(int rows)
{
    QByteArray text = "Time (s),Mass (g),HRR (kW),THR (MJ)\n";
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(i) + ",100," + QByteArray::number(10 * i) + "," +
                QByteArray::number(0.01 * i * i) + "\n";
    return text;
}

QLineEdit *fieldOf(StudioWindow &w, const char *key)
{
    return w.findChild<QLineEdit *>(QLatin1String(key));
}

} // namespace

// A file manager on a bus of the test's own: what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public slots:
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &) { shown = uris; }
};

// The links the desktop was asked to open.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestStudio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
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
    void toolkitTextsFollowTheLanguage();
    void everyTextInEnglish();
    void labReportInTheStudiosLanguage_data();
    void labReportInTheStudiosLanguage();
    void everyLabFileTextTranslated();
    void dropOpensBoth();
    void stepAndScrub();
    void dragShowsKeyFrames();
    void farJumpShowsKeyFrameFirst();
    void smallPicturesFirst();
    void decodesAheadTheUsualSteps_data();
    void decodesAheadTheUsualSteps();
    void stepsOvertakingTheLookAhead();
    void remembersFoldersAndSettings();
    void faultyJobIsNotRemembered();
    void anotherVideoStartsAFreshLineUp();
    void syncAtFrame();
    void columnsAndSettings();
    void previewEqualsEncoderPicture_data();
    void previewEqualsEncoderPicture();
    void renderThroughChild();
    void cancelLeavesPlayableFile();
    void failedRenderLeavesTheOldFile();
    void closingWhileRenderingKeepsTheFile();
    void closingQuits();
    void renderChildOutlivesTheStudio();
    void badFilesGiveMessages_data();
    void badFilesGiveMessages();
    void savedJobRendersSameBytes();
    void jobKeepsWhatTheStudioHasNoFieldFor();
    void rawStreamWithoutStamps();
    void showInFolder_data();
    void showInFolder();

private:
    QTemporaryDir settings_dir;
    // A studio opened on the fixture video and data, settled at frame 0.
    void openBoth(StudioWindow &w, const ScratchDir &dir);
    // A studio rendering a minute of video into out, some frames written.
    void startLongRender(StudioWindow &w, const ScratchDir &dir, const QString &out);
};

void TestStudio::initTestCase()
{
    // Settings of this run's own: the offscreen and the X runs go side by side.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("velastra-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_studio"));
}

void TestStudio::init()
{
    // Each test starts as a first run; what one remembers is not the next one's.
    QSettings().clear();
}

void TestStudio::playerTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "00:00.00";
    QTest::newRow("frame 13 at 25 fps") << 0.52 << "00:00.52";
    QTest::newRow("minutes") << 312.4 << "05:12.40";
    QTest::newRow("rounds up into the next second") << 59.996 << "01:00.00";
    QTest::newRow("hours") << 3723.5 << "1:02:03.50";
}

void TestStudio::playerTime()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(velastra::player_time(seconds), text);
    // What it shows reads back as the same time.
    QVERIFY(std::abs(*velastra::parse_video_time(text) - seconds) < 0.006);
}

void TestStudio::markedTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("text");
    QTest::newRow("25 fps: hundredths hold it") << 2.0 << true << "00:02.00";
    QTest::newRow("25 fps, a stamp's rounding above") << 1.4000000000000001 << true << "00:01.40";
    QTest::newRow("29.97 fps frame 2, start") << 2 * 1001 / 30000.0 << true << "00:00.066";
    QTest::newRow("29.97 fps frame 2, sync") << 2 * 1001 / 30000.0 << false << "00:00.067";
    QTest::newRow("30 fps frame 31 in 1/15360") << 31 * 512 * (1 / 15360.0) << true << "00:01.033";
    QTest::newRow("an hour on") << 3601.5 << true << "1:00:01.50";
}

void TestStudio::markedTime()
{
    QFETCH(double, seconds);
    QFETCH(bool, down);
    QFETCH(QString, text);
    QCOMPARE(velastra::marked_time(seconds, down ? velastra::Rounding::Down : velastra::Rounding::Nearest),
             text);
}

void TestStudio::marksKeepTheirFrame_data()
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

void TestStudio::marksKeepTheirFrame()
{
    QFETCH(int, timeBase);
    QFETCH(int, duration);
    // Every frame of ten minutes: marked as a start, the renderer (which takes the frames at or
    // after the time) begins at that frame, not at the next or the one before.
    const double unit = 1.0 / timeBase;
    for (long long i = 1; i < 36000; ++i) {
        const double at = static_cast<double>(i * duration) * unit;
        const double before = static_cast<double>((i - 1) * duration) * unit;
        const QString text = velastra::marked_time(at, velastra::Rounding::Down);
        const double read = *velastra::parse_video_time(text);
        if (!(read <= at && read > before))
            QFAIL(
                qPrintable(QStringLiteral("frame %1 at %2 marked %3").arg(i).arg(at, 0, 'g', 17).arg(text)));
    }
}

void TestStudio::takeLines()
{
    // A progress line cut by the pipe inside a line and inside a character.
    const QByteArray whole = QStringLiteral("{\"text\": \"数据 é\"}\nsecond\nthird").toUtf8();
    QByteArray pending;
    QList<QByteArray> lines;
    for (int from = 0; from < whole.size(); from += 5)
        lines += velastra::take_lines(pending, whole.mid(from, 5));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(QString::fromUtf8(lines[0]), QStringLiteral("{\"text\": \"数据 é\"}"));
    QCOMPARE(lines[1], QByteArray("second"));
    QCOMPARE(pending, QByteArray("third"));
    QCOMPARE(velastra::take_lines(pending, "\n"), QList<QByteArray>{"third"});
    QVERIFY(pending.isEmpty());
}

void TestStudio::autoRange()
{
    velastra::LabData data;
    data.time = {0, 3, 1557};
    QCOMPARE(velastra::auto_x_range(data, 0), 1560.0);
    QCOMPARE(velastra::auto_x_range(data, 300), 1260.0); // an SBI from t0
    data.time = {0, 42};
    QCOMPARE(velastra::auto_x_range(data, 0), 50.0);
    data.time.clear();
    QCOMPARE(velastra::auto_x_range(data, 0), 60.0);
}

void TestStudio::labFileFacts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<double>("t0"); // NaN: none stated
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
    QTest::newRow("t0 inline") << QByteArray("Test 12, t0 = 298.5 s\nTime,HRR\n0,1\n1,2\n")
                               << QStringList{"Time", "HRR"} << 298.5;
    QTest::newRow("window file") << QByteArray("0,0\n12.5,0.04\n") << QStringList{"1", "2"} << qQNaN();
}

void TestStudio::labFileFacts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, columns);
    QFETCH(double, t0);
    const velastra::LabFileFacts facts = velastra::lab_file_facts(bytes);
    QCOMPARE(facts.columns, columns);
    QCOMPARE(facts.t0.has_value(), !qIsNaN(t0));
    if (facts.t0)
        QCOMPARE(*facts.t0, t0);
}

void TestStudio::problemsMarkTheirFields()
{
    velastra::RenderJob job;
    job.x_range = QStringLiteral("abc");
    job.speed = QStringLiteral("0");
    job.sync_video = QStringLiteral("05:72");
    job.hrr_max = QStringLiteral("auto");
    job.fps = QStringLiteral("25");
    job.codec = QStringLiteral("mpeg4");
    job.crf = QStringLiteral("20"); // goes with h264 only
    const QMap<QString, QString> problems = velastra::job_problems(job);
    QCOMPARE(problems.keys(), (QStringList{"crf", "speed", "sync_video", "x_range"}));
    job.codec = QStringLiteral("h264");
    QVERIFY(!velastra::job_problems(job).contains(QStringLiteral("crf")));
    // An output that cannot be written is found before the render.
    ScratchDir dir;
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
    QVERIFY(velastra::data_after_video(synced, data, 0, 20).isEmpty());
    synced.sync_data = QStringLiteral("0");
    synced.sync_video = QStringLiteral("99");
    QVERIFY(!velastra::data_after_video(synced, data, 0, 20).isEmpty());
    synced.sync_video = QStringLiteral("00:19.5");
    QVERIFY(velastra::data_after_video(synced, data, 0, 20).isEmpty());
    synced.end = QStringLiteral("10"); // the range marked ends before the data begin
    QVERIFY(!velastra::data_after_video(synced, data, 0, 20).isEmpty());

    // The status line's word on them goes once they are fixed.
    StudioWindow w;
    fieldOf(w, "speed")->setText(QStringLiteral("0"));
    const QString marked = w.status_text();
    QVERIFY(!marked.isEmpty());
    fieldOf(w, "speed")->setText(QStringLiteral("10"));
    QVERIFY2(w.status_text() != marked, qPrintable(w.status_text()));
}

void TestStudio::openBoth(StudioWindow &w, const ScratchDir &dir)
{
    if (!QFileInfo::exists(dir.file("test.mp4"))) {
        QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
        dir.write("data.csv", labCsv(4));
    }
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    w.open_video(dir.file("test.mp4"));
    w.open_data(dir.file("data.csv"));
    QVERIFY(shown.wait(20000));
    w.settle();
    QCOMPARE(w.frame_shown(), 0LL);
    QCOMPARE(w.frame_total(), static_cast<long long>(kFrames));
}

void TestStudio::toolkitTextsFollowTheLanguage()
{
    qunsetenv("VELASTRA_LANGUAGE");
    {
        const auto chinese = velastra::install_toolkit_translation(*QCoreApplication::instance());
        QVERIFY(chinese);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    qputenv("VELASTRA_LANGUAGE", "en");
    QVERIFY(!velastra::install_toolkit_translation(*QCoreApplication::instance()));
    qunsetenv("VELASTRA_LANGUAGE");
}

// In English every text of the studio's own is English, whichever part of the window shows it.
void TestStudio::everyTextInEnglish()
{
    qputenv("VELASTRA_LANGUAGE", "en");
    const auto translation = velastra::install_translation(*QCoreApplication::instance());
    qunsetenv("VELASTRA_LANGUAGE");
    QVERIFY(translation);
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    QStringList texts{w.windowTitle(), w.status_text()};
    for (const QAction *action : w.findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    for (const QWidget *widget : w.findChildren<QWidget *>()) {
        texts << widget->toolTip();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            texts << edit->placeholderText();
        if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
            texts << edit->placeholderText();
        if (const auto *box = qobject_cast<const QComboBox *>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        if (const auto *plot = qobject_cast<const QCustomPlot *>(widget))
            texts << plot->xAxis->label();
    }
    QVERIFY(texts.size() > 100);
    const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const QString &text : texts)
        QVERIFY2(!text.contains(chinese), qPrintable(text));
}

void TestStudio::labReportInTheStudiosLanguage_data()
{
    QTest::addColumn<QByteArray>("language"); // VELASTRA_LANGUAGE; empty: unset
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Chinese") << QByteArray()
                             << QStringList{QStringLiteral("曲线文件 "), QStringLiteral("  时间：第 1 列"),
                                            QStringLiteral("  警告：HRR 列有 1 个单元格没有数字"),
                                            QStringLiteral("  警告：THR 列（第 3 列）没有数字")};
    QTest::newRow("English") << QByteArray("en")
                             << QStringList{
                                    QStringLiteral("curve file "), QStringLiteral("  time: column 1"),
                                    QStringLiteral("  warning: 1 cell(s) of the HRR column"),
                                    QStringLiteral("  warning: the THR column (column 3) holds no number")};
}

// The reader's report, in the studio's language, with each of the reader's warnings once.
void TestStudio::labReportInTheStudiosLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QStringList, expected);
    if (language.isEmpty())
        qunsetenv("VELASTRA_LANGUAGE");
    else
        qputenv("VELASTRA_LANGUAGE", language);
    const auto translation = velastra::install_lab_file_translation(*QCoreApplication::instance());
    qunsetenv("VELASTRA_LANGUAGE");
    QCOMPARE(translation != nullptr, language.isEmpty());
    ScratchDir dir;
    dir.write("gaps.csv", "Time (s),HRR (kW),THR (MJ)\n0,1,\n3,,\n6,3,\n");
    StudioWindow w;
    w.open_data(dir.file("gaps.csv"));
    const QStringList lines =
        w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText().split(QLatin1Char('\n'));
    for (const QString &start : expected) {
        const auto matching = std::count_if(lines.begin(), lines.end(),
                                            [&start](const QString &line) { return line.startsWith(start); });
        QVERIFY2(matching == 1, qPrintable(start + QStringLiteral(" in:\n") + lines.join(QLatin1Char('\n'))));
    }
}

// Every text of the lab reader that the studio may show has its Chinese translation.
void TestStudio::everyLabFileTextTranslated()
{
    qunsetenv("VELASTRA_LANGUAGE");
    const auto translation = velastra::install_lab_file_translation(*QCoreApplication::instance());
    QVERIFY(translation);
    const QRegularExpression call(
        QStringLiteral(R"re(QCoreApplication::translate\(\s*"LabFile",((?:\s*"(?:[^"\\]|\\.)*")+))re"));
    const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    int texts = 0;
    const QDir lab(QStringLiteral(VELASTRA_SOURCE_DIR "/src/lab"));
    const QStringList files = lab.entryList({QStringLiteral("*.cpp")}, QDir::Files);
    QVERIFY(files.contains(QStringLiteral("labfile.cpp")) && files.contains(QStringLiteral("labreport.cpp")));
    for (const QString &file : files) {
        QFile source(lab.filePath(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString code = QString::fromUtf8(source.readAll());
        for (auto calls = call.globalMatch(code); calls.hasNext();) {
            QString text;
            for (auto parts = literal.globalMatch(calls.next().captured(1)); parts.hasNext();)
                text += parts.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
            const QByteArray source_text = text.toUtf8();
            QVERIFY2(translation->translate("LabFile", source_text.constData()) != QString(),
                     source_text.constData());
            ++texts;
        }
    }
    QVERIFY(texts > 40);
}

void TestStudio::dropOpensBoth()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("clip.MOV"), 30));
    dir.write("export.txt", labCsv(3));
    StudioWindow w;
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dir.file("clip.MOV")), QUrl::fromLocalFile(dir.file("export.txt"))});
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window, as the toolkit hands it a drop at the end of a drag.
    static_cast<QObject &>(w).event(&drop);
    QVERIFY2(shown.wait(20000), qPrintable(w.status_text() + w.render_log()));
    QCOMPARE(w.job().video, std::optional<QString>(QFileInfo(dir.file("clip.MOV")).absoluteFilePath()));
    QCOMPARE(w.job().data, std::optional<QString>(QFileInfo(dir.file("export.txt")).absoluteFilePath()));
    QCOMPARE(w.frame_total(), 30LL);
}

void TestStudio::stepAndScrub()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    QVERIFY(!w.preview().isNull());
    QCOMPARE(readIndex(w.preview()), 0);
    // Forward, back over a key frame, far and to the ends: the frame shown is the one asked for.
    for (const long long step : {1LL, 1LL, 25LL, -1LL, -26LL, 40LL, -3LL, 100LL, -100LL}) {
        const long long want = std::clamp(w.frame_shown() + step, 0LL, kFrames - 1LL);
        w.step(step);
        w.settle();
        QCOMPARE(w.frame_shown(), want);
        QCOMPARE(readIndex(w.preview()), static_cast<int>(want));
        QCOMPARE(w.video_time_shown(), want / 25.0);
    }
    w.seek_frame(62);
    w.settle();
    QCOMPARE(readIndex(w.preview()), 62);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("video_time"))->text(), QStringLiteral("00:02.48"));
    // Keys step as the buttons do.
    QTest::keyClick(&w, Qt::Key_Left);
    w.settle();
    QCOMPARE(w.frame_shown(), 61LL);
    QTest::keyClick(&w, Qt::Key_Home);
    w.settle();
    QCOMPARE(w.frame_shown(), 0LL);
    w.findChild<QPushButton *>(QStringLiteral("next_1s"))->click();
    w.settle();
    QCOMPARE(w.frame_shown(), 25LL);
}

void TestStudio::remembersFoldersAndSettings()
{
    ScratchDir dir;
    {
        StudioWindow w;
        openBoth(w, dir);
        fieldOf(w, "speed")->setText(QStringLiteral("7"));
        w.findChild<QComboBox *>(QStringLiteral("codec"))->setCurrentIndex(1);
        w.findChild<QCheckBox *>(QStringLiteral("outline"))->setChecked(false);
    }
    StudioWindow again;
    QCOMPARE(fieldOf(again, "speed")->text(), QStringLiteral("7"));
    QCOMPARE(again.job().codec, std::optional<QString>(QStringLiteral("mpeg4")));
    QVERIFY(!again.job().outline);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("folders/video")).toString(),
             QFileInfo(dir.path()).absoluteFilePath());
    const QStringList recent = settings.value(QStringLiteral("recent")).toStringList();
    QCOMPARE(recent.size(), 2);
    QVERIFY(recent.contains(QFileInfo(dir.file("data.csv")).absoluteFilePath()));
    QVERIFY(recent.contains(QFileInfo(dir.file("test.mp4")).absoluteFilePath()));
}

void TestStudio::faultyJobIsNotRemembered()
{
    ScratchDir dir;
    const QByteArray job("{\"velastra-job\": 1, \"codec\": \"h264\", \"speed\": \"0\", \"hrr_max\": \"-5\", "
                         "\"fps\": \"fast\", \"crf\": \"99\", \"thr_name\": \"THR (MJ)\"}");
    QVERIFY(dir.write("faulty.json", job));
    const QStringList faulty{"crf", "fps", "hrr_max", "speed"};
    {
        StudioWindow w;
        fieldOf(w, "speed")->setText(QStringLiteral("7"));
        fieldOf(w, "fps")->setText(QStringLiteral("30"));
        QVERIFY(w.open_job(dir.file("faulty.json")));
        w.settle();
        QCOMPARE(w.problems().keys(), faulty);
    }
    // The last good values come back, and the job's good ones; nothing is marked red.
    {
        StudioWindow again;
        QCOMPARE(fieldOf(again, "speed")->text(), QStringLiteral("7"));
        QCOMPARE(fieldOf(again, "fps")->text(), QStringLiteral("30"));
        QVERIFY(fieldOf(again, "hrr_max")->text().isEmpty());
        QVERIFY(fieldOf(again, "crf")->text().isEmpty());
        QCOMPARE(fieldOf(again, "thr_name")->text(), QStringLiteral("THR (MJ)"));
        QVERIFY2(again.problems().isEmpty(), qPrintable(again.problems().keys().join(' ')));
    }
    // What an earlier studio remembered while it was marked red starts empty.
    QSettings settings;
    for (const QString &key : faulty)
        settings.setValue(QStringLiteral("settings/") + key, QStringLiteral("-1"));
    settings.sync();
    StudioWindow later;
    for (const QString &key : faulty)
        QVERIFY2(fieldOf(later, qPrintable(key))->text().isEmpty(), qPrintable(key));
    QVERIFY(later.problems().isEmpty());
}

void TestStudio::anotherVideoStartsAFreshLineUp()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("second.mp4"), 30));
    {
        StudioWindow w;
        openBoth(w, dir);
        QCOMPARE(fieldOf(w, "out")->text(), dir.file("test-velastra.mp4"));
        w.seek_frame(50);
        w.settle();
        w.sync_here(300);
        w.mark_start();
        fieldOf(w, "speed")->setText(QStringLiteral("4"));
        fieldOf(w, "x_range")->setText(QStringLiteral("30"));
        // The next test's video: its own sync, range and name; the look stays.
        w.open_video(dir.file("second.mp4"));
        w.settle();
        for (const char *key : {"sync_data", "sync_video", "start", "end"})
            QVERIFY2(fieldOf(w, key)->text().isEmpty(), key);
        QCOMPARE(fieldOf(w, "out")->text(), dir.file("second-velastra.mp4"));
        QCOMPARE(fieldOf(w, "speed")->text(), QStringLiteral("4"));
        // A name of one's own stays.
        fieldOf(w, "out")->setText(dir.file("mine.mp4"));
        w.open_video(dir.file("test.mp4"));
        w.settle();
        QCOMPARE(fieldOf(w, "out")->text(), dir.file("mine.mp4"));

        // A job saved with the automatic axis opens with it automatic.
        fieldOf(w, "x_range")->clear();
        QVERIFY(w.save_job(dir.file("auto.json")));
        QVERIFY(velastra::read_job(dir.file("auto.json")).job.x_range); // velastra-render needs it
        fieldOf(w, "x_range")->setText(QStringLiteral("30"));
        QVERIFY(w.open_job(dir.file("auto.json")));
        w.settle();
        QVERIFY(fieldOf(w, "x_range")->text().isEmpty());
        fieldOf(w, "x_range")->setText(QStringLiteral("30"));
    }
    // The time axis is the data's: not carried into the next session.
    StudioWindow again;
    QVERIFY(fieldOf(again, "x_range")->text().isEmpty());
    QCOMPARE(fieldOf(again, "speed")->text(), QStringLiteral("4"));
}

void TestStudio::dragShowsKeyFrames()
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
void TestStudio::farJumpShowsKeyFrameFirst()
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
void TestStudio::smallPicturesFirst()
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
void TestStudio::decodesAheadTheUsualSteps_data()
{
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<ShownSteps>("expected");
    QTest::newRow("decoded ahead") << true << ShownSteps{{Shown{159, true, 159}}, {Shown{134, true, 134}}};
    QTest::newRow("when asked") << false
                                << ShownSteps{{Shown{100, false, 100}, Shown{159, true, 159}},
                                              {Shown{100, false, 100}, Shown{134, true, 134}}};
}

void TestStudio::decodesAheadTheUsualSteps()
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
void TestStudio::stepsOvertakingTheLookAhead()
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

void TestStudio::syncAtFrame()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    w.seek_frame(50);
    w.settle();
    const QImage before = w.preview();
    w.sync_here(1.5);
    w.settle();
    QCOMPARE(fieldOf(w, "sync_data")->text(), QStringLiteral("1.5"));
    QCOMPARE(*velastra::parse_video_time(fieldOf(w, "sync_video")->text()), 2.0);
    const velastra::RenderJob job = w.job();
    QCOMPARE(job.sync_data, std::optional<QString>(QStringLiteral("1.5")));
    QVERIFY(velastra::job_arguments(job).contains(QStringLiteral("--sync=1.5=00:02.00")) ||
            velastra::job_arguments(job).join(' ').contains(QStringLiteral("1.5")));
    // The preview follows at once: at 2 s with data time 1.5 one row fewer is drawn than at 0=0.
    QVERIFY(w.preview() != before);
    w.mark_start();
    w.seek_frame(70);
    w.settle();
    w.mark_end();
    QCOMPARE(w.job().start, std::optional<QString>(QStringLiteral("00:02.00")));
    QCOMPARE(w.job().end, std::optional<QString>(QStringLiteral("00:02.80")));
}

void TestStudio::columnsAndSettings()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    QVERIFY(
        w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText().contains(QStringLiteral("HRR")));
    w.seek_frame(74);
    w.settle();
    const QImage mass_not_shown = w.preview();
    // Mass as HRR: the chooser re-reads at once and the preview follows.
    auto *hrr = w.findChild<QComboBox *>(QStringLiteral("hrr_col"));
    hrr->addItem(QStringLiteral("Mass"), QStringLiteral("Mass"));
    hrr->setCurrentIndex(hrr->count() - 1);
    emit hrr->activated(hrr->count() - 1);
    w.settle();
    QCOMPARE(w.job().hrr_col, std::optional<QString>(QStringLiteral("Mass")));
    QVERIFY(w.preview() != mass_not_shown);

    // A value that cannot be used is marked and rendering waits.
    auto *render = w.findChild<QPushButton *>(QStringLiteral("render"));
    QVERIFY(render->isEnabled());
    fieldOf(w, "speed")->setText(QStringLiteral("0"));
    QVERIFY(w.problems().contains(QStringLiteral("speed")));
    QVERIFY(!fieldOf(w, "speed")->toolTip().isEmpty());
    QVERIFY(!render->isEnabled());
    QVERIFY(!w.start_render(true));
    fieldOf(w, "speed")->setText(QStringLiteral("2"));
    QVERIFY(w.problems().isEmpty());
    QVERIFY(render->isEnabled());
    const QImage named = w.preview();
    fieldOf(w, "hrr_name")->setText(QStringLiteral("Heat release"));
    QVERIFY(w.preview() != named);
}

void TestStudio::previewEqualsEncoderPicture_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QString>("sync");
    QTest::addColumn<int>("rows");
    QTest::newRow("plain") << false << "0" << 4;
    QTest::newRow("outline, synced") << true << "1" << 4;
    // The fitted maxima fit the rows up to the video's end, not the largest after it.
    QTest::newRow("data beyond the video") << false << "0" << 20;
}

void TestStudio::previewEqualsEncoderPicture()
{
    QFETCH(bool, outline);
    QFETCH(QString, sync);
    QFETCH(int, rows);
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    if (rows != 4) {
        dir.write("data.csv", labCsv(rows));
        w.open_data(dir.file("data.csv"));
        w.settle();
    }
    w.findChild<QCheckBox *>(QStringLiteral("outline"))->setChecked(outline);
    fieldOf(w, "sync_data")->setText(sync);
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    fieldOf(w, "out")->setText(dir.file("out.mp4"));

    // What velastra-render hands its encoder, frame by frame, for the job the studio shows.
    const auto parsed = velastra::parse_render_options(QStringList{QStringLiteral("velastra-render")} +
                                                       velastra::job_arguments(w.job()));
    QCOMPARE(int(parsed.action), int(velastra::ParsedRenderOptions::Action::Render));
    QVector<QImage> handed;
    {
        velastra::Renderer renderer(parsed.options);
        renderer.set_sink_wrapper([&handed](std::unique_ptr<velastra::FrameSink> encoder) {
            return std::make_unique<SeenSink>(std::move(encoder), handed);
        });
        std::atomic<int> stop{0};
        QCOMPARE(renderer.run(stop, {}).exit_code, 0);
    }
    QCOMPARE(handed.size(), kFrames);
    for (const int frame : {0, 30, 74}) {
        w.seek_frame(frame);
        w.settle();
        QCOMPARE(w.frame_shown(), static_cast<long long>(frame));
        QCOMPARE(w.preview().size(), handed[frame].size());
        QVERIFY2(w.preview() == handed[frame], qPrintable(QStringLiteral("frame %1").arg(frame)));
    }
}

void TestStudio::renderThroughChild()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    fieldOf(w, "out")->setText(dir.file("made")); // no extension: .mp4
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    QVERIFY(w.start_render());
    QVERIFY(w.rendering());
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY(w.progress_updates() > 0);
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("play"))->isEnabled());
    QVERIFY2(w.status_text().contains(dir.file("made.mp4")), qPrintable(w.status_text()));
    const VideoFacts facts = readVideo(dir.file("made.mp4"));
    QCOMPARE(facts.frames, kFrames);
    QCOMPARE(probeVideo(dir.file("made.mp4")).value("codec_name"), QStringLiteral("h264"));
    // The messages of the child are the window's.
    QVERIFY2(w.render_log().contains(QStringLiteral("HRR")), qPrintable(w.render_log()));
}

void TestStudio::startLongRender(StudioWindow &w, const ScratchDir &dir, const QString &out)
{
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), 1500)); // a minute: the render takes a while
    dir.write("data.csv", labCsv(60));
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    w.open_video(dir.file("test.mp4"));
    w.open_data(dir.file("data.csv"));
    QVERIFY(shown.wait(20000));
    w.settle();
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    fieldOf(w, "out")->setText(dir.file(out));
    QVERIFY(w.start_render());
    QTRY_VERIFY_WITH_TIMEOUT(w.progress_updates() > 2, 60000);
}

namespace {

// A part of the fixture's minute, finished: its frames all there and read back.
void verifyFinishedPart(const QString &path)
{
    const VideoFacts facts = readVideo(path);
    QVERIFY(facts.frames > 0);
    QVERIFY(facts.frames < 1500);
    QCOMPARE(probeVideo(path).value("nb_read_frames").toInt(), facts.frames);
}

} // namespace

void TestStudio::cancelLeavesPlayableFile()
{
    ScratchDir dir;
    StudioWindow w;
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    startLongRender(w, dir, QStringLiteral("cut.mp4"));
    if (QTest::currentTestFailed())
        return;
    w.cancel_render();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), 130);
    QVERIFY2(w.status_text().contains(dir.file("cut.mp4")), qPrintable(w.status_text()));
    verifyFinishedPart(dir.file("cut.mp4"));
}

void TestStudio::failedRenderLeavesTheOldFile()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    dir.write("old.mp4", "the last test's video");
    fieldOf(w, "out")->setText(dir.file("old.mp4"));
    fieldOf(w, "start")->setText(QStringLiteral("99")); // after the video's end: nothing to render
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    QVERIFY(w.start_render(true));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), 1);
    QVERIFY2(w.status_text().contains(dir.file("old.mp4")), qPrintable(w.status_text()));
    QCOMPARE(fileBytes(dir.file("old.mp4")), QByteArray("the last test's video"));
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("play"))->isEnabled());
}

void TestStudio::closingWhileRenderingKeepsTheFile()
{
    ScratchDir dir;
    StudioWindow w;
    w.show();
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    startLongRender(w, dir, QStringLiteral("closed.mp4"));
    if (QTest::currentTestFailed())
        return;
    // "Stop and quit?" answered yes: the window stays until the file is finished, then closes.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), 130);
    QTRY_VERIFY(!w.isVisible());
    verifyFinishedPart(dir.file("closed.mp4"));
}

void TestStudio::closingQuits()
{
    // With the preview composed, a window of the composer's stands unseen beside the studio's.
    ScratchDir dir;
    StudioWindow w;
    w.show();
    openBoth(w, dir);
    QVERIFY(!w.preview().isNull());
    // As the studio's main runs: the event loop ends when its last window closes.
    QTimer::singleShot(0, &w, &QWidget::close);
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestStudio::renderChildOutlivesTheStudio()
{
    // A child that takes its time to finish after Cancel's SIGINT, as a render of a long video
    // onto a slow disk does: the studio ending meanwhile must not kill it.
    ScratchDir dir;
    {
        velastra::RenderProcess child;
        child.setWorkingDirectory(dir.path());
        child.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("trap 'sleep 1; echo finished > done; exit 0' INT; echo ready; "
                                    "while :; do sleep 0.1; done")});
        QVERIFY(child.waitForReadyRead(10000));
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.file("done")), 10000);
}

void TestStudio::badFilesGiveMessages_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("text as video") << "notes.txt.mp4" << labCsv(4);
    QTest::newRow("no numbers") << "" << QByteArray("Time,HRR,THR\nnone,of,these\n");
}

void TestStudio::badFilesGiveMessages()
{
    QFETCH(QString, video);
    QFETCH(QByteArray, data);
    ScratchDir dir;
    StudioWindow w;
    if (!video.isEmpty()) {
        dir.write(video, "This is not a video, only some words.\n");
        w.open_video(dir.file(video));
        QTRY_VERIFY_WITH_TIMEOUT(
            w.status_text().contains(dir.file(video)) && w.render_log().contains(dir.file(video)), 10000);
        QCOMPARE(w.frame_total(), 0LL);
    } else {
        dir.write("data.csv", data);
        w.open_data(dir.file("data.csv"));
        QVERIFY(w.render_log().contains(dir.file("data.csv")));
        QVERIFY(
            w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText().contains(dir.file("data.csv")));
    }
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("render"))->isEnabled());
    w.step(1); // nothing to step: no crash
    w.settle();
}

void TestStudio::savedJobRendersSameBytes()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    fieldOf(w, "speed")->setText(QStringLiteral("3"));
    fieldOf(w, "sync_data")->setText(QStringLiteral("0.5"));
    fieldOf(w, "out")->setText(dir.file("studio.mp4"));
    QVERIFY(w.save_job(dir.file("job.json")));
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    QVERIFY(w.start_render());
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toInt(), 0);
    const RenderRun run = runRender(
        {QStringLiteral("--job"), dir.file("job.json"), QStringLiteral("--out"), dir.file("batch.mp4")},
        dir.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!fileBytes(dir.file("batch.mp4")).isEmpty());
    QVERIFY(fileBytes(dir.file("batch.mp4")) == fileBytes(dir.file("studio.mp4")));

    // The job opens in a new studio as it was saved.
    StudioWindow again;
    QSignalSpy shown(&again, &StudioWindow::frame_shown_changed);
    QVERIFY(again.open_job(dir.file("job.json")));
    QVERIFY(shown.wait(20000));
    QCOMPARE(velastra::job_arguments(again.job()), velastra::job_arguments(w.job()));
}

void TestStudio::jobKeepsWhatTheStudioHasNoFieldFor()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
    dir.write("data.csv", "Time\tHRR\tTHR\n0\t1.5\t0\n1\t2.5\t0.1\n2\t4\t0.2\n");
    velastra::RenderJob saved;
    saved.video = dir.file("test.mp4");
    saved.data = dir.file("data.csv");
    saved.delimiter = QStringLiteral(";"); // not this file's: the reader must be told it
    saved.decimal = QStringLiteral(",");
    saved.as_window = true;
    QCOMPARE(velastra::write_job(saved, dir.file("job.json")), QString());
    StudioWindow w;
    QVERIFY(w.open_job(dir.file("job.json")));
    w.settle();
    const velastra::RenderJob j = w.job();
    QCOMPARE(j.delimiter, saved.delimiter);
    QCOMPARE(j.decimal, saved.decimal);
    QVERIFY(j.as_window);
    // The data were read as the job says: one column to a ';', so no HRR and no preview.
    QVERIFY2(w.render_log().contains(dir.file("data.csv")), qPrintable(w.render_log()));
    QCOMPARE(w.frame_shown(), 0LL);
    QVERIFY(w.preview().isNull());
    QVERIFY(w.save_job(dir.file("again.json")));
    const velastra::JobRead again = velastra::read_job(dir.file("again.json"));
    QVERIFY(again.ok());
    QCOMPARE(again.job.delimiter, saved.delimiter);
    QCOMPARE(again.job.decimal, saved.decimal);
    QVERIFY(again.job.as_window);
    // Another file opened by hand is read as it comes.
    w.open_data(dir.file("data.csv"));
    w.settle();
    QVERIFY(!w.preview().isNull());
    QCOMPARE(w.job().delimiter, std::optional<QString>());
}

void TestStudio::rawStreamWithoutStamps()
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

void TestStudio::showInFolder_data()
{
    QTest::addColumn<QString>("bus");
    QTest::addColumn<bool>("selected"); // else the folder opened as a link
    QTest::newRow("no bus") << QStringLiteral("none") << false;
    QTest::newRow("no file manager") << QStringLiteral("empty") << false;
    QTest::newRow("a file manager") << QStringLiteral("manager") << true;
}

// The file shown selected in its folder where a file manager answers, else its folder opened.
void TestStudio::showInFolder()
{
    QFETCH(QString, bus);
    QFETCH(bool, selected);
    ScratchDir dir;
    const QString file = QFileInfo(dir.file("试验 1 (#2).mp4")).absoluteFilePath();
    LinkCatcher links;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &links, "open");
    FakeFileManager manager;
    QProcess daemon;
    QString address = QStringLiteral("unix:path=") + dir.file("no-bus");
    if (bus != QLatin1String("none")) {
        // A bus of its own that starts no services: not the desktop's file manager.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), dir.path());
        daemon.setProcessEnvironment(environment);
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address")});
        QVERIFY(daemon.waitForReadyRead(10000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    {
        // Let go of before the connection is closed.
        QDBusConnection connection = QDBusConnection::connectToBus(address, bus);
        QCOMPARE(connection.isConnected(), bus != QLatin1String("none"));
        if (bus == QLatin1String("manager")) {
            QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));
            QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                              QDBusConnection::ExportScriptableSlots));
        }
        QObject context;
        velastra::show_in_folder(file, connection, &context);
        if (selected) {
            QTRY_COMPARE(manager.shown.size(), 1);
            QCOMPARE(QUrl(manager.shown.first()).toLocalFile(), file);
            QTest::qWait(200);
            QVERIFY(links.opened.isEmpty());
        } else {
            QTRY_COMPARE(links.opened, (QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())}));
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDBusConnection::disconnectFromBus(bus);
    daemon.kill();
    daemon.waitForFinished();
}

QTEST_MAIN(TestStudio)
#include "tst_studio.moc"
