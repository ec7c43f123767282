// A walk through the studio as a user takes it: the real window on an X server with a window
// manager, driven by the pointer and the keys through the server (xdotool), with screenshots.
#include "app/language.h"
#include "common/testsupport.h"
#include "job/sync.h"
#include "job/renderjob.h"
#include "studio/markedslider.h"
#include "studio/studiowindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMessageBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSlider>
#include <QStandardPaths>
#include <QTabBar>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

using namespace testsupport;

namespace {

// Runs xdotool once, serving the window's events meanwhile; false if it failed or hung.
bool xdo_once(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted(5000))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!tool.waitForFinished(10)) {
        QCoreApplication::processEvents();
        if (waited.elapsed() > 20000) { // a pointer that cannot get there: fail, do not hang
            tool.kill();
            tool.waitForFinished(1000);
            qWarning("xdotool %s did not finish", qPrintable(arguments.join(QLatin1Char(' '))));
            return false;
        }
    }
    QTest::qWait(50);
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Runs xdotool, once more where it hung: on a machine under load a run of it has stood still for
// 20 s with the window and the server idle.
bool xdo(const QStringList &arguments)
{
    return xdo_once(arguments) || xdo_once(arguments);
}

bool pointTo(QWidget *widget, QPoint local)
{
    const QPoint at = widget->mapToGlobal(local);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y())});
}

// A click is not run again where xdotool hung: the click may have landed all the same, and a
// second one would press the button twice (a second render, asking to replace the first). What a
// click did is checked after it.
bool click(QWidget *widget, std::optional<QPoint> local = std::nullopt)
{
    if (!pointTo(widget, local.value_or(widget->rect().center())))
        return false;
    xdo_once({QStringLiteral("click"), QStringLiteral("1")});
    return true;
}

bool key(const QString &name)
{
    return xdo({QStringLiteral("key"), name});
}

} // namespace

class TestStudioWalk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk();

private:
    QTemporaryDir settings_dir;
    // The whole screen, kept beside the build for looking at.
    void shoot(const QString &name);
    QProcess manager;
    QString shots;
    std::vector<std::unique_ptr<QTranslator>> translations;
};

void TestStudioWalk::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under tests/common/xvfb.sh)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        QSKIP("needs xdotool and openbox");
    // Settings of this run's own: the offscreen and the X runs go side by side.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("velastra-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_studio_walk"));
    QSettings().clear();
    // In the studio's language: Chinese, or English with VELASTRA_LANGUAGE=en, whose longer texts
    // must fit the screen too.
    translations = velastra::install_language(*qApp);
    manager.start(QStringLiteral("openbox"), QStringList());
    QVERIFY(manager.waitForStarted());
    QTest::qWait(1500); // until it manages the screen
    const QSize screen = QGuiApplication::primaryScreen()->size();
    shots = QDir(QStringLiteral(VELASTRA_BIN_DIR "/../walk"))
                .absoluteFilePath(QStringLiteral("%1x%2%3")
                                      .arg(screen.width())
                                      .arg(screen.height())
                                      .arg(qEnvironmentVariable("VELASTRA_LANGUAGE") == QLatin1String("en")
                                               ? QStringLiteral("-en")
                                               : QString()));
    QDir().mkpath(shots);
}

void TestStudioWalk::cleanupTestCase()
{
    if (manager.state() != QProcess::NotRunning) {
        manager.terminate();
        manager.waitForFinished(5000);
    }
}

void TestStudioWalk::shoot(const QString &name)
{
    QTest::qWait(300);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QVERIFY(screen.save(QDir(shots).filePath(name + QStringLiteral(".png"))));
}

void TestStudioWalk::walk()
{
    // The bundled sample where VELASTRA_WALK_SAMPLE names its folder (for the README's picture),
    // else a small fixture.
    ScratchDir dir;
    const QString sample = qEnvironmentVariable("VELASTRA_WALK_SAMPLE");
    const QString video = sample.isEmpty() ? dir.file("test.mp4") : QDir(sample).filePath("test.mp4");
    const QString data = sample.isEmpty() ? dir.file("data.csv") : QDir(sample).filePath("data.csv");
    if (sample.isEmpty()) {
        QVERIFY(writeIndexVideo(video, 500));
        QByteArray csv = "Time;HRR;THR\n";
        for (int t = 0; t <= 30; t += 3)
            csv += QByteArray::number(t) + ";" + QByteArray::number(t * 7) + ",5;" +
                   QByteArray::number(t * 0.1) + "\n";
        dir.write("data.csv", csv);
    }

    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    w.open_video(video);
    w.open_data(data);
    QVERIFY(shown.wait(20000));
    w.settle();
    QTest::qWait(500);

    // The whole window and the whole preview on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto *preview = w.findChild<QWidget *>(QStringLiteral("preview"));
    const QRect window = w.frameGeometry();
    QVERIFY2(screen.contains(window), qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                                                     .arg(window.x())
                                                     .arg(window.y())
                                                     .arg(window.width())
                                                     .arg(window.height())
                                                     .arg(screen.width())
                                                     .arg(screen.height())));
    const QRect picture(preview->mapToGlobal(QPoint(0, 0)), preview->size());
    QVERIFY(screen.contains(picture));
    QVERIFY2(picture.width() >= screen.width() / 2, qPrintable(QString::number(picture.width())));
    for (const char *name : {"render", "scrub", "video_time", "frame_number", "progress"}) {
        auto *widget = w.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(widget->isVisible() &&
                     screen.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())),
                 name);
    }
    // No button or tab cut short: each has the room its text needs.
    for (QWidget *widget : w.findChildren<QWidget *>()) {
        if (!widget->isVisible() ||
            !(qobject_cast<QAbstractButton *>(widget) || qobject_cast<QTabBar *>(widget)))
            continue;
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
        if (auto *bar = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < bar->count(); ++i)
                QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }
    shoot(QStringLiteral("1-opened"));

    // Frames by the buttons, then by the keys once the preview has the focus.
    auto *next = w.findChild<QPushButton *>(QStringLiteral("next_frame"));
    QVERIFY(click(next));
    QVERIFY(click(next));
    w.settle();
    QCOMPARE(w.frame_shown(), 2LL);
    QVERIFY(click(preview));
    QVERIFY(key(QStringLiteral("Right")));
    QVERIFY(key(QStringLiteral("Next"))); // Page Down: 10 s on
    w.settle();
    QCOMPARE(w.frame_shown(), 253LL);
    QVERIFY(key(QStringLiteral("shift+Left")));
    w.settle();
    QCOMPARE(w.frame_shown(), 228LL);

    // The slider dragged by the pointer: the exact frame where it is let go.
    auto *slider = w.findChild<QSlider *>(QStringLiteral("scrub"));
    const int y = slider->height() / 2;
    QVERIFY(pointTo(slider, QPoint(slider->width() / 10, y)));
    QVERIFY(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 2; step <= 8; ++step)
        QVERIFY(pointTo(slider, QPoint(slider->width() * step / 10, y)));
    QVERIFY(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
    w.settle();
    QTest::qWait(200);
    w.settle();
    QCOMPARE(w.frame_shown(), static_cast<long long>(slider->value()));
    QVERIFY2(w.frame_shown() > w.frame_total() * 6 / 10 && w.frame_shown() < w.frame_total() * 9 / 10,
             qPrintable(QString::number(w.frame_shown())));
    shoot(QStringLiteral("2-scrubbed"));

    // Lining up: this frame is data time 12 s.
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabs"));
    QVERIFY(click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center()));
    QCOMPARE(tabs->currentIndex(), 1);
    auto *here = w.findChild<QLineEdit *>(QStringLiteral("here_data"));
    QCOMPARE(here->text(), QStringLiteral("0")); // the file states no t0
    QVERIFY(click(here));
    QVERIFY(key(QStringLiteral("ctrl+a")));
    QVERIFY(xdo({QStringLiteral("type"), QStringLiteral("12")}));
    QCOMPARE(here->text(), QStringLiteral("12"));
    QVERIFY(click(w.findChild<QPushButton *>(QStringLiteral("sync_here"))));
    const velastra::RenderJob job = w.job();
    QCOMPARE(job.sync_data, std::optional<QString>(QStringLiteral("12")));
    QVERIFY(std::abs(*velastra::parse_video_time(*job.sync_video) - w.video_time_shown()) < 0.006);
    shoot(QStringLiteral("3-synced"));

    // Rendered through the child, by the button; at speed 1 every source frame is encoded, so the
    // render lasts long enough to be seen while it runs.
    auto *speed = w.findChild<QLineEdit *>(QStringLiteral("speed"));
    speed->setText(QStringLiteral("1"));
    QSignalSpy finished(&w, &StudioWindow::render_finished);
    auto *progress = w.findChild<QProgressBar *>(QStringLiteral("progress"));
    const QRect before = w.frameGeometry();
    QVERIFY(click(w.findChild<QPushButton *>(QStringLiteral("render"))));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || progress->value() > progress->minimum(), 60000);
    if (finished.isEmpty()) {
        const QPixmap during = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(during.save(QDir(shots).filePath(QStringLiteral("4-rendering.png"))));
        QCOMPARE(w.frameGeometry(), before);
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("cancel"))->isEnabled());
    } else {
        qWarning("the render ended before a picture of it running could be taken");
    }
    QVERIFY(finished.count() > 0 || finished.wait(120000));
    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY(readVideo(*job.out).frames > 0);
    shoot(QStringLiteral("5-rendered"));
    QVERIFY(screen.contains(w.frameGeometry()));

    // The range marked by the keys, as in video editors, and drawn on the slider.
    QVERIFY(click(preview));
    QVERIFY(key(QStringLiteral("Home")));
    QVERIFY(key(QStringLiteral("Next")));
    w.settle();
    QVERIFY(key(QStringLiteral("i")));
    QVERIFY(key(QStringLiteral("Next")));
    w.settle();
    QVERIFY(key(QStringLiteral("o")));
    auto *marked = qobject_cast<MarkedSlider *>(slider);
    QVERIFY(marked);
    QCOMPARE(marked->start_mark(), std::optional<int>(250));
    QCOMPARE(marked->end_mark(), std::optional<int>(499)); // 20 s lies past the fixture's end
    shoot(QStringLiteral("5-marked"));

    // The help by F1 and About, beside the window.
    QVERIFY(key(QStringLiteral("F1")));
    auto *help = w.findChild<QDialog *>(QStringLiteral("help"));
    QTRY_VERIFY(help && help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(screen.contains(help->frameGeometry()));
    shoot(QStringLiteral("6-help"));
    help->close();
    w.findChild<QAction *>(QStringLiteral("help_about"))->trigger();
    auto *about = w.findChild<QMessageBox *>(QStringLiteral("about"));
    QVERIFY(about && about->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QVERIFY(screen.contains(about->frameGeometry()));
    shoot(QStringLiteral("7-about"));
    about->close();
}

QTEST_MAIN(TestStudioWalk)
#include "walk.moc"
