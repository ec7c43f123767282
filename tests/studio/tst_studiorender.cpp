// The studio's renders: its preview against the picture velastra-render hands its encoder, renders
// through the child and their end (done, cancelled, failed, the window closed), a saved job's bytes.

#include "studio/studiofixture.h"

#include "app/language.h"
#include "job/renderjob.h"
#include "job/renderoptions.h"
#include "render/renderer.h"
#include "studio/formparts.h"
#include "studio/renderprocess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

using namespace testsupport;
using namespace studiotest;

// Drives a StudioWindow through its fields and buttons and checks what a render leaves behind: the
// files, the status text, the exit code, the state of the controls. The usual path is a scratch
// folder, a video and data opened, the fields filled in, start_render, then a wait for
// render_finished, whose first argument is the exit code. The spy on that signal has to exist
// before the render can end, since it records only what is emitted after its construction. Tests
// that interrupt a render use a video of 1500 frames, so that it is still running when they act.
class TestStudioRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void previewEqualsEncoderPicture_data();
    void previewEqualsEncoderPicture();
    void renderThroughChild();
    void cancelLeavesPlayableFile_data();
    void cancelLeavesPlayableFile();
    void finishedRenderReplacesTheEarlierFile_data();
    void finishedRenderReplacesTheEarlierFile();
    void failedRenderLeavesTheOldFile();
    void closingWhileRenderingKeepsTheFile();
    void renderChildOutlivesTheStudio();
    void savedJobRendersSameBytes();
    void nothingMovesWhenARenderStarts();

private:
    // Held by the test object, so the folder lasts through all tests and is removed with the
    // object at the end.
    QTemporaryDir settings_dir;
    // A studio rendering a minute of video into out, some frames written; replacing a file there
    // is confirmed.
    void startLongRender(StudioWindow &w, const ScratchDir &dir, const QString &out);
};

void TestStudioRender::initTestCase()
{
    useOwnSettings(settings_dir, QStringLiteral("tst_studiorender"));
}

// Qt Test calls this before each test function and again for each data row, so no row starts from
// what the one before it left.
void TestStudioRender::init()
{
    startAsFirstRun();
}

void TestStudioRender::previewEqualsEncoderPicture_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QString>("sync");
    QTest::addColumn<int>("rows");
    QTest::newRow("plain") << false << "0" << 4;
    QTest::newRow("outline, synced") << true << "1" << 4;
    // The fitted maxima fit the rows up to the video's end, not the largest after it.
    QTest::newRow("data beyond the video") << false << "0" << 20;
}

// Makes the same job's pictures twice: once by a Renderer run in this process, with a sink around
// its encoder that keeps the images, and once by the preview after a seek. Pictures of the same
// frame number are then compared channel by channel.
void TestStudioRender::previewEqualsEncoderPicture()
{
    QFETCH(bool, outline);
    QFETCH(QString, sync);
    QFETCH(int, rows);
    // Declared before the window and so destroyed after it: the folder is still there while the
    // window is taken down.
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    // 4 stands for the data openBoth has already opened, which is left as it is. Another count,
    // such as 20, writes data.csv anew, and it has to be opened again for the window to take it
    // up.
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
    // Arguments that parse to some other action stop the test here, before their options reach a
    // renderer.
    QCOMPARE(int(parsed.action), int(velastra::ParsedRenderOptions::Action::Render));
    QVector<QImage> handed;
    {
        // The sink wrapper holds a reference to handed, so handed is declared outside this block
        // and outlives the renderer.
        velastra::Renderer renderer(parsed.options);
        renderer.set_sink_wrapper([&handed](std::unique_ptr<velastra::FrameSink> encoder) {
            return std::make_unique<SeenSink>(std::move(encoder), handed);
        });
        // Stays 0 for the whole run: nothing asks the renderer to stop, and the exit code must be
        // 0.
        std::atomic<int> stop{0};
        QCOMPARE(renderer.run(stop, {}).exit_code, 0);
    }
    // Also guards the indexing below: handed[74] needs at least 75 pictures.
    QCOMPARE(handed.size(), kFrames);
    for (const int frame : {0, 30, 74}) {
        w.seek_frame(frame);
        w.settle();
        // Without this a seek that did not arrive would compare two different frames and look like
        // a fault in the colours.
        QCOMPARE(w.frame_shown(), static_cast<long long>(frame));
        // The loops below take their bounds from the preview and use them on both images, so the
        // sizes must agree first.
        QCOMPARE(w.preview().size(), handed[frame].size());
        // The preview composes the colour picture it shows, converted to 4:2:0, as the renderer
        // composes the decoded frame: the two differ by that conversion's rounding only.
        const QImage preview = w.preview().convertToFormat(QImage::Format_RGB32);
        // Both images are brought to 32 bits a pixel, because the scan lines are read as QRgb
        // below; another format would be misread by that cast.
        const QImage encoded = handed[frame].convertToFormat(QImage::Format_RGB32);
        int largest = 0;
        double sum = 0;
        for (int y = 0; y < preview.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(preview.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(encoded.constScanLine(y));
            for (int x = 0; x < preview.width(); ++x)
                for (const int d :
                     {qRed(a[x]) - qRed(b[x]), qGreen(a[x]) - qGreen(b[x]), qBlue(a[x]) - qBlue(b[x])}) {
                    // Absolute values, so that a channel too bright and one too dark do not cancel
                    // out. A pixel that differs by 3, 0 and -1 gives a largest of 3 and adds 4 to
                    // the sum.
                    largest = std::max(largest, std::abs(d));
                    sum += std::abs(d);
                }
        }
        // The mean is over channel values, three a pixel: a picture of 100 x 100 has 30000 of
        // them, so a mean of 0.005 allows a sum of 150. Starting from 3.0 keeps the product out of
        // int arithmetic.
        const double mean = sum / (3.0 * preview.width() * preview.height());
        // Found: 3 and 0.001.
        QVERIFY2(largest <= 3 && mean <= 0.005,
                 qPrintable(QStringLiteral("frame %1: largest difference %2, mean %3")
                                .arg(frame)
                                .arg(largest)
                                .arg(mean)));
    }
}

void TestStudioRender::renderThroughChild()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    fieldOf(w, "out")->setText(dir.file("made")); // no extension: .mp4
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    // No file is at the output yet, so the render starts without the confirmation the other tests
    // pass as true.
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

// Returns with the render still running. A failed QVERIFY in here leaves only this function, so
// callers must ask currentTestFailed() before they go on.
void TestStudioRender::startLongRender(StudioWindow &w, const ScratchDir &dir, const QString &out)
{
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), 1500)); // a minute: the render takes a while
    dir.write("data.csv", labCsv(60));
    openVideoAndData(w, dir);
    if (QTest::currentTestFailed())
        return;
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    fieldOf(w, "out")->setText(dir.file(out));
    QVERIFY(w.start_render(true));
    // Waits for the third progress update, with the event loop running so that updates can come
    // in. What the caller does next then falls in the middle of the render.
    QTRY_VERIFY_WITH_TIMEOUT(w.progress_updates() > 2, 60000);
}

namespace {

// A part of the fixture's minute, finished: its frames all there and read back.
void verifyFinishedPart(const QString &path)
{
    // More than 0 frames shows that something was written, fewer than 1500 that the render really
    // was cut short. The count from probeVideo must agree; a missing entry would read as 0 and
    // fail.
    const VideoFacts facts = readVideo(path);
    QVERIFY(facts.frames > 0);
    QVERIFY(facts.frames < 1500);
    QCOMPARE(probeVideo(path).value("nb_read_frames").toInt(), facts.frames);
}

} // namespace

// With nothing at the output, the cancelled part has the output's own name. With a file there,
// that file stays and the part goes beside it, with " (cancelled)" before the extension.
void TestStudioRender::cancelLeavesPlayableFile_data()
{
    QTest::addColumn<QByteArray>("earlier"); // the file at the output before, none when empty
    QTest::addColumn<QString>("part");       // where the part rendered is then
    QTest::newRow("no earlier file") << QByteArray() << "cut.mp4";
    QTest::newRow("an earlier file") << QByteArray("the last test's video") << "cut (cancelled).mp4";
}

// Cancels in mid-render and waits for the child to finish its file, then checks which file holds
// the part and that an earlier one is unchanged to the byte.
void TestStudioRender::cancelLeavesPlayableFile()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QString, part);
    ScratchDir dir;
    // Has to be there before the render starts, or the output would count as free and the part
    // would take its name.
    if (!earlier.isEmpty())
        dir.write("cut.mp4", earlier);
    StudioWindow w;
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    startLongRender(w, dir, QStringLiteral("cut.mp4"));
    if (QTest::currentTestFailed())
        return;
    // Only asks for the end; the file is complete once render_finished has come, so nothing is
    // read before that.
    w.cancel_render();
    QVERIFY(finished.wait(60000));
    // 130 is the shell's convention for an end by SIGINT: 128 + 2.
    QCOMPARE(finished.first().first().toInt(), 130);
    QVERIFY2(w.status_text().contains(dir.file(part)), qPrintable(w.status_text()));
    verifyFinishedPart(dir.file(part));
    if (!earlier.isEmpty()) {
        QCOMPARE(fileBytes(dir.file("cut.mp4")), earlier);
        // The status names the earlier file as well as the part. The path of "cut (cancelled).mp4"
        // does not contain that of "cut.mp4", so the check above cannot satisfy this one.
        QVERIFY2(w.status_text().contains(dir.file("cut.mp4") + QStringLiteral(" ")),
                 qPrintable(w.status_text()));
    } else {
        QVERIFY(!QFileInfo::exists(dir.file("cut (cancelled).mp4")));
    }
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("play"))->isEnabled());
}

void TestStudioRender::finishedRenderReplacesTheEarlierFile_data()
{
    QTest::addColumn<bool>("link");         // out.mp4 a symbolic link to the earlier file
    QTest::addColumn<bool>("earlier_part"); // a part kept from a cancel before, not to be touched
    QTest::newRow("a file") << false << false;
    QTest::newRow("a file, a cancelled part beside") << false << true;
    QTest::newRow("a link") << true << false;
}

void TestStudioRender::finishedRenderReplacesTheEarlierFile()
{
    QFETCH(bool, link);
    QFETCH(bool, earlier_part);
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    // The file that really holds the bytes: kept.mp4 when out.mp4 is a link to it, otherwise
    // out.mp4 itself.
    const QString target = dir.file(link ? "kept.mp4" : "out.mp4");
    dir.write(link ? "kept.mp4" : "out.mp4", "the last test's video");
    if (link)
        QVERIFY(QFile::link(target, dir.file("out.mp4")));
    if (earlier_part)
        dir.write("out (cancelled).mp4", "a part cancelled before");
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    fieldOf(w, "out")->setText(dir.file("out.mp4"));
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    QVERIFY(w.start_render(true));
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toInt(), 0);
    // Written where the link leads, as velastra-render --overwrite does; the link stays.
    QCOMPARE(QFileInfo(dir.file("out.mp4")).isSymLink(), link);
    QCOMPARE(readVideo(target).frames, kFrames);
    QVERIFY2(w.status_text().contains(target), qPrintable(w.status_text()));
    QVERIFY2(!w.status_text().contains(QStringLiteral("cancelled")), qPrintable(w.status_text()));
    // Hidden files are listed too, so a temporary file left behind under a dot name would fail the
    // comparison.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.sort();
    QStringList expected{QStringLiteral("data.csv"), QStringLiteral("out.mp4"), QStringLiteral("test.mp4")};
    if (link)
        expected << QStringLiteral("kept.mp4");
    if (earlier_part)
        expected << QStringLiteral("out (cancelled).mp4");
    // Both lists are sorted by the same call, since the order entryList gives need not be that of
    // QStringList::sort.
    expected.sort();
    QCOMPARE(left, expected);
    if (earlier_part)
        QCOMPARE(fileBytes(dir.file("out (cancelled).mp4")), QByteArray("a part cancelled before"));
}

// A render that fails outright ends with 1, not the 130 of a cancel. The old file keeps its bytes,
// and Play stays off although a file is at the output.
void TestStudioRender::failedRenderLeavesTheOldFile()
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

void TestStudioRender::closingWhileRenderingKeepsTheFile()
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
        // Runs inside close(): the question is modal and has an event loop of its own, which
        // blocks close() until it is answered. The timer therefore has to be set before close() is
        // called.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(QMessageBox::Yes)->click();
    });
    // False although the answer was yes: this close is refused, and the window closes by itself
    // after the render has ended.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), 130);
    // Retried, as the window may close only after render_finished has been delivered.
    QTRY_VERIFY(!w.isVisible());
    verifyFinishedPart(dir.file("closed.mp4"));
}

void TestStudioRender::renderChildOutlivesTheStudio()
{
    // A child that takes its time to finish after Cancel's SIGINT, as a render of a long video
    // onto a slow disk does: the studio ending meanwhile must not kill it.
    ScratchDir dir;
    {
        // The end of this block destroys the object while its child is running, which stands for
        // the studio ending. A plain QProcess would kill the child at that point.
        velastra::RenderProcess child;
        child.setWorkingDirectory(dir.path());
        // The loop has no end of its own, so "done" appears only if the shell gets SIGINT and then
        // lives through the second of sleep. It lands in the scratch folder, the working directory
        // set above.
        child.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("trap 'sleep 1; echo finished > done; exit 0' INT; echo ready; "
                                    "while :; do sleep 0.1; done")});
        // "ready" is printed after the trap is set. A SIGINT before that would end the shell
        // without writing "done".
        QVERIFY(child.waitForReadyRead(10000));
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.file("done")), 10000);
}

void TestStudioRender::savedJobRendersSameBytes()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    fieldOf(w, "speed")->setText(QStringLiteral("3"));
    fieldOf(w, "sync_data")->setText(QStringLiteral("0.5"));
    fieldOf(w, "out")->setText(dir.file("studio.mp4"));
    // The saved job names studio.mp4 as its output; the run below passes --out, so it writes
    // batch.mp4 and leaves the studio's file for comparison.
    QVERIFY(w.save_job(dir.file("job.json")));
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    QVERIFY(w.start_render());
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toInt(), 0);
    // In the studio's language, whose default axis names the job leaves to the renderer.
    const RenderRun run = runRender(
        {QStringLiteral("--job"), dir.file("job.json"), QStringLiteral("--out"), dir.file("batch.mp4")},
        dir.path(), {QStringLiteral("VELASTRA_LANGUAGE=") + velastra::chosen_language()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Two files that are both empty would compare equal, so this comes first.
    QVERIFY(!fileBytes(dir.file("batch.mp4")).isEmpty());
    QVERIFY(fileBytes(dir.file("batch.mp4")) == fileBytes(dir.file("studio.mp4")));

    // The job opens in a new studio as it was saved.
    StudioWindow again;
    QSignalSpy shown(&again, &StudioWindow::frame_shown_changed);
    QVERIFY(again.open_job(dir.file("job.json")));
    QVERIFY(shown.wait(20000));
    // Compared as the arguments a render would be started with, so a setting that changes the
    // command line cannot be lost unseen.
    QCOMPARE(velastra::job_arguments(again.job()), velastra::job_arguments(w.job()));
}

namespace {

// Where each of the side's controls is, in the window: the buttons, the choosers, the fields, the
// tabs.
QMap<QString, QRect> sideGeometry(StudioWindow &w)
{
    QMap<QString, QRect> where;
    QList<QWidget *> widgets;
    for (const char *name : {"render", "cancel", "copy_command", "play", "show_folder", "tabs", "progress",
                             "progress_text", "messages"})
        widgets << w.findChild<QWidget *>(QLatin1String(name));
    // Only the page in front is measured, so the same tab must be current in both calls that are
    // compared.
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabs"));
    for (QWidget *widget : tabs->currentWidget()->findChildren<QWidget *>())
        if (qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget) ||
            qobject_cast<QAbstractButton *>(widget))
            widgets << widget;
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *widget = widgets[i];
        // A control without an object name goes by its place in the list: the nine named above
        // take 0 to 8, so a nameless one that comes first on the page is "9". Two calls compare
        // only while that order is the same.
        const QString name = widget->objectName().isEmpty() ? QString::number(i) : widget->objectName();
        where.insert(name, QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size()));
    }
    return where;
}

} // namespace

void TestStudioRender::nothingMovesWhenARenderStarts()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), 1500));
    dir.write("data.csv", labCsv(60));
    StudioWindow w;
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openVideoAndData(w, dir);
    if (QTest::currentTestFailed())
        return;
    // A path longer than the field, as a lab's network share gives: the field shows its start and
    // its end, the whole in the tool tip.
    const QString folder =
        dir.file("Brandversuche 2027/SBI Prüfungen Auftrag 4711-0815 Kunde Mustermann/Serie B");
    QVERIFY(QDir().mkpath(folder));
    const QString out = folder + QStringLiteral("/Probe 3 Wärmefreisetzung mit Kurven.mp4");
    fieldOf(w, "speed")->setText(QStringLiteral("1"));
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabs"));
    // Brought to the front before the first measurement, as sideGeometry looks only at the current
    // page.
    tabs->setCurrentWidget(tabs->widget(2));
    auto *field = qobject_cast<velastra::PathField *>(fieldOf(w, "out"));
    QVERIFY(field);
    field->setText(out);
    field->clearFocus();
    QTest::qWait(50);
    const QString shown = field->shown_text();
    QVERIFY2(shown != out && shown.contains(QChar(0x2026)), qPrintable(shown));
    // U+2026 is the ellipsis. What stands before it must begin the real path and what follows must
    // end it: for /a/b/c.mp4, a field showing /a…c.mp4 passes.
    QVERIFY2(out.startsWith(shown.left(shown.indexOf(QChar(0x2026)))) &&
                 out.endsWith(shown.mid(shown.indexOf(QChar(0x2026)) + 1)) &&
                 shown.endsWith(QStringLiteral(".mp4")),
             qPrintable(shown));
    QCOMPARE(field->toolTip(), out);
    // Shortening is for display only; text() still gives the whole path.
    QCOMPARE(field->text(), out);

    // Taken after the tab and the long path are set, so that a difference later can come only from
    // the render.
    const QMap<QString, QRect> before = sideGeometry(w);
    QVERIFY(w.start_render(true));
    QTRY_VERIFY_WITH_TIMEOUT(w.progress_updates() > 2, 60000);
    QTest::qWait(50);
    const QMap<QString, QRect> during = sideGeometry(w);
    // A control gone from the second map gives an empty rectangle there and fails as moved.
    // Controls that are only in the second map are not looked at.
    for (auto i = before.cbegin(); i != before.cend(); ++i)
        QVERIFY2(during.value(i.key()) == i.value(),
                 qPrintable(QStringLiteral("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                                .arg(i.key())
                                .arg(i.value().x())
                                .arg(i.value().y())
                                .arg(i.value().width())
                                .arg(i.value().height())
                                .arg(during.value(i.key()).x())
                                .arg(during.value(i.key()).y())
                                .arg(during.value(i.key()).width())
                                .arg(during.value(i.key()).height())));
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    w.cancel_render();
    // Waits for the end so that the child is done with its file before the window and the folder
    // go.
    QVERIFY(finished.wait(60000));
}
QTEST_MAIN(TestStudioRender)
#include "tst_studiorender.moc"
