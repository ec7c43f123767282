// Bad input and faults, each case run through the window and through velastra-render: neither may
// crash, each either works or says what is wrong, and the source video is never touched.
#include "common/probe.h"
#include "common/testsupport.h"
#include "output/outputfile.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include <opencv2/core.hpp>

#include <algorithm>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Makes a fixture with ffmpeg's own encoder, for sizes and pixel formats OpenCV's writer cannot make.
bool ffmpegVideo(const QString &path, const QString &size, const QString &pixelFormat, int frames,
                 const QStringList &extra = {})
{
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        ffmpegArgs(QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=25",
                               "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset",
                               "ultrafast", "-pix_fmt", pixelFormat} +
                   extra + QStringList{path}));
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

using Frames = std::optional<int>;
using Value = std::optional<double>;

// What the window did with one case: its warnings and the frames its output file holds.
struct WindowRun {
    QStringList warnings;
    std::optional<int> recorded; // none: no output file
};

// Start, ticks of the frame timer (and of the curve timer once it runs), Stop; then the window closes.
WindowRun runWindow(MainWindowProbe &p, MainWindow &w, int ticks, const QString &output)
{
    p.start();
    p.bush_start();
    p.stop_timers(); // the ticks come from pump, one by one
    pump(p, ticks, true);
    p.stop();
    WindowRun run;
    for (QMessageBox *box : warnings(w))
        run.warnings << box->text();
    closeWarnings(w);
    if (QFile::exists(output))
        run.recorded = readVideo(output).frames;
    return run;
}

int frameCountInFile(const QString &path)
{
    return QFile::exists(path) ? readVideo(path).frames : -1;
}

// A small full file system for the full-disk case; only root may mount one.
class FullDisk {
public:
    explicit FullDisk(const QString &path, bool read_only = false) : where(path)
    {
        QDir().mkpath(where);
        const QString options = read_only ? QStringLiteral("ro,size=256k") : QStringLiteral("size=256k");
        if (::geteuid() != 0 ||
            QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", options, "tmpfs", where}) != 0)
            return;
        mounted = true;
    }
    // Fills what is left, so that the next byte written anywhere on it fails.
    void fill() const
    {
        QFile filler(where + QStringLiteral("/filler"));
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    ~FullDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {where});
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return mounted; }
    QString path() const { return where; }

private:
    QString where;
    bool mounted = false;
};

// A capture that hands out what a broken decoder might: an exception, or a frame of two channels,
// which no colour conversion takes.
class BrokenCapture : public cv::VideoCapture {
public:
    explicit BrokenCapture(bool throws) : throwing(throws) {}
    bool isOpened() const override { return true; }
    bool read(cv::OutputArray image) override
    {
        ++reads;
        if (throwing)
            CV_Error(cv::Error::StsError, "the decoder gave up");
        cv::Mat(240, 320, CV_8UC2, cv::Scalar(128, 128)).copyTo(image);
        return true;
    }
    int reads = 0;

private:
    bool throwing;
};

// The window's own sink, whose encoder throws at the third frame, as a failing encoder does.
class FailingSink : public velastra::FrameSink {
public:
    explicit FailingSink(int &count) : writes(count) {}
    bool open(const QString &path, QSize size, double fps) override { return sink->open(path, size, fps); }
    bool is_open() const override { return sink->is_open(); }
    bool write_picture(const QImage &picture) override
    {
        if (++writes == 3)
            CV_Error(cv::Error::StsError, "the encoder gave up");
        return sink->write_picture(picture);
    }
    QString error() const override { return QString(); }
    velastra::SinkReport finish() override { return sink->finish(); }

private:
    int &writes;
    std::unique_ptr<velastra::FrameSink> sink = velastra::make_writer_sink();
};

// A portrait picture, grey with a red mark in its top-left corner and a blue one in its top-right,
// stored as the filters turn it, the way a phone stores what it films sideways.
bool markedVideo(const QString &path, const QString &stored, const QStringList &extra)
{
    const QString marks = QStringLiteral("color=c=gray:s=360x640:r=25,"
                                         "drawbox=x=0:y=0:w=90:h=90:color=red:t=fill,"
                                         "drawbox=x=270:y=0:w=90:h=90:color=blue:t=fill");
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", marks, "-frames:v", "10"};
    if (!stored.isEmpty())
        args << "-vf" << stored;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 ffmpegArgs(args +
                            QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"} +
                            extra + QStringList{path}));
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// Writes the display matrix of an MP4 file's track header: a, b, c and d of -1, 0 or 1, as a
// phone's muxer writes it (ffmpeg itself writes only turns, no mirroring).
bool setDisplayMatrix(const QString &path, const QVector<int> &abcd)
{
    QByteArray bytes = fileBytes(path);
    const int header = bytes.indexOf("tkhd");
    if (header < 0)
        return false;
    // After the version and flags: times, track, duration and the like, 32 or 64 bits wide.
    const int matrix = header + (bytes.at(header + 4) == 1 ? 56 : 44);
    if (matrix + 36 > bytes.size())
        return false;
    QByteArray values;
    for (const int value :
         {abcd[0] * 65536, abcd[1] * 65536, 0, abcd[2] * 65536, abcd[3] * 65536, 0, 0, 0, 1 << 30}) {
        char big_endian[4];
        qToBigEndian<qint32>(value, big_endian);
        values.append(big_endian, 4);
    }
    bytes.replace(matrix, values.size(), values);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One of the two command-line programs run in dir, to its end.
RenderRun runVelastra(const QString &program, const QStringList &args, const QString &dir)
{
    return runProgram(QStringLiteral("velastra-") + program, args, dir, {}, 300000);
}

// Runs a program that writes into the FIFO at path and reads what comes through it meanwhile.
QByteArray readThroughFifo(const QString &path, const QString &program, const QStringList &args,
                           const QString &dir, RenderRun *run)
{
    // Opened first, without waiting, so that the program's open for writing finds a reader.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(programPath(QStringLiteral("velastra-") + program), args);
    QByteArray got;
    char buffer[65536];
    for (;;) {
        const ssize_t n = fd >= 0 ? ::read(fd, buffer, sizeof buffer) : 0;
        if (n > 0)
            got.append(buffer, static_cast<int>(n));
        else if (process.state() == QProcess::NotRunning)
            break;
        else
            process.waitForFinished(10);
    }
    if (fd >= 0)
        ::close(fd);
    *run = ended(process);
    return got;
}

// The names in a folder, hidden ones too.
QStringList folderEntries(const QString &dir)
{
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

bool isCharacterDevice(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

// A unix socket bound at path for as long as it lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
        if (fd >= 0)
            ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    }
    ~BoundSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;

private:
    int fd;
};

// Whether the process has its handler for signal in place (its start-up has begun).
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Frames)
Q_DECLARE_METATYPE(Value)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void badSource_data();
    void badSource();
    void badCurveFile_data();
    void badCurveFile();
    void badOutput_data();
    void badOutput();
    void openCvExceptionsStayInside_data();
    void openCvExceptionsStayInside();
    void outputKinds_data();
    void outputKinds();
    void raceForTheOutput_data();
    void raceForTheOutput();
    void signalsLeaveNothingBehind_data();
    void signalsLeaveNothingBehind();
    void leftoversOfDeadRunsRemoved();
    void phoneVideoUpright_data();
    void phoneVideoUpright();
    void damagedSourceGoesOn();
    void cutSourceRendersWhatItHolds_data();
    void cutSourceRendersWhatItHolds();
    void plainMessages_data();
    void plainMessages();

private:
    QTemporaryDir fixtures;
    QString fixture(const QString &name) const { return fixtures.filePath(name); }
};

void TestFaults::initTestCase()
{
    QVERIFY(fixtures.isValid());
    QVERIFY(ffmpegVideo(fixture("odd.mp4"), "321x241", "yuv444p", 30));
    QVERIFY(ffmpegVideo(fixture("portrait.mp4"), "360x640", "yuv420p", 30));
    QVERIFY(ffmpegVideo(fixture("4k.mp4"), "3840x2160", "yuv420p", 30));
    QVERIFY(ffmpegVideo(fixture("tenbit.mp4"), "640x360", "yuv420p10le", 30));
    QVERIFY(ffmpegVideo(fixture("gray.mp4"), "640x360", "gray", 30));
    QVERIFY(ffmpegVideo(fixture("few.mp4"), "640x360", "yuv420p", 3));
    // Index at the end, as most writers leave it: a cut file has none. At the front: a cut file plays
    // up to the cut.
    QVERIFY(ffmpegVideo(fixture("whole.mp4"), "640x360", "yuv420p", 100));
    QVERIFY(ffmpegVideo(fixture("faststart.mp4"), "640x360", "yuv420p", 100, {"-movflags", "+faststart"}));
    const QByteArray whole = fileBytes(fixture("whole.mp4"));
    const QByteArray front = fileBytes(fixture("faststart.mp4"));
    QVERIFY(writeFile(fixture("cut.mp4"), whole.left(whole.size() / 2)));
    QVERIFY(writeFile(fixture("cut-faststart.mp4"), front.left(front.size() * 2 / 5)));
    QVERIFY(writeFile(fixture("empty.mp4"), QByteArray()));
    QVERIFY(writeFile(fixture("random.mp4"), randomBytes(20000, 7)));
    QVERIFY(writeFile(fixture("text.mp4"), QByteArray("time,HRR,THR\n0,0,0\n")));
    QVERIFY(QDir(fixtures.path()).mkdir("folder.mp4"));
    QVERIFY(writeIndexVideo(fixture("index.mp4"), 600, QSize(320, 240)));
    // 200 frames with a stretch of its packets zeroed in the middle: a few frames decode to nothing.
    QVERIFY(ffmpegVideo(fixture("damaged.mp4"), "320x240", "yuv420p", 200, {"-c:v", "mpeg4", "-g", "12"}));
    QByteArray damaged = fileBytes(fixture("damaged.mp4"));
    damaged.replace(damaged.size() * 45 / 100, damaged.size() * 8 / 100,
                    QByteArray(damaged.size() * 8 / 100, 0));
    writeFile(fixture("damaged.mp4"), damaged);
    // Long enough at --speed 1 that a run is caught while it writes.
    QVERIFY(ffmpegVideo(fixture("long.mp4"), "640x360", "yuv420p", 500));
}

void TestFaults::badSource_data()
{
    QTest::addColumn<QString>("source"); // what ./test.mp4 is; empty for no file at all
    QTest::addColumn<bool>("opens");
    QTest::addColumn<Frames>("recorded"); // frames the window records in 40 ticks; none: no file
    QTest::addColumn<bool>("checked");    // whether that count is known
    QTest::addColumn<int>("renderExit");  // and what velastra-render does with the whole source
    QTest::addColumn<QString>("renderSays");

    QTest::newRow("missing") << "" << false << Frames() << true << 1 << "no such file";
    QTest::newRow("empty") << "empty.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("truncated, index at the end")
        << "cut.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("truncated, index in front")
        << "cut-faststart.mp4" << true << Frames() << false << 0 << "truncated";
    QTest::newRow("random bytes") << "random.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("text") << "text.mp4" << false << Frames() << true << 1 << "not a video";
    QTest::newRow("folder") << "folder.mp4" << false << Frames() << true << 1 << "folder";
    QTest::newRow("odd width, 4:4:4") << "odd.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("portrait") << "portrait.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("4K") << "4k.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("10-bit") << "tenbit.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    QTest::newRow("grey") << "gray.mp4" << true << Frames(3) << true << 0 << "wrote 3 frames";
    // The renderer's clock records the first frame; the window records after every tenth.
    QTest::newRow("three frames") << "few.mp4" << true << Frames() << true << 0 << "wrote 1 frames";
}

void TestFaults::badSource()
{
    QFETCH(QString, source);
    QFETCH(bool, opens);
    QFETCH(Frames, recorded);
    QFETCH(bool, checked);
    QFETCH(int, renderExit);
    QFETCH(QString, renderSays);

    // Both programs meet the source as their default, ./test.mp4, here a link to the fixture.
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n200,30\n"));
    const QString path = source.isEmpty() ? QString() : fixture(source);
    if (!path.isEmpty())
        QVERIFY(QFile::link(path, scratch.file("test.mp4")));
    const QByteArray before = path.isEmpty() ? QByteArray() : fileBytes(path);
    {
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, "velastra: cannot open the source video ./test.mp4");
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        QCOMPARE(p.capture().isOpened(), opens);
        const WindowRun run = runWindow(p, w, 40, scratch.file("out.mp4"));
        if (opens) {
            QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        } else {
            QCOMPARE(run.warnings.size(), 1); // from Start
            QVERIFY2(run.warnings.first().contains("./test.mp4"), qPrintable(run.warnings.first()));
        }
        if (checked)
            QCOMPARE(run.recorded, recorded);
    }
    QFile::remove(scratch.file("out.mp4"));

    const RenderRun render = runRender({"--out", "rendered.mp4"}, scratch.path());
    QVERIFY2(render.err.contains(renderSays), qPrintable(render.err));
    QCOMPARE(render.exitCode, renderExit);
    if (renderExit == 0)
        QVERIFY(frameCountInFile(scratch.file("rendered.mp4")) > 0);
    else
        QVERIFY(!QFile::exists(scratch.file("rendered.mp4")));
    if (!path.isEmpty())
        QCOMPARE(fileBytes(path), before);
}

void TestFaults::badCurveFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Frames>("rows"); // rows the window holds, where known
    QTest::addColumn<Value>("lastHrr");
    QTest::addColumn<Value>("lastThr");
    QTest::addColumn<int>("renderExit"); // the renderer refuses a file without a row of numbers

    QTest::newRow("random bytes") << randomBytes(1 << 20, 11) << Frames() << Value() << Value() << 1;
    // Nothing after the NULs is lost.
    QTest::newRow("NUL bytes") << QByteArray("1,2\n\0\0\0,\0\n5,6\0\n", 15) << Frames(3) << Value(5.0)
                               << Value() << 0;
    QTest::newRow("10 MB line") << "1,2\n" + QByteArray(10 << 20, '7') + ",3\n4,5\n"
                                << Frames(3) << Value() << Value(5.0) << 0;
    // 1e308 is no measurement: the renderer has no HRR to draw.
    QTest::newRow("not finite numbers")
        << QByteArray("nan,inf\n-inf,nan\n1e308,-1e308\n1e999,2\n") << Frames(4) << Value() << Value() << 1;
    QTest::newRow("10 million rows") << QByteArray("12.5,0.25\n").repeated(10000000) << Frames(10000000)
                                     << Value(12.5) << Value(0.25) << 0;
}

void TestFaults::badCurveFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Frames, rows);
    QFETCH(Value, lastHrr);
    QFETCH(Value, lastThr);
    QFETCH(int, renderExit);

    ScratchDir scratch;
    QVERIFY(scratch.write("data.csv", bytes));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    {
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        p.ui().SS_HZ->setText(QStringLiteral("1"));
        p.ui().btn_plot_Set->click();
        QCOMPARE(p.hrr_data().size(), p.thr_data().size());
        if (rows)
            QCOMPARE(p.hrr_data().size(), *rows);
        if (lastHrr)
            QCOMPARE(p.hrr_data().last(), *lastHrr);
        if (lastThr)
            QCOMPARE(p.thr_data().last(), *lastThr);
        const WindowRun run = runWindow(p, w, 100, scratch.file("out.mp4"));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        QCOMPARE(run.recorded, Frames(10));
        QVERIFY(p.plot_hrr().size() > 1);
    }
    const RenderRun render = runRender({"--out", "rendered.mp4", "--quiet"}, scratch.path());
    QVERIFY2(render.exitCode == renderExit, qPrintable(render.err));
    QCOMPARE(frameCountInFile(scratch.file("rendered.mp4")), renderExit == 0 ? 60 : -1);
}

void TestFaults::badOutput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says"); // in the window's warning

    QTest::newRow("missing folder") << "missing folder"
                                    << "无法写入";
    QTest::newRow("unwritable folder") << "unwritable"
                                       << "无法写入";
    QTest::newRow("the source itself") << "source"
                                       << "视频源";
    QTest::newRow("symbolic link to the source") << "symlink"
                                                 << "视频源";
    QTest::newRow("hard link to the source") << "hard link"
                                             << "视频源";
    QTest::newRow("full disk") << "full"
                               << "无法写入|没有完整写入";
}

void TestFaults::badOutput()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    const QByteArray before = fileBytes(scratch.file("test.mp4"));
    std::unique_ptr<FullDisk> disk;

    QString out = scratch.file("out.mp4");
    bool renderToo = true;
    if (kind == "missing folder") {
        out = scratch.file("no such folder/out.mp4");
    } else if (kind == "unwritable") {
        out = QStringLiteral("/proc/velastra-out.mp4"); // refused even to root
    } else if (kind == "source") {
        out = scratch.file("test.mp4");
    } else if (kind == "symlink") {
        QVERIFY(QFile::link(scratch.file("test.mp4"), out));
    } else if (kind == "hard link") {
        QCOMPARE(::link(QFile::encodeName(scratch.file("test.mp4")).constData(),
                        QFile::encodeName(out).constData()),
                 0);
    } else if (kind == "full") {
        disk = std::make_unique<FullDisk>(scratch.file("full"));
        disk->fill();
        if (disk->isMounted()) {
            out = scratch.file("full/out.mp4");
        } else {
            // Without a file system of its own the window still meets a full device; the renderer,
            // which writes beside its output and renames, needs the real thing.
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), out));
            renderToo = false;
        }
    }

    {
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        p.set_output_path(out);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\d+ \\d+$"));
        const WindowRun run = runWindow(p, w, 60, out);
        QCOMPARE(run.warnings.size(), 1);
        QVERIFY2(run.warnings.first().contains(QRegularExpression(says)), qPrintable(run.warnings.first()));
        QVERIFY2(run.warnings.first().contains(out), qPrintable(run.warnings.first()));
    }
    QCOMPARE(fileBytes(scratch.file("test.mp4")), before);

    if (renderToo) {
        const RenderRun render = runRender({"--out", out, "--overwrite"}, scratch.path());
        QCOMPARE(render.exitCode, 1);
        QVERIFY2(render.err.contains(out), qPrintable(render.err));
        QCOMPARE(fileBytes(scratch.file("test.mp4")), before);
        const QFileInfo written(out);
        QVERIFY(QDir(written.absolutePath()).entryList({".out.*"}, QDir::Files | QDir::Hidden).isEmpty());
    } else {
        qInfo("full disk: velastra-render not checked, no tmpfs could be mounted");
    }
}

void TestFaults::openCvExceptionsStayInside_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("says");

    QTest::newRow("decoder throws") << "read throws"
                                    << "无法读取视频帧";
    QTest::newRow("frame of two channels") << "bad frame"
                                           << "无法读取视频帧";
    QTest::newRow("encoder throws") << "write throws"
                                    << "录制已停止";
}

void TestFaults::openCvExceptionsStayInside()
{
    QFETCH(QString, fault);
    QFETCH(QString, says);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    BrokenCapture *broken = nullptr;
    int writes = 0;
    if (fault == "write throws") {
        // The first two frames reach the file, the third fails in the encoder.
        w.set_frame_sink(std::make_unique<FailingSink>(writes));
        expectRecordingOpens();
    } else {
        auto capture = std::make_unique<BrokenCapture>(fault == "read throws");
        broken = capture.get();
        p.replace_capture(std::move(capture));
    }

    p.start();
    p.stop_timers();
    pump(p, 60);
    QCOMPARE(warnings(w).size(), 1); // once, not at every tick
    QVERIFY2(warnings(w).first()->text().contains(says), qPrintable(warnings(w).first()->text()));
    if (broken) {
        QCOMPARE(broken->reads, 60);
        QCOMPARE(p.frame_count(), 0); // a frame that was never shown is no test time
        QVERIFY(!p.writer_opened());
    } else {
        QCOMPARE(writes, 3);
        QVERIFY(p.writer_opened());
        QVERIFY(!p.writer_is_open());
        QCOMPARE(frameCountInFile(scratch.file("out.mp4")), 2);
        QCOMPARE(p.frame_count(), 60); // playback goes on without recording
    }
    p.stop();
    QCOMPARE(warnings(w).size(), 1);
}

void TestFaults::outputKinds_data()
{
    QTest::addColumn<QString>("program"); // import or render
    QTest::addColumn<QString>("kind");    // what the output is
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");

    QTest::newRow("import, full disk") << "import"
                                       << "full disk" << false << 1 << "No space left";
    QTest::newRow("import, full disk, replacing") << "import"
                                                  << "full disk, old file" << true << 1 << "No space left";
    QTest::newRow("import, device node") << "import"
                                         << "null device" << true << 0 << "wrote";
    QTest::newRow("render, device node") << "render"
                                         << "null device" << true << 0 << "wrote";
    QTest::newRow("import, full device node") << "import"
                                              << "full device" << true << 1 << "No space left";
    QTest::newRow("import, device node without --overwrite")
        << "import"
        << "null device" << false << 1 << "--overwrite writes into it";
    QTest::newRow("import, FIFO") << "import"
                                  << "fifo" << true << 0 << "wrote";
    QTest::newRow("render, FIFO") << "render"
                                  << "fifo" << true << 0 << "wrote";
    // A FIFO's content is put together in TMPDIR: a fault there names the folder.
    for (const char *program : {"import", "render"}) {
        QTest::addRow("%s, FIFO, read-only TMPDIR", program)
            << program << "fifo, read-only TMPDIR" << true << 1 << "in the temporary folder";
        QTest::addRow("%s, FIFO, full TMPDIR", program)
            << program << "fifo, full TMPDIR" << true << 1 << "in the temporary folder";
    }
    QTest::newRow("render, the job file") << "render"
                                          << "job file" << true << 1 << "is the job file";
    QTest::newRow("render, link to the job file") << "render"
                                                  << "link to the job file" << true << 1 << "is the job file";
    QTest::newRow("import, socket") << "import"
                                    << "socket" << true << 1 << "neither a file";
    QTest::newRow("import, link to the input through a missing folder")
        << "import"
        << "link through missing folder" << true << 1 << "link to nothing";
    QTest::newRow("import, same without --overwrite")
        << "import"
        << "link through missing folder" << false << 1 << "link to nothing";
    QTest::newRow("render, link to the curve file through a missing folder")
        << "render"
        << "link through missing folder" << true << 1 << "link to nothing";
    QTest::newRow("render, link to the curve file")
        << "render"
        << "link to the input" << true << 1 << "is the curve file";
    QTest::newRow("import, hard link to the input")
        << "import"
        << "hard link to the input" << true << 1 << "is the input";
    QTest::newRow("import, link to another file") << "import"
                                                  << "link to another file" << true << 0 << "wrote";
    QTest::newRow("render, link to another file") << "render"
                                                  << "link to another file" << true << 0 << "wrote";
    QTest::newRow("import, link to nothing") << "import"
                                             << "dangling link" << true << 1 << "link to nothing";
}

void TestFaults::outputKinds()
{
    QFETCH(QString, program);
    QFETCH(QString, kind);
    QFETCH(bool, overwrite);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    ScratchDir scratch;
    const QByteArray curves("0,0\n100,10\n200,30\n");
    scratch.write(QStringLiteral("data.csv"), curves);
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    const bool render = program == QLatin1String("render");
    const QString name = render ? QStringLiteral("out.mp4") : QStringLiteral("out.csv");
    const QString out = scratch.file(name);
    const QByteArray earlier("an earlier file");
    std::unique_ptr<FullDisk> disk;
    std::unique_ptr<BoundSocket> socket;
    QString target = out; // where the content should land
    if (kind.startsWith("full disk")) {
        disk = std::make_unique<FullDisk>(scratch.file("full"));
        if (!disk->isMounted())
            QSKIP("no tmpfs can be mounted here");
        target = disk->path() + '/' + name;
        if (kind.endsWith("old file"))
            writeFile(target, earlier);
        disk->fill();
    } else if (kind.endsWith("device")) {
        if (::mknod(QFile::encodeName(out).constData(), S_IFCHR | 0666,
                    kind == "null device" ? makedev(1, 3) : makedev(1, 7)) != 0)
            QSKIP("no device nodes can be made here");
    } else if (kind.startsWith("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0666), 0);
        if (kind.endsWith("TMPDIR")) {
            disk = std::make_unique<FullDisk>(scratch.file("tmp"), kind.contains("read-only"));
            if (!disk->isMounted())
                QSKIP("no tmpfs can be mounted here");
            disk->fill();
        }
    } else if (kind.startsWith("job") || kind.endsWith("job file")) {
        // The job names its own file, or a link to it, as the output.
        const QString output = kind.startsWith("job") ? QStringLiteral("jj.mp4") : QStringLiteral("link.mp4");
        writeFile(scratch.file("jj.mp4"), "{\"velastra-job\": 1, \"out\": \"" + output.toUtf8() + "\"}");
        if (output == "link.mp4")
            QVERIFY(QFile::link("jj.mp4", scratch.file("link.mp4")));
    } else if (kind == "socket") {
        socket = std::make_unique<BoundSocket>(out);
    } else if (kind == "link through missing folder") {
        // The kernel finds no folder, a mere clean-up of the text would find the curve file.
        QVERIFY(QFile::link("nosuchdir/../data.csv", out));
    } else if (kind == "link to the input") {
        QVERIFY(QFile::link("data.csv", out));
    } else if (kind == "hard link to the input") {
        QCOMPARE(::link(QFile::encodeName(scratch.file("data.csv")).constData(),
                        QFile::encodeName(out).constData()),
                 0);
    } else if (kind == "link to another file") {
        target = scratch.file(render ? "other.mp4" : "other.csv");
        writeFile(target, earlier);
        QVERIFY(QFile::link(QFileInfo(target).fileName(), out));
    } else if (kind == "dangling link") {
        QVERIFY(QFile::link("nothing.csv", out));
    }
    const QStringList before = folderEntries(QFileInfo(target).absolutePath());

    const QByteArray job = fileBytes(scratch.file("jj.mp4"));
    QStringList args = render ? QStringList{"--out", target == out ? name : target}
                              : QStringList{"data.csv", "--out", target == out ? name : target};
    if (kind.endsWith("job file"))
        args = QStringList{"--job", "jj.mp4"};
    if (overwrite)
        args << "--overwrite";
    RenderRun run;
    QByteArray through;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (kind.endsWith("TMPDIR"))
        qputenv("TMPDIR", QFile::encodeName(disk->path()));
    if (kind.startsWith("fifo"))
        through = readThroughFifo(out, render ? "render" : "import", args, scratch.path(), &run);
    else
        run = runVelastra(program, args, scratch.path());
    if (kind.endsWith("TMPDIR")) {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        QVERIFY2(run.err.contains(disk->path()), qPrintable(run.err));
    }
    QCOMPARE(fileBytes(scratch.file("jj.mp4")), job);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(fileBytes(scratch.file("data.csv")), curves);
    if (exitCode != 0)
        QVERIFY2(!run.err.contains("wrote"), qPrintable(run.err)); // not before a write that failed

    if (kind.endsWith("device")) {
        QVERIFY(isCharacterDevice(out)); // written into, never replaced
    } else if (kind == "fifo") {
        QVERIFY(QFileInfo(out).isFile() == false && QFileInfo::exists(out));
        if (render) {
            writeFile(scratch.file("through.mp4"), through);
            QCOMPARE(frameCountInFile(scratch.file("through.mp4")), 60);
        } else {
            QCOMPARE(
                runVelastra("import", {"data.csv", "--out", "plain.csv", "--quiet"}, scratch.path()).exitCode,
                0);
            QCOMPARE(through, fileBytes(scratch.file("plain.csv")));
        }
    } else if (kind == "link to another file") {
        QVERIFY(QFileInfo(out).isSymLink());
        if (render)
            QCOMPARE(frameCountInFile(target), 60);
        else
            QVERIFY(fileBytes(target).startsWith("0,0\n"));
    } else if (kind.startsWith("full disk")) {
        // Nothing new, and an earlier file as it was.
        QCOMPARE(folderEntries(disk->path()), before);
        if (kind.endsWith("old file"))
            QCOMPARE(fileBytes(target), earlier);
    } else if (exitCode != 0) {
        QCOMPARE(folderEntries(scratch.path()), before);
    }
}

void TestFaults::raceForTheOutput_data()
{
    QTest::addColumn<bool>("twoRenders"); // else another program makes the output meanwhile
    QTest::newRow("made by another program meanwhile") << false;
    QTest::newRow("two renders to one output") << true;
}

void TestFaults::raceForTheOutput()
{
    QFETCH(bool, twoRenders);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("long.mp4"), scratch.file("test.mp4"));
    const QStringList args{"--speed", "5", "--quiet"};
    QProcess first, second;
    for (QProcess *process : {&first, &second}) {
        process->setWorkingDirectory(scratch.path());
        if (process == &second && !twoRenders)
            break;
        // Each has passed its check that the output does not exist once it writes.
        process->start(QStringLiteral(VELASTRA_BIN_DIR "/velastra-render"), args);
        QTRY_VERIFY_WITH_TIMEOUT(bytesBeingWritten(process->processId(), scratch.path()) > 0, 120000);
    }
    const QByteArray theirs("made meanwhile");
    if (!twoRenders)
        writeFile(scratch.file("out.mp4"), theirs);
    QList<RenderRun> runs{ended(first)};
    if (twoRenders)
        runs << ended(second);
    std::sort(runs.begin(), runs.end(),
              [](const RenderRun &a, const RenderRun &b) { return a.exitCode < b.exitCode; });

    // The one that came second keeps what it made, says where, and fails.
    const RenderRun &late = runs.last();
    QCOMPARE(late.exitCode, 1);
    QVERIFY2(late.err.contains("kept as ./out (1).mp4"), qPrintable(late.err));
    QCOMPARE(frameCountInFile(scratch.file("out (1).mp4")), 100);
    if (twoRenders) {
        QCOMPARE(runs.first().exitCode, 0);
        QCOMPARE(frameCountInFile(scratch.file("out.mp4")), 100);
    } else {
        QCOMPARE(fileBytes(scratch.file("out.mp4")), theirs);
    }
    QCOMPARE(folderEntries(scratch.path()), QStringList({"data.csv", "out (1).mp4", "out.mp4", "test.mp4"}));
}

void TestFaults::signalsLeaveNothingBehind_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("atStart"); // sent during start-up, else while frames are written

    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGKILL") << int(SIGKILL) << false;
    QTest::newRow("SIGTERM at start-up") << int(SIGTERM) << true;
    QTest::newRow("SIGHUP at start-up") << int(SIGHUP) << true;
}

void TestFaults::signalsLeaveNothingBehind()
{
    QFETCH(int, signal);
    QFETCH(bool, atStart);

    ScratchDir scratch;
    // A long curve file keeps the start-up busy for a while.
    scratch.write(QStringLiteral("data.csv"),
                  atStart ? QByteArray("12.5,0.25\n").repeated(2000000) : QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("long.mp4"), scratch.file("test.mp4"));
    const QStringList inputs = folderEntries(scratch.path());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(QStringLiteral(VELASTRA_BIN_DIR "/velastra-render"), {"--speed", "1"});
    QVERIFY(process.waitForStarted());
    if (atStart)
        QTRY_VERIFY_WITH_TIMEOUT(catches(process.processId(), signal), 60000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(bytesBeingWritten(process.processId(), scratch.path()) > 100000, 120000);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    const RenderRun run = ended(process);

    if (signal == SIGKILL) {
        QCOMPARE(run.exitCode, -1);
        QCOMPARE(folderEntries(scratch.path()), inputs); // not even a hidden file
    } else if (atStart) {
        QCOMPARE(run.exitCode, 128 + signal);
        QVERIFY2(run.err.contains("before the first output frame"), qPrintable(run.err));
        QCOMPARE(folderEntries(scratch.path()), inputs);
    } else {
        // Finished as far as it came, as the window does on a hang-up.
        QCOMPARE(run.exitCode, 128 + signal);
        const int frames = frameCountInFile(scratch.file("out.mp4"));
        QVERIFY2(frames > 0 && frames < 500, qPrintable(run.err));
        QStringList expected = inputs + QStringList{"out.mp4"};
        expected.sort();
        QCOMPARE(folderEntries(scratch.path()), expected);
    }
}

void TestFaults::leftoversOfDeadRunsRemoved()
{
    // Where the file system keeps no unnamed files, a run writes under a hidden name that it holds
    // locked; another run removes only what no living run holds.
    ScratchDir scratch;
    scratch.write(QStringLiteral(".out.mp4.dead01.part"), QByteArray("left by a killed run"));
    scratch.write(QStringLiteral(".out.mp4.alive1.part"), QByteArray("being written"));
    scratch.write(QStringLiteral(".out.mp4.notours"), QByteArray("someone's own"));
    scratch.write(QStringLiteral(".other.mp4.dead02.part"), QByteArray("another output's"));
    // The window's, named with the output's extension for its writer.
    scratch.write(QStringLiteral(".out.mp4.dead03.mp4"), QByteArray("left by a killed window"));
    scratch.write(QStringLiteral(".out.mp4.alive2.mp4"), QByteArray("being recorded"));
    scratch.write(QStringLiteral(".out.mp4.dead04.avi"), QByteArray("not this output's kind"));
    QList<int> held;
    for (const char *name : {".out.mp4.alive1.part", ".out.mp4.alive2.mp4"}) {
        held << ::open(QFile::encodeName(scratch.file(name)).constData(), O_RDWR);
        QVERIFY(held.last() >= 0);
        QCOMPARE(::flock(held.last(), LOCK_EX), 0);
    }
    velastra::remove_stale_partial_files(scratch.path(), QStringLiteral("out.mp4"));
    for (const int fd : held)
        ::close(fd);
    QCOMPARE(folderEntries(scratch.path()),
             QStringList({".other.mp4.dead02.part", ".out.mp4.alive1.part", ".out.mp4.alive2.mp4",
                          ".out.mp4.dead04.avi", ".out.mp4.notours"}));
}

void TestFaults::phoneVideoUpright_data()
{
    QTest::addColumn<QString>("stored");      // how the picture is stored (ffmpeg's filters)
    QTest::addColumn<QVector<int>>("matrix"); // the display matrix then written into the file

    // As a phone held upright writes it: the picture stored turned back, the matrix turning it on.
    QTest::newRow("upright") << "" << QVector<int>();
    QTest::newRow("turned 90 degrees") << "transpose=cclock" << QVector<int>{0, 1, -1, 0};
    QTest::newRow("turned 180 degrees") << "hflip,vflip" << QVector<int>{-1, 0, 0, -1};
    QTest::newRow("turned 270 degrees") << "transpose=clock" << QVector<int>{0, -1, 1, 0};
    QTest::newRow("mirrored") << "hflip" << QVector<int>{-1, 0, 0, 1};
    QTest::newRow("mirrored and turned 90 degrees") << "transpose=cclock,hflip" << QVector<int>{0, -1, -1, 0};
    QTest::newRow("turned 90 degrees and mirrored") << "hflip,transpose=cclock" << QVector<int>{0, 1, 1, 0};
}

void TestFaults::phoneVideoUpright()
{
    QFETCH(QString, stored);
    QFETCH(QVector<int>, matrix);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QVERIFY(markedVideo(scratch.file("test.mp4"), stored, {}));
    if (!matrix.isEmpty())
        QVERIFY(setDisplayMatrix(scratch.file("test.mp4"), matrix));
    auto upright = [](const cv::Mat &picture, const QRect &place) {
        // Red at the top left, blue at the top right, grey between, each mark a quarter wide.
        const int side = place.width() / 4, inset = side / 8, size = side * 3 / 4;
        const cv::Rect red(place.x() + inset, place.y() + inset, size, size);
        const cv::Rect blue(place.right() - side + inset, place.y() + inset, size, size);
        const cv::Rect grey(place.x() + side + inset, place.y() + inset, size, size);
        const int most = size * size * 9 / 10;
        return countNear(picture, red, cv::Scalar(0, 0, 255), 60) > most &&
               countNear(picture, blue, cv::Scalar(255, 0, 0), 60) > most &&
               countNear(picture, grey, cv::Scalar(128, 128, 128), 40) > most * 8 / 10;
    };
    // The file says what it means: ffmpeg, which turns (this one does not mirror), shows it upright.
    if (matrix.isEmpty() || matrix[0] * matrix[3] - matrix[1] * matrix[2] > 0) {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", ffmpegArgs({"-v", "error", "-i", scratch.file("test.mp4"), "-frames:v", "1",
                                           "-f", "rawvideo", "-pix_fmt", "bgr24", "-"}));
        QVERIFY(ffmpeg.waitForFinished(60000));
        QByteArray shown = ffmpeg.readAllStandardOutput();
        QCOMPARE(shown.size(), 360 * 640 * 3);
        QVERIFY(upright(cv::Mat(640, 360, CV_8UC3, shown.data()), QRect(0, 0, 360, 640)));
    }
    std::vector<cv::Mat> frames;
    const RenderRun run = runRender({"--quiet"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    readVideo(scratch.file("out.mp4"), &frames);
    QCOMPARE(frames.size(), size_t(1));
    // 360 x 640 fitted to 1080 high in the middle of the picture; the marks lie above the chart.
    QVERIFY(upright(frames.front(), QRect((1920 - 608) / 2, 0, 608, 1080)));
    // Read as the window reads it (OpenCV), turned alike.
    frames.clear();
    const RenderRun window = runRender({"--quiet", "--as-window", "--out", "window.mp4"}, scratch.path());
    QVERIFY2(window.exitCode == 0, qPrintable(window.err));
    readVideo(scratch.file("window.mp4"), &frames);
    QVERIFY(!frames.empty());
    // The window shows the picture as it is, at the left and centred in height.
    QVERIFY(upright(frames.front(), QRect(0, (1080 - 640) / 2, 360, 640)));
}

void TestFaults::cutSourceRendersWhatItHolds_data()
{
    // A 4 s file with its index in front, cut: the index announces 100 frames, fewer are there.
    QTest::addColumn<int>("fifths"); // of the file kept
    QTest::newRow("two fifths kept") << 2;
    QTest::newRow("four fifths kept") << 4;
}

void TestFaults::cutSourceRendersWhatItHolds()
{
    QFETCH(int, fifths);
    ScratchDir scratch;
    const QByteArray front = fileBytes(fixture("faststart.mp4"));
    QVERIFY(writeFile(scratch.file("test.mp4"), front.left(front.size() * fifths / 5)));
    QByteArray rows = "Time,HRR,THR\n";
    for (int t = 0; t <= 6; ++t)
        rows += QByteArray::number(t) + ",100,1\n";
    scratch.write(QStringLiteral("data.csv"), rows);
    const RenderRun run = runRender({"--speed", "1"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QRegularExpressionMatch read = QRegularExpression("read (\\d+) source frames").match(run.err);
    QVERIFY2(read.hasMatch(), qPrintable(run.err));
    const int frames = read.captured(1).toInt();
    QVERIFY2(frames > 10 && frames < 100, qPrintable(run.err));
    // The frames left out are counted, and the time axis ends near where the video does, not at 4 s.
    QVERIFY2(
        run.err.contains(QStringLiteral("ended after %1 of the 100 frames it announces; the other %2 are "
                                        "missing")
                             .arg(frames)
                             .arg(100 - frames)),
        qPrintable(run.err));
    const QRegularExpressionMatch axis = QRegularExpression("axes: time 0 to ([\\d.]+) s").match(run.err);
    QVERIFY2(axis.hasMatch(), qPrintable(run.err));
    const double length = axis.captured(1).toDouble();
    QVERIFY2(length >= (frames - 1) / 25.0 && length < 4 && length <= frames / 25.0 + 0.5,
             qPrintable(run.err));
    // The last packet of a cut file may be cut short and give no picture.
    const int written = frameCountInFile(scratch.file("out.mp4"));
    QVERIFY2(written == frames || written == frames - 1, qPrintable(QString::number(written)));
}

void TestFaults::damagedSourceGoesOn()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("damaged.mp4"), scratch.file("test.mp4"));
    // The window: a read that gives no frame makes that tick do nothing, and the next reads on.
    int recorded = 0;
    {
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\d+ \\d+$"));
        const WindowRun run = runWindow(p, w, 260, scratch.file("out.mp4"));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        QVERIFY(run.recorded);
        recorded = *run.recorded;
    }
    QVERIFY2(recorded > 10 && recorded < 20, qPrintable(QString::number(recorded)));
    QFile::remove(scratch.file("out.mp4"));

    // --as-window makes the same video, and says what was left out.
    RenderRun run = runRender({"--as-window"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(
        run.err.contains(QRegularExpression("damaged: \\d+ frames could not be decoded, from frame \\d+")),
        qPrintable(run.err));
    QVERIFY2(!run.err.contains("truncated"), qPrintable(run.err));
    QCOMPARE(frameCountInFile(scratch.file("out.mp4")), recorded);

    // The renderer's clock goes on as well, and says where the gap is.
    run = runRender({"--speed", "1", "--overwrite"}, scratch.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QRegularExpressionMatch said =
        QRegularExpression(
            "damaged: (\\d+) frames could not be decoded, from video time ([\\d.]+) to ([\\d.]+) s")
            .match(run.err);
    QVERIFY2(said.hasMatch(), qPrintable(run.err));
    const int lost = said.captured(1).toInt();
    QVERIFY(lost > 0 && lost < 100);
    QVERIFY(said.captured(2).toDouble() > 2 && said.captured(3).toDouble() < 6);
    QCOMPARE(frameCountInFile(scratch.file("out.mp4")), 200 - lost);
}

void TestFaults::plainMessages_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");

    QTest::newRow("render, an option twice")
        << "render" << QStringList{"--speed", "5", "--speed", "7"} << 2 << "--speed is given more than once";
    QTest::newRow("import, an option twice")
        << "import" << QStringList{"data.csv", "--refresh", "3", "--refresh", "5"} << 2
        << "--refresh is given more than once";
    QTest::newRow("render, --start after the end")
        << "render" << QStringList{"--start", "99"} << 1 << "--start 99 s lies after the last frame";
    QTest::newRow("render, a huge origin") << "render" << QStringList{"--x-origin", "1e308"} << 0 << "1e+308";
}

void TestFaults::plainMessages()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    const RenderRun run = runVelastra(program, args, scratch.path());
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(!run.err.contains(QRegularExpression("\\d{20}")), qPrintable(run.err));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
