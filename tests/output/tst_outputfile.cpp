// How the programs put an output in place: bad outputs, every kind of file an output can be, races
// for one output, signals during a run and the leftovers of dead runs. None may touch its inputs or
// leave a half-written file behind.
#include "faults/faultsupport.h"
#include "output/outputfile.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// A small full file system for the full-disk case; only root may mount one.
class FullDisk {
public:
    // A failed mount, or a run without root, is not an error here: mounted stays false and the
    // caller asks isMounted() to skip or to take another way.
    explicit FullDisk(const QString &path, bool read_only = false) : where(path)
    {
        QDir().mkpath(where);
        // 256 KiB is at most 64 of the 4096-byte blocks that fill() writes, so filling takes no
        // time worth counting.
        const QString options = read_only ? QStringLiteral("ro,size=256k") : QStringLiteral("size=256k");
        if (::geteuid() != 0 ||
            QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", options, "tmpfs", where}) != 0)
            return;
        mounted = true;
    }
    // Fills what is left, so that the next byte written anywhere on it fails.
    void fill() const
    {
        // On a read-only mount the open already fails and nothing is written, so the same call
        // serves both sorts of mount.
        QFile filler(where + QStringLiteral("/filler"));
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'x');
            // QFile buffers what it is given, so write() alone could report success for bytes that
            // never reached the disk. Flushing after each block makes the full disk show, and the
            // loop ends at the first block that does not fit.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    ~FullDisk()
    {
        // The mount point lies inside a test's ScratchDir. The tests declare the disk after the
        // scratch folder, so this unmount runs before the folder is taken down; the other way
        // round the folder would still be a busy mount point.
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {where});
    }
    // A copy would unmount the same folder a second time.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return mounted; }
    QString path() const { return where; }

private:
    QString where;
    // Set only after mount returned 0; the destructor unmounts on the strength of it.
    bool mounted = false;
};

// Runs a program that writes into the FIFO at path and reads what comes through it meanwhile.
QByteArray readThroughFifo(const QString &path, const QString &program, const QStringList &args,
                           const QString &dir, RenderRun *run)
{
    // Opened first, without waiting, so that the program's open for writing finds a reader.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    // The program runs in dir, so relative names in args are looked up there.
    QProcess process;
    process.setWorkingDirectory(dir);
    setProgramEnvironment(process);
    process.start(programPath(QStringLiteral("velastra-") + program), args);
    QByteArray got;
    char buffer[65536];
    for (;;) {
        // With O_NONBLOCK an empty FIFO gives 0 while no writer has it open and -1 while one has.
        // Neither means the end, since the program may not have opened it yet, so both fall
        // through to the process state. The state changes only inside waitForFinished(), so once
        // it says NotRunning the empty read just before it came after the program's end and no
        // bytes are left in the pipe.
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
    // QDir::System is needed for FIFOs, sockets, device nodes and links to nothing, which
    // entryList() leaves out otherwise; the tests put such things in the folder.
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Sorted by character code, so that two listings can be compared and expected ones written
    // down: "out (1).mp4" comes before "out.mp4" because a space sorts before a dot.
    names.sort();
    return names;
}

bool isCharacterDevice(const QString &path)
{
    // lstat() looks at the entry itself. With stat() a link to a device would pass as the device.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

// A unix socket bound at path for as long as it lives.
class BoundSocket {
public:
    // The path has to fit into sun_path together with its closing zero, as qstrncpy() cuts off
    // what goes beyond.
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
    // For a process that is gone the file cannot be opened and the answer is false, so a caller
    // that polls simply goes on until its time is up.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // SigCgt is a hexadecimal mask in which signal n has bit n - 1: SIGHUP (1) is bit 0,
        // SIGTERM (15) is bit 14, so a mask of 4001 means that both are caught. The 7 skips the
        // label itself.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

// Each test works in a ScratchDir of its own, and where a program runs, the inputs lie there as
// data.csv and test.mp4. The renderer is started without being told these names, so they must not
// be changed. A _data slot supplies the rows for the slot it is named after. After a run the tests
// compare bytes of the inputs and listings of the folder with what was there before.
class TestOutputFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void badOutput_data();
    void badOutput();
    void outputKinds_data();
    void outputKinds();
    void raceForTheOutput_data();
    void raceForTheOutput();
    void signalsLeaveNothingBehind_data();
    void signalsLeaveNothingBehind();
    void leftoversOfDeadRunsRemoved();

private:
    // Made once by initTestCase() and only copied from afterwards, so a run that damaged its input
    // could not spoil the next test.
    QTemporaryDir fixtures;
    QString fixture(const QString &name) const { return fixtures.filePath(name); }
};

void TestOutputFile::initTestCase()
{
    QVERIFY(fixtures.isValid());
    // The frame counts expected later go with these two clips: 60 from a render of this one, and
    // from the long one 500 / 5 = 100 at --speed 5.
    QVERIFY(writeIndexVideo(fixture("index.mp4"), 600, QSize(320, 240)));
    // Long enough at --speed 1 that a run is caught while it writes.
    QVERIFY(ffmpegVideo(fixture("long.mp4"), "640x360", "yuv420p", 500));
}

void TestOutputFile::badOutput_data()
{
    // badOutput() compares this text to choose its set-up. A kind it does not know would leave a
    // plain, writable out.mp4, and the row would fail for want of a warning.
    QTest::addColumn<QString>("kind");
    // A regular expression, not plain text: the full-disk row uses "|" to accept either of two
    // wordings.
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

void TestOutputFile::badOutput()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    // Compared again after the window's run and after the renderer's. In the three rows where the
    // output is the source under some name, this is what shows that the source was not written to.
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
        // Unlike a symbolic link, a hard link leaves nothing to follow: the two paths stay
        // different, and only the device and inode numbers show that they are one file.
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
        // The inner scope destroys the window and its probe before the source is compared and the
        // renderer is started on the same output.
        MainWindow w;
        MainWindowProbe p(w);
        w.show();
        p.set_output_path(out);
        // The window prints two numbers as a debug message. QtTest fails the test if an announced
        // message does not come, so this also demands that it is printed.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\d+ \\d+$"));
        const WindowRun run = runWindow(p, w, 60, out);
        QCOMPARE(run.warnings.size(), 1);
        QVERIFY2(run.warnings.first().contains(QRegularExpression(says)), qPrintable(run.warnings.first()));
        // The warning has to name the path as it was given, so for a link the link's own name and
        // not that of the source.
        QVERIFY2(run.warnings.first().contains(out), qPrintable(run.warnings.first()));
    }
    QCOMPARE(fileBytes(scratch.file("test.mp4")), before);

    if (renderToo) {
        const RenderRun render = runRender({"--out", out, "--overwrite"}, scratch.path());
        QCOMPARE(render.exitCode, 1);
        QVERIFY2(render.err.contains(out), qPrintable(render.err));
        QCOMPARE(fileBytes(scratch.file("test.mp4")), before);
        const QFileInfo written(out);
        // Partial files lie beside the output under a hidden name made from its own. The folder is
        // taken from the output because it is not always the scratch folder; a folder that does
        // not exist lists as empty.
        QVERIFY(QDir(written.absolutePath()).entryList({".out.*"}, QDir::Files | QDir::Hidden).isEmpty());
    } else {
        qInfo("full disk: velastra-render not checked, no tmpfs could be mounted");
    }
}

void TestOutputFile::outputKinds_data()
{
    QTest::addColumn<QString>("program"); // import or render
    // outputKinds() chooses by how this text begins or ends as well as by the whole of it, so the
    // wording matters: "full disk, old file" starts with "full disk", "full device" ends with
    // "device", and "fifo, full TMPDIR" does both a FIFO's set-up and a temporary folder's.
    QTest::addColumn<QString>("kind");    // what the output is
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("exitCode");
    // Plain text looked for in standard error, for the runs that succeed too: "wrote" is reported
    // there.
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
    // The device already exists, so without --overwrite the run is refused, and the message must
    // tell what the option would do here: write into the device, not replace it.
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
    // The same data.csv is "the curve file" to the renderer and "the input" to the import, so the
    // expected wording depends on the program.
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

void TestOutputFile::outputKinds()
{
    QFETCH(QString, program);
    QFETCH(QString, kind);
    QFETCH(bool, overwrite);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    ScratchDir scratch;
    // Also the reference for the check after the run that data.csv still holds these bytes.
    const QByteArray curves("0,0\n100,10\n200,30\n");
    scratch.write(QStringLiteral("data.csv"), curves);
    QFile::copy(fixture("index.mp4"), scratch.file("test.mp4"));
    const bool render = program == QLatin1String("render");
    const QString name = render ? QStringLiteral("out.mp4") : QStringLiteral("out.csv");
    const QString out = scratch.file(name);
    const QByteArray earlier("an earlier file");
    // The disk and the socket are declared out here because they must outlive the branch that
    // makes them and last until the checks are done.
    std::unique_ptr<FullDisk> disk;
    std::unique_ptr<BoundSocket> socket;
    QString target = out; // where the content should land
    if (kind.startsWith("full disk")) {
        disk = std::make_unique<FullDisk>(scratch.file("full"));
        if (!disk->isMounted())
            QSKIP("no tmpfs can be mounted here");
        target = disk->path() + '/' + name;
        // Written before fill(), as there is no room for it afterwards.
        if (kind.endsWith("old file"))
            writeFile(target, earlier);
        disk->fill();
    } else if (kind.endsWith("device")) {
        // Major 1, minor 3 is the null device and minor 7 the one that answers each write with "no
        // space left". Making nodes takes a privilege that ordinary users lack, hence the skip.
        if (::mknod(QFile::encodeName(out).constData(), S_IFCHR | 0666,
                    kind == "null device" ? makedev(1, 3) : makedev(1, 7)) != 0)
            QSKIP("no device nodes can be made here");
    } else if (kind.startsWith("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0666), 0);
        if (kind.endsWith("TMPDIR")) {
            // The disk becomes the temporary folder, not the place of the output. The kind's text
            // decides whether it is read-only; otherwise fill() leaves it without room.
            disk = std::make_unique<FullDisk>(scratch.file("tmp"), kind.contains("read-only"));
            if (!disk->isMounted())
                QSKIP("no tmpfs can be mounted here");
            disk->fill();
        }
    } else if (kind.startsWith("job") || kind.endsWith("job file")) {
        // The job names its own file, or a link to it, as the output.
        const QString output = kind.startsWith("job") ? QStringLiteral("jj.mp4") : QStringLiteral("link.mp4");
        // The job file is itself called .mp4 so that it can stand as a video output. In the first
        // case it reads {"velastra-job": 1, "out": "jj.mp4"} and so names itself.
        writeFile(scratch.file("jj.mp4"), "{\"velastra-job\": 1, \"out\": \"" + output.toUtf8() + "\"}");
        // The link's text is relative and is resolved from the folder that holds the link, as in
        // the rows below.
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
    // Taken when the set-up is complete, with the filler, links and earlier files in it, so that
    // any difference afterwards is the run's doing.
    const QStringList before = folderEntries(QFileInfo(target).absolutePath());

    // Rows without a job file go through the same comparison; there both sides are what
    // fileBytes() gives for a file that does not exist.
    const QByteArray job = fileBytes(scratch.file("jj.mp4"));
    // An output in the scratch folder is passed by its bare name and resolved from the working
    // folder. A target elsewhere, as on the full disk, is passed by its whole path.
    QStringList args = render ? QStringList{"--out", target == out ? name : target}
                              : QStringList{"data.csv", "--out", target == out ? name : target};
    // The output must come from the job alone, so the list is replaced and has no --out. This has
    // to happen before --overwrite is added, or the option would be lost.
    if (kind.endsWith("job file"))
        args = QStringList{"--job", "jj.mp4"};
    if (overwrite)
        args << "--overwrite";
    RenderRun run;
    QByteArray through;
    // Kept to be put back after the run. A null value stands for a variable that was not set,
    // which is not the same as one set to nothing.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (kind.endsWith("TMPDIR"))
        qputenv("TMPDIR", QFile::encodeName(disk->path()));
    if (kind.startsWith("fifo"))
        through = readThroughFifo(out, render ? "render" : "import", args, scratch.path(), &run);
    else
        run = runVelastra(program, args, scratch.path());
    // Restored before the first check: a failing check returns from the function at once, and the
    // following rows would inherit a TMPDIR that has been unmounted.
    if (kind.endsWith("TMPDIR")) {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
        QVERIFY2(run.err.contains(disk->path()), qPrintable(run.err));
    }
    QCOMPARE(fileBytes(scratch.file("jj.mp4")), job);
    // Checked before the exit code, so that a run that went wrong shows its own message and not
    // just two differing numbers.
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(fileBytes(scratch.file("data.csv")), curves);
    if (exitCode != 0)
        QVERIFY2(!run.err.contains("wrote"), qPrintable(run.err)); // not before a write that failed

    if (kind.endsWith("device")) {
        QVERIFY(isCharacterDevice(out)); // written into, never replaced
    } else if (kind == "fifo") {
        // The FIFO must still be one: a program that renamed a finished file over it would leave a
        // regular file here. The TMPDIR rows do not come this way but to the last branch.
        QVERIFY(QFileInfo(out).isFile() == false && QFileInfo::exists(out));
        if (render) {
            // Frames can be counted only in a file, so the bytes that came through are stored
            // first.
            writeFile(scratch.file("through.mp4"), through);
            QCOMPARE(frameCountInFile(scratch.file("through.mp4")), 60);
        } else {
            // A second import of the same curves into an ordinary file gives the reference: going
            // through a FIFO must not change a byte.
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
        // In these rows the target lies in the scratch folder, so before is a listing of the same
        // folder. A refused run may neither add a name, hidden or not, nor remove one.
        QCOMPARE(folderEntries(scratch.path()), before);
    }
}

void TestOutputFile::raceForTheOutput_data()
{
    QTest::addColumn<bool>("twoRenders"); // else another program makes the output meanwhile
    QTest::newRow("made by another program meanwhile") << false;
    QTest::newRow("two renders to one output") << true;
}

void TestOutputFile::raceForTheOutput()
{
    QFETCH(bool, twoRenders);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("long.mp4"), scratch.file("test.mp4"));
    // No output is named, so both renders go for the same default, out.mp4 in the working folder.
    const QStringList args{"--speed", "5", "--quiet"};
    QProcess first, second;
    // The second render starts only when the first is already writing. With another program as the
    // rival the loop stops before starting it, and its process is not asked for a result later.
    for (QProcess *process : {&first, &second}) {
        process->setWorkingDirectory(scratch.path());
        setProgramEnvironment(*process);
        if (process == &second && !twoRenders)
            break;
        // Each has passed its check that the output does not exist once it writes.
        process->start(QStringLiteral(VELASTRA_BIN_DIR "/velastra-render"), args);
        QTRY_VERIFY_WITH_TIMEOUT(bytesBeingWritten(process->processId(), scratch.path()) > 0, 120000);
    }
    // This file has to appear while the render is still at work, before ended() collects its
    // result.
    const QByteArray theirs("made meanwhile");
    if (!twoRenders)
        writeFile(scratch.file("out.mp4"), theirs);
    QList<RenderRun> runs{ended(first)};
    if (twoRenders)
        runs << ended(second);
    // Which of two renders finishes first is left to chance. Sorted by exit code, the one that got
    // the name is first and the one that came too late is last; a single run is both.
    std::sort(runs.begin(), runs.end(),
              [](const RenderRun &a, const RenderRun &b) { return a.exitCode < b.exitCode; });

    // The one that came second keeps what it made, says where, and fails.
    const RenderRun &late = runs.last();
    QCOMPARE(late.exitCode, 1);
    QVERIFY2(late.err.contains("kept as ./out (1).mp4"), qPrintable(late.err));
    // All 100 frames, that is 500 at five times the speed: losing the name must not cost any of
    // the work.
    QCOMPARE(frameCountInFile(scratch.file("out (1).mp4")), 100);
    if (twoRenders) {
        QCOMPARE(runs.first().exitCode, 0);
        QCOMPARE(frameCountInFile(scratch.file("out.mp4")), 100);
    } else {
        QCOMPARE(fileBytes(scratch.file("out.mp4")), theirs);
    }
    // The whole listing, so that a hidden partial file left by either run would show.
    QCOMPARE(folderEntries(scratch.path()), QStringList({"data.csv", "out (1).mp4", "out.mp4", "test.mp4"}));
}

void TestOutputFile::signalsLeaveNothingBehind_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("atStart"); // sent during start-up, else while frames are written

    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    // SIGKILL cannot be caught, so this run gets no chance to tidy up after itself.
    QTest::newRow("SIGKILL") << int(SIGKILL) << false;
    QTest::newRow("SIGTERM at start-up") << int(SIGTERM) << true;
    QTest::newRow("SIGHUP at start-up") << int(SIGHUP) << true;
}

void TestOutputFile::signalsLeaveNothingBehind()
{
    QFETCH(int, signal);
    QFETCH(bool, atStart);

    // The start-up rows get a curve file of 2,000,000 lines of 10 bytes, 20 MB in all.
    ScratchDir scratch;
    // A long curve file keeps the start-up busy for a while.
    scratch.write(QStringLiteral("data.csv"),
                  atStart ? QByteArray("12.5,0.25\n").repeated(2000000) : QByteArray("0,0\n100,10\n"));
    QFile::copy(fixture("long.mp4"), scratch.file("test.mp4"));
    const QStringList inputs = folderEntries(scratch.path());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    setProgramEnvironment(process);
    process.start(QStringLiteral(VELASTRA_BIN_DIR "/velastra-render"), {"--speed", "1"});
    QVERIFY(process.waitForStarted());
    // A signal sent before its handler is in place would end the process by default action, with
    // neither the message nor the exit code checked below. In the other rows the wait is for more
    // than 100000 bytes, so that there is output to finish when the signal comes.
    if (atStart)
        QTRY_VERIFY_WITH_TIMEOUT(catches(process.processId(), signal), 60000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(bytesBeingWritten(process.processId(), scratch.path()) > 100000, 120000);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    const RenderRun run = ended(process);

    if (signal == SIGKILL) {
        QCOMPARE(run.exitCode, -1);
        // This rests on a file system that keeps unnamed files: such a file has no entry in the
        // folder, and the kernel drops it with the process.
        QCOMPARE(folderEntries(scratch.path()), inputs); // not even a hidden file
    } else if (atStart) {
        // The shell's convention for an end by signal: 143 for SIGTERM, 129 for SIGHUP.
        QCOMPARE(run.exitCode, 128 + signal);
        QVERIFY2(run.err.contains("before the first output frame"), qPrintable(run.err));
        QCOMPARE(folderEntries(scratch.path()), inputs);
    } else {
        // Finished as far as it came, as the window does on a hang-up.
        QCOMPARE(run.exitCode, 128 + signal);
        // The file must be readable and hold some frames. The full 500 would mean that the run had
        // finished before the signal could cut it short.
        const int frames = frameCountInFile(scratch.file("out.mp4"));
        QVERIFY2(frames > 0 && frames < 500, qPrintable(run.err));
        // Sorted again because out.mp4 belongs between data.csv and test.mp4, not at the end.
        QStringList expected = inputs + QStringList{"out.mp4"};
        expected.sort();
        QCOMPARE(folderEntries(scratch.path()), expected);
    }
}

void TestOutputFile::leftoversOfDeadRunsRemoved()
{
    // Where the file system keeps no unnamed files, a run writes under a hidden name that it holds
    // locked; another run removes only what no living run holds.
    ScratchDir scratch;
    // Seven files, two of which are to go. A name counts as a leftover of out.mp4 when it is a
    // dot, the output's name, a middle part and then .part or the output's own extension, and no
    // one holds a lock on it.
    scratch.write(QStringLiteral(".out.mp4.dead01.part"), QByteArray("left by a killed run"));
    scratch.write(QStringLiteral(".out.mp4.alive1.part"), QByteArray("being written"));
    scratch.write(QStringLiteral(".out.mp4.notours"), QByteArray("someone's own"));
    scratch.write(QStringLiteral(".other.mp4.dead02.part"), QByteArray("another output's"));
    // The window's, named with the output's extension for its writer.
    scratch.write(QStringLiteral(".out.mp4.dead03.mp4"), QByteArray("left by a killed window"));
    scratch.write(QStringLiteral(".out.mp4.alive2.mp4"), QByteArray("being recorded"));
    scratch.write(QStringLiteral(".out.mp4.dead04.avi"), QByteArray("not this output's kind"));
    // These descriptors play the living runs. A flock() lock belongs to the open file, so it also
    // holds against another open of the same file in this very process, and it ends when the
    // descriptor is closed. They must therefore stay open until the clean-up has returned.
    QList<int> held;
    for (const char *name : {".out.mp4.alive1.part", ".out.mp4.alive2.mp4"}) {
        held << ::open(QFile::encodeName(scratch.file(name)).constData(), O_RDWR);
        QVERIFY(held.last() >= 0);
        QCOMPARE(::flock(held.last(), LOCK_EX), 0);
    }
    velastra::remove_stale_partial_files(scratch.path(), QStringLiteral("out.mp4"));
    for (const int fd : held)
        ::close(fd);
    // Only dead01 and dead03 are gone. The alive ones are locked, and the other three do not match
    // in output name, ending or extension.
    QCOMPARE(folderEntries(scratch.path()),
             QStringList({".other.mp4.dead02.part", ".out.mp4.alive1.part", ".out.mp4.alive2.mp4",
                          ".out.mp4.dead04.avi", ".out.mp4.notours"}));
}

// This main creates an application object with a GUI, which badOutput() needs for its window.
QTEST_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
