// The studio's habits of desktop video editors: each key and shortcut, undo and redo of a line-up
// and of a setting, the jump field with times and frame numbers, the marks on the slider, the help
// and About.

#include "studio/studiofixture.h"

#include "app/language.h"
#include "studio/markedslider.h"
#include "studio/undo.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <QUndoStack>

using namespace testsupport;
using namespace studiotest;

namespace {

// The lookup goes by object name through all of the window's descendants and gives null when none
// matches, so the names set in the window and the names used in these tests must change together.
QAction *actionOf(StudioWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

// A key as the user presses it, with the picture holding the focus in the active window, where
// shortcuts work.
void press(StudioWindow &w, const QKeySequence &key)
{
    // A failed QVERIFY returns from this helper only: the test that called it is marked as failed
    // but runs on with its next line.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget *preview = w.findChild<QWidget *>(QStringLiteral("preview"));
    preview->setFocus();
    // key[0] holds the key and its modifiers in one number, and the mask splits them: Ctrl+G
    // becomes Key_G with ControlModifier. Only the first chord of a sequence is sent.
    QTest::keyClick(preview, static_cast<Qt::Key>(key[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
}

} // namespace

// Each test builds its own StudioWindow, finds widgets in it by object name, drives it by keys and
// direct calls, and reads the result back from the fields, the slider or the undo stack. What
// could carry over between tests is state of the whole process, which init and cleanup are there
// for.
class TestStudioEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysHaveTheirActions_data();
    void keysHaveTheirActions();
    void marksByKeysOnTheSlider();
    void playAndStop();
    void jumpField_data();
    void jumpField();
    void undoAndRedoALineUp();
    void undoAndRedoASetting();
    void saveSuggestsTheVideosName();
    void helpAndAbout_data();
    void helpAndAbout();

private:
    // A member, so that the directory lasts until the test object is destroyed after the last
    // test; QTemporaryDir then removes it.
    QTemporaryDir settings_dir;
};

void TestStudioEditor::initTestCase()
{
    useOwnSettings(settings_dir, QStringLiteral("tst_studioeditor"));
}

void TestStudioEditor::init()
{
    // QtTest calls init before each test function and again before each of its data rows.
    startAsFirstRun();
}

void TestStudioEditor::cleanup()
{
    // This runs after a failed row as well, so the language that helpAndAbout sets cannot reach
    // the next row or test.
    qunsetenv("VELASTRA_LANGUAGE");
}

void TestStudioEditor::keysHaveTheirActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("I") << "mark_in" << QKeySequence(Qt::Key_I);
    QTest::newRow("O") << "mark_out" << QKeySequence(Qt::Key_O);
    QTest::newRow("Space") << "play_toggle" << QKeySequence(Qt::Key_Space);
    QTest::newRow("L") << "play_forward" << QKeySequence(Qt::Key_L);
    QTest::newRow("J") << "play_back" << QKeySequence(Qt::Key_J);
    QTest::newRow("K") << "play_stop" << QKeySequence(Qt::Key_K);
    QTest::newRow("Ctrl+G") << "go_to" << QKeySequence(Qt::CTRL | Qt::Key_G);
    QTest::newRow("Ctrl+S") << "save_job" << QKeySequence(QKeySequence::Save);
    QTest::newRow("Ctrl+Z") << "undo" << QKeySequence(QKeySequence::Undo);
    // Spelled out because QKeySequence::Redo stands for different keys on different platforms.
    QTest::newRow("Ctrl+Shift+Z") << "redo" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("F1") << "help_keys" << QKeySequence(Qt::Key_F1);
}

// Each key is an action's, in a menu, so that the menus show it.
void TestStudioEditor::keysHaveTheirActions()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, key);
    StudioWindow w;
    QAction *found = w.findChild<QAction *>(action);
    QVERIFY(found);
    // The whole list is searched, since an action may hold several keys: redo answers to Ctrl+Y
    // too, as undoAndRedoASetting shows. The message on failure prints just the first of them.
    QVERIFY2(found->shortcuts().contains(key), qPrintable(found->shortcut().toString()));
    QVERIFY(!found->associatedWidgets().isEmpty());
    // The action found above is counted as well, so 1 means that it alone has the key. With two
    // holders active in the same window Qt finds the shortcut ambiguous and triggers neither.
    int holders = 0;
    for (const QAction *other : w.findChildren<QAction *>())
        holders += other->shortcuts().contains(key);
    QCOMPARE(holders, 1); // no other action takes the key
}

void TestStudioEditor::marksByKeysOnTheSlider()
{
    // Declared before the window, so that it is destroyed after it and the window never outlives
    // the directory whose files it opened.
    ScratchDir dir;
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openBoth(w, dir);
    auto *slider = w.findChild<MarkedSlider *>(QStringLiteral("scrub"));
    QVERIFY(slider);
    QVERIFY(!slider->start_mark() && !slider->end_mark());
    // At the fixture's 25 frames a second frame 25 is 1.00 s and frame 50 is 2.00 s, which gives
    // the two texts expected below.
    w.seek_frame(25);
    w.settle();
    press(w, Qt::Key_I);
    QCOMPARE(fieldOf(w, "start")->text(), QStringLiteral("00:01.00"));
    w.seek_frame(50);
    w.settle();
    press(w, Qt::Key_O);
    QCOMPARE(fieldOf(w, "end")->text(), QStringLiteral("00:02.00"));
    QCOMPARE(slider->start_mark(), std::optional<int>(25));
    QCOMPARE(slider->end_mark(), std::optional<int>(50));
    // Typed, they move too; cleared, they go.
    fieldOf(w, "start")->setText(QStringLiteral("0.4"));
    // 0.4 s at 25 frames a second is frame 10. setText emits textChanged but not textEdited, so
    // the slider has to follow every change of the text and not just the user's typing.
    QCOMPARE(slider->start_mark(), std::optional<int>(10));
    fieldOf(w, "end")->clear();
    QVERIFY(!slider->end_mark());
    // In a field the letters are typed, not taken as keys.
    fieldOf(w, "hrr_name")->setFocus();
    // Sent straight to the field, because press would first move the focus to the picture. A line
    // edit claims printable keys before shortcuts see them, so the O is typed and the end, cleared
    // above, stays empty.
    QTest::keyClick(fieldOf(w, "hrr_name"), Qt::Key_O);
    QCOMPARE(fieldOf(w, "hrr_name")->text(), QStringLiteral("o"));
    QVERIFY(fieldOf(w, "end")->text().isEmpty());
}

void TestStudioEditor::playAndStop()
{
    ScratchDir dir;
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openBoth(w, dir);
    QVERIFY(!w.playing());
    press(w, Qt::Key_Space);
    QVERIFY(w.playing());
    press(w, Qt::Key_Space);
    QVERIFY(!w.playing());
    press(w, Qt::Key_L);
    QVERIFY(w.playing());
    // It moves on, frame by frame, and stops at the last one.
    QTRY_VERIFY_WITH_TIMEOUT(w.frame_shown() > 0, 20000);
    // Nothing is pressed here: playing has to end by itself once the last frame is reached. The
    // limit is generous, as QTRY_VERIFY goes on as soon as the condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(!w.playing(), 30000);
    w.settle();
    // The LL makes the expected value a long long like frame_shown, since QCOMPARE wants both
    // sides of one type.
    QCOMPARE(w.frame_shown(), kFrames - 1LL);
    // Playing back starts from the last frame, where playing forward had just stopped, so J must
    // work from that end.
    press(w, Qt::Key_J);
    QVERIFY(w.playing());
    QTRY_VERIFY_WITH_TIMEOUT(w.frame_shown() < kFrames - 1LL, 20000);
    press(w, Qt::Key_K);
    QVERIFY(!w.playing());
    // Stopped, it asks for no frame more.
    w.settle();
    // Read after settling, so that a frame still on its way at the stop is not taken for playing
    // on. The 100 ms that follow span two frames at 25 a second, enough for a player still running
    // to show itself.
    const long long stopped = w.frame_shown();
    QTest::qWait(100);
    w.settle();
    QCOMPARE(w.frame_shown(), stopped);
}

void TestStudioEditor::jumpField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long long>("frame"); // -1: refused, the frame stays
    QTest::newRow("time as shown") << "00:01.20" << 30LL;
    // 2.5 s lies midway between frame 62 at 2.48 s and frame 63 at 2.52 s; the earlier one is
    // expected.
    QTest::newRow("seconds") << "2.5" << 62LL;
    QTest::newRow("frame number") << "50" << 50LL;
    QTest::newRow("past the end") << "10:00" << kFrames - 1LL;
    QTest::newRow("not a time") << "t0" << -1LL;
}

void TestStudioEditor::jumpField()
{
    QFETCH(QString, text);
    QFETCH(long long, frame);
    ScratchDir dir;
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openBoth(w, dir);
    // Frame 5 is no row's target, so a refused jump, which must leave it showing, cannot be
    // mistaken for one that went through.
    w.seek_frame(5);
    w.settle();
    press(w, QKeySequence(Qt::CTRL | Qt::Key_G));
    auto *jump = w.findChild<QLineEdit *>(QStringLiteral("jump"));
    QVERIFY(jump->hasFocus());
    QTest::keyClicks(jump, text);
    QTest::keyClick(jump, Qt::Key_Return);
    w.settle();
    if (frame < 0) {
        QCOMPARE(w.frame_shown(), 5LL);
        // A style sheet on the field is how a refusal shows; a jump that succeeds must leave it
        // empty.
        QVERIFY(!jump->styleSheet().isEmpty());
        QVERIFY(jump->hasFocus()); // to be corrected
        return;
    }
    QCOMPARE(w.frame_shown(), frame);
    QVERIFY(jump->styleSheet().isEmpty());
    // The keys step the picture again.
    QVERIFY(!jump->hasFocus());
    // press gives the picture the focus itself, so the check that the jump field let go of it has
    // to come before this line.
    press(w, Qt::Key_Left);
    w.settle();
    QCOMPARE(w.frame_shown(), frame - 1);
}

void TestStudioEditor::undoAndRedoALineUp()
{
    ScratchDir dir;
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openBoth(w, dir);
    // The pointer is used again after open_job, so the window must keep this one stack and clear
    // it rather than make a new one.
    QUndoStack *steps = w.undo_steps()->stack();
    // The steps are counted from here: lining up adds one and marking the start another, hence
    // opened + 2 below.
    const int opened = steps->count(); // the output's name, which the studio gave
    w.seek_frame(31);
    w.settle();
    w.sync_here(300);
    // The time depends on the frame shown, so it is read back here instead of being spelled out,
    // and redo must restore exactly this text.
    const QString video = fieldOf(w, "sync_video")->text();
    QCOMPARE(fieldOf(w, "sync_data")->text(), QStringLiteral("300"));
    press(w, Qt::Key_I);
    QVERIFY(!fieldOf(w, "start")->text().isEmpty());
    QCOMPARE(steps->count(), opened + 2);
    press(w, QKeySequence::Undo);
    QVERIFY(fieldOf(w, "start")->text().isEmpty());
    QCOMPARE(fieldOf(w, "sync_data")->text(), QStringLiteral("300"));
    press(w, QKeySequence::Undo); // the sync's two fields at once
    QVERIFY(fieldOf(w, "sync_data")->text().isEmpty());
    QVERIFY(fieldOf(w, "sync_video")->text().isEmpty());
    // The index is compared and not the count: undone steps stay on the stack for redo, so the
    // count is still opened + 2.
    QCOMPARE(steps->index(), opened);
    press(w, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(fieldOf(w, "sync_data")->text(), QStringLiteral("300"));
    QCOMPARE(fieldOf(w, "sync_video")->text(), video);
    press(w, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QVERIFY(!fieldOf(w, "start")->text().isEmpty());
    QVERIFY(!steps->canRedo());
    // An opened job is where undoing stops.
    QVERIFY(w.save_job(dir.file("job.json")));
    QVERIFY(w.open_job(dir.file("job.json")));
    QVERIFY(!steps->canUndo());
}

void TestStudioEditor::undoAndRedoASetting()
{
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit *speed = fieldOf(w, "speed");
    const QString before = speed->text();
    // Typed key by key: one step.
    speed->setFocus();
    // With the old text selected, the first key replaces it. The field then passes through 1 and
    // 12, two changes that must end up as one step.
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("12"));
    QCOMPARE(speed->text(), QStringLiteral("12"));
    auto *codec = w.findChild<QComboBox *>(QStringLiteral("codec"));
    QVERIFY(codec);
    const int was = codec->currentIndex();
    // Switches between the first two entries, whichever of them was current.
    codec->setCurrentIndex(1 - was);
    QUndoStack *steps = w.undo_steps()->stack();
    // No video or job was opened, so the stack holds just these two steps: the speed and the
    // codec.
    QCOMPARE(steps->count(), 2);
    press(w, QKeySequence::Undo);
    QCOMPARE(codec->currentIndex(), was);
    QCOMPARE(speed->text(), QStringLiteral("12"));
    press(w, QKeySequence::Undo);
    QCOMPARE(speed->text(), before);
    press(w, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(speed->text(), QStringLiteral("12"));
    // A new change after undoing drops what could be redone.
    press(w, QKeySequence::Undo);
    // Both steps are undone by now. Pushing a new one makes QUndoStack delete those above its
    // index, so neither the speed 12 nor the codec can come back.
    speed->setText(QStringLiteral("4"));
    QVERIFY(!steps->canRedo());
    QCOMPARE(w.job().speed, std::optional<QString>(QStringLiteral("4")));
}

void TestStudioEditor::saveSuggestsTheVideosName()
{
    ScratchDir dir;
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openBoth(w, dir);
    QString offered;
    // The dialog that Ctrl+S opens, answered once it shows.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is accepted, so that the timer cannot fire again and answer
        // twice.
        answer.stop();
        // fileNameEdit is the name of the line edit inside Qt's own file dialog; it holds a bare
        // file name, which is joined to the dialog's directory to give a full path.
        offered = QDir(dialog->directory())
                      .filePath(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text());
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs through the cast.
        static_cast<QDialog *>(dialog)->accept();
    });
    answer.start(50);
    press(w, QKeySequence::Save);
    QCOMPARE(offered, dir.file("test.json"));
    QVERIFY(QFileInfo::exists(dir.file("test.json")));
    QCOMPARE(w.job_file_path(), dir.file("test.json"));
}

void TestStudioEditor::helpAndAbout_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QStringList>("help");
    QTest::addColumn<QString>("licence");
    // An empty language leaves the variable unset, so this row also checks that Chinese is the
    // default.
    QTest::newRow("Chinese") << QByteArray() << QStringList{"Ctrl+Shift+Z", "标记开始", "此帧为数据时间"}
                             << "GNU 通用公共许可证第 3 版";
    QTest::newRow("English") << QByteArray("en")
                             << QStringList{"Ctrl+Shift+Z", "mark the start", "This frame is data time"}
                             << "GNU General Public License";
}

void TestStudioEditor::helpAndAbout()
{
    QFETCH(QByteArray, language);
    QFETCH(QStringList, help);
    QFETCH(QString, licence);
    if (!language.isEmpty())
        qputenv("VELASTRA_LANGUAGE", language);
    // Installed before the window is built, so that its texts are made in this language, and kept
    // in a local until the test ends.
    const auto translations = velastra::install_language(*QCoreApplication::instance());
    StudioWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    press(w, Qt::Key_F1);
    auto *dialog = w.findChild<QDialog *>(QStringLiteral("help"));
    // The dialog is looked at right after the key, without a timer, so the help must open without
    // blocking; a dialog run by exec would hold up press until it was closed.
    QVERIFY(dialog && dialog->isVisible());
    const QString text = dialog->findChild<QTextBrowser *>()->toPlainText();
    for (const QString &part : help)
        QVERIFY2(text.contains(part), qPrintable(part + "\n" + text));
    // These key names must read the same in both languages, so they stand outside the table.
    for (const char *key : {"I / O", "L / J / K", "Space", "Ctrl+S", "Ctrl+G", "F1"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    actionOf(w, "help_about")->trigger();
    auto *about = w.findChild<QMessageBox *>(QStringLiteral("about"));
    QVERIFY(about && about->isVisible());
    QVERIFY2(about->text().contains(licence), qPrintable(about->text()));
    QVERIFY(about->text().contains(QStringLiteral(VELASTRA_VERSION)));
    QVERIFY(about->text().contains(QStringLiteral("QCustomPlot")));
}

QTEST_MAIN(TestStudioEditor)
#include "tst_studioeditor.moc"
