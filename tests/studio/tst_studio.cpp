// The studio's window: what it shows and remembers, its texts in its language, opening, stepping,
// lining up and bad files; its renders are tst_studiorender's.

#include "studio/studiofixture.h"

#include "app/language.h"
#include "chart/axisfit.h"
#include "job/renderoptions.h"
#include "job/renderjob.h"
#include "lab/labfixtures.h"
#include "studio/previewview.h"
#include "studio/showinfolder.h"
#include "studio/synctab.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSlider>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>

#include <qcustomplot.h>

#include <algorithm>

using namespace testsupport;
using namespace studiotest;

// A file manager on a bus of the test's own: what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // The list of the latest call, not a sum of the calls: each call replaces it, so one entry
    // means that the last request named one file.
    QStringList shown;

public slots:
    // Q_SCRIPTABLE is what puts the slot on the bus, as showInFolder registers this object with
    // ExportScriptableSlots. The slot's name and its two arguments are the interface that the
    // caller addresses, so neither can change here alone.
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &) { shown = uris; }
};

// The links the desktop was asked to open.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    // Links are added, not replaced, so a folder opened twice shows up as two entries and fails
    // the comparison with a list of one.
    QList<QUrl> opened;

public slots:
    // Found by its name, "open", through QDesktopServices::setUrlHandler, so it has to stay a slot
    // that takes one QUrl. A rename would still compile, and the link would not arrive.
    void open(const QUrl &url) { opened << url; }
};

// Drives real studio windows through their named fields, buttons and keys. Windows made one after
// the other in a test stand for successive sessions: what passes between them goes through
// QSettings, which init empties before each test. The language variable and PATH belong to the
// whole process, so a test that changes one puts it back. Functions ending in _data give the rows
// for the test of the same name.
class TestStudio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void problemsInTheStatusLine();
    void toolkitTextsFollowTheLanguage();
    void everyTextInEnglish();
    void labReportInTheStudiosLanguage_data();
    void labReportInTheStudiosLanguage();
    void everyLabFileTextTranslated_data();
    void everyLabFileTextTranslated();
    void dropOpensBoth();
    void stepAndScrub();
    void remembersFoldersAndSettings();
    void faultyJobIsNotRemembered();
    void anotherVideoStartsAFreshLineUp();
    void syncAtFrame();
    void automaticTimeAxisFitsTheSpanRendered();
    void syncOutsideTheDataIsMarked_data();
    void syncOutsideTheDataIsMarked();
    void keysScrubAfterTheSyncButton();
    void columnsAndSettings();
    void closingQuits();
    void unsavedLineUpComesBack();
    void cleanCloseKeepsNothing_data();
    void cleanCloseKeepsNothing();
    void jobOpensAtItsSync_data();
    void jobOpensAtItsSync();
    void badFilesGiveMessages_data();
    void badFilesGiveMessages();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void cutVideoEndsAtItsLastFrame_data();
    void cutVideoEndsAtItsLastFrame();
    void jobKeepsWhatTheStudioHasNoFieldFor();
    void testResultsInTheDataTab();
    void showInFolder_data();
    void showInFolder();
    void playSaysWhyNothingOpens_data();
    void playSaysWhyNothingOpens();

private:
    // Held by the test object so that the folder outlives each window that writes settings into
    // it; QTemporaryDir deletes it when the object goes.
    QTemporaryDir settings_dir;
};

// Runs once, before the first test. The format, path and names have to be set before a QSettings
// or a window is made, since a QSettings takes them when it is constructed.
void TestStudio::initTestCase()
{
    useOwnSettings(settings_dir, QStringLiteral("tst_studio"));
}

// Qt Test calls this before each data row too, so the rows of one test do not see each other's
// settings.
void TestStudio::init()
{
    startAsFirstRun();
}

void TestStudio::problemsInTheStatusLine()
{
    // A value that cannot be used has a word in the status line, which goes once it is fixed.
    StudioWindow w;
    // Nothing runs the event loop between setting the text and reading the status, so the check
    // has to happen within setText itself.
    fieldOf(w, "speed")->setText(QStringLiteral("0"));
    const QString marked = w.status_text();
    QVERIFY(!marked.isEmpty());
    fieldOf(w, "speed")->setText(QStringLiteral("10"));
    // Asks for another text, not an empty one: with no problem left the status line may still have
    // something to say.
    QVERIFY2(w.status_text() != marked, qPrintable(w.status_text()));
}

// With the variable unset the studio's language is Chinese, and the toolkit's own button texts are
// to follow it; with "en" they stay as the toolkit has them.
void TestStudio::toolkitTextsFollowTheLanguage()
{
    qunsetenv("VELASTRA_LANGUAGE");
    {
        // The translation lasts as long as the returned object. The block ends its life, and the
        // check after the block sees "Cancel" again; a caller who drops the result at once would
        // have no translation.
        const auto chinese = velastra::install_toolkit_translation(*QCoreApplication::instance());
        QVERIFY(chinese);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    qputenv("VELASTRA_LANGUAGE", "en");
    // English is the toolkit's source language, so there is nothing to install and the result is
    // null.
    QVERIFY(!velastra::install_toolkit_translation(*QCoreApplication::instance()));
    qunsetenv("VELASTRA_LANGUAGE");
}

// In English every text of the studio's own is English, whichever part of the window shows it.
void TestStudio::everyTextInEnglish()
{
    // The language is chosen while the translation is installed. The variable is unset right
    // after, before the window is made and before a failing check could leave it set for later
    // tests.
    qputenv("VELASTRA_LANGUAGE", "en");
    const auto translation = velastra::install_translation(*QCoreApplication::instance());
    qunsetenv("VELASTRA_LANGUAGE");
    QVERIFY(translation);
    ScratchDir dir;
    StudioWindow w;
    // Files are opened first so that the texts which come with a video and its data are among
    // those collected.
    openBoth(w, dir);
    QStringList texts{w.windowTitle(), w.status_text()};
    for (const QAction *action : w.findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    // findChildren goes down the whole tree and does not ask for visibility, so the widgets on
    // tabs that are not in front are read as well, though the window is not shown.
    for (const QWidget *widget : w.findChildren<QWidget *>()) {
        texts << widget->toolTip();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            texts << edit->placeholderText();
        // A text edit gives its placeholder here, not its contents; the reader's report is checked
        // by labReportInTheStudiosLanguage.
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
    // A floor under the walk: if the widgets were not found, the loop below would pass with
    // nothing to look at. Empty tool tips and labels count towards the hundred too.
    QVERIFY(texts.size() > 100);
    // Three ranges: CJK punctuation, the unified ideographs and the full-width forms. The last one
    // catches an English text that kept a full-width colon or bracket from the Chinese one.
    const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const QString &text : texts)
        QVERIFY2(!text.contains(chinese), qPrintable(text));
}

void TestStudio::labReportInTheStudiosLanguage_data()
{
    // An empty value takes the unset branch in the test, which is not the same as setting the
    // variable to an empty text.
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
    // The reader's own texts are English, so in English no translator is made and the pointer is
    // null; the comparison below expects one in the Chinese row alone.
    const auto translation = velastra::install_lab_file_translation(*QCoreApplication::instance());
    qunsetenv("VELASTRA_LANGUAGE");
    QCOMPARE(translation != nullptr, language.isEmpty());
    ScratchDir dir;
    // HRR holds 1, a blank and 3: one cell without a number. THR is blank in all three rows, so
    // column 3 holds no number at all. These are the two warnings expected, next to the file's
    // line and the time column's.
    dir.write("gaps.csv", "Time (s),HRR (kW),THR (MJ)\n0,1,\n3,,\n6,3,\n");
    StudioWindow w;
    // Data are read within the call, so the report can be taken at once, with no settling as for a
    // video.
    w.open_data(dir.file("gaps.csv"));
    const QStringList lines =
        w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText().split(QLatin1Char('\n'));
    for (const QString &start : expected) {
        // Compared by how a line starts, the two leading blanks included. A count of 0 means a
        // line that is missing or in the wrong language, and 2 a warning reported twice.
        const auto matching = std::count_if(lines.begin(), lines.end(),
                                            [&start](const QString &line) { return line.startsWith(start); });
        QVERIFY2(matching == 1, qPrintable(start + QStringLiteral(" in:\n") + lines.join(QLatin1Char('\n'))));
    }
}

// Every text of the lab reader that the studio may show has its Chinese translation.
void TestStudio::everyLabFileTextTranslated_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("context");
    QTest::addColumn<int>("least");
    // The last column is a floor for the number of texts found, so that a changed way of calling
    // translate, which the pattern would no longer match, fails the test instead of emptying it.
    QTest::newRow("the lab reader") << "src/lab" << QStringList{"*.cpp"} << "LabFile" << 40;
    QTest::newRow("the line-up found by itself") << "src/onset" << QStringList{"*.cpp"} << "Onset" << 8;
    QTest::newRow("velastra-render --sync auto")
        << "src/render" << QStringList{"autosync.cpp"} << "Onset" << 5;
}

// Reads the sources themselves, takes out the text of each translate call in the given context and
// looks it up in the installed translation. A new message without its translation fails here,
// without a test that has to provoke it.
void TestStudio::everyLabFileTextTranslated()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QFETCH(QString, context);
    QFETCH(int, least);
    qunsetenv("VELASTRA_LANGUAGE");
    const auto translation = velastra::install_lab_file_translation(*QCoreApplication::instance());
    QVERIFY(translation);
    // Group 1 takes one or more string literals in a row, and the blanks between them may be line
    // breaks, so a long message split over several lines is one match. An escaped quote does not
    // end a literal, because a backslash takes the next character with it.
    const QRegularExpression call(
        QStringLiteral(R"re(QCoreApplication::translate\(\s*"%1",((?:\s*"(?:[^"\\]|\\.)*")+))re")
            .arg(context));
    // Cuts the run found by the pattern above into its single literals, without their outer
    // quotes.
    const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    int texts = 0;
    const QDir sources(QStringLiteral(VELASTRA_SOURCE_DIR "/") + folder);
    const QStringList files = sources.entryList(names, QDir::Files);
    // A wrong folder or name pattern gives an empty list, and the loop would then pass without
    // reading a file.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        QFile source(sources.filePath(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString code = QString::fromUtf8(source.readAll());
        for (auto calls = call.globalMatch(code); calls.hasNext();) {
            // Neighbouring literals are joined as the compiler joins them: "ab" "cd" is looked up
            // as abcd. Of the escapes, the quote is turned back into its character.
            QString text;
            for (auto parts = literal.globalMatch(calls.next().captured(1)); parts.hasNext();)
                text += parts.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
            const QByteArray source_text = text.toUtf8();
            // The translator gives a null text for a source it does not know. An empty one
            // compares equal to it, so a translation left blank counts as missing too.
            QVERIFY2(translation->translate(context.toUtf8().constData(), source_text.constData()) !=
                         QString(),
                     source_text.constData());
            ++texts;
        }
    }
    // Strictly more than the floor: the lab reader's row needs at least 41 texts.
    QVERIFY(texts > least);
}

void TestStudio::dropOpensBoth()
{
    ScratchDir dir;
    // A capital extension here and a table named .txt below: the window has to tell the video from
    // the data with names such as these.
    QVERIFY(writeIndexVideo(dir.file("clip.MOV"), 30));
    dir.write("export.txt", labCsv(3));
    StudioWindow w;
    // Made before the drop, so that the frame's signal has its listener from the start.
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dir.file("clip.MOV")), QUrl::fromLocalFile(dir.file("export.txt"))});
    // The event points to the MIME data without owning them, so both stay in this scope until the
    // event has been handled.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window, as the toolkit hands it a drop at the end of a drag.
    static_cast<QObject &>(w).event(&drop);
    QVERIFY2(shown.wait(20000), qPrintable(w.status_text() + w.render_log()));
    // The job holds absolute paths, however the files came in, so the expected ones are made
    // absolute as well.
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
    // Each fixture frame carries its number in the picture, and readIndex reads it back. This
    // checks the picture itself; frame_shown alone would be right even with a wrong image beside
    // it.
    QCOMPARE(readIndex(w.preview()), 0);
    // Forward, back over a key frame, far and to the ends: the frame shown is the one asked for.
    for (const long long step : {1LL, 1LL, 25LL, -1LL, -26LL, 40LL, -3LL, 100LL, -100LL}) {
        // The expected frame is held within 0 to 74. From 0 the steps lead to 1, 2, 27, 26, 0, 40,
        // 37, then 137 held to 74, then -26 held to 0.
        const long long want = std::clamp(w.frame_shown() + step, 0LL, kFrames - 1LL);
        w.step(step);
        // A step returns before its frame is decoded; settle waits until the picture and the frame
        // number belong together.
        w.settle();
        QCOMPARE(w.frame_shown(), want);
        QCOMPARE(readIndex(w.preview()), static_cast<int>(want));
        QCOMPARE(w.video_time_shown(), want / 25.0);
    }
    w.seek_frame(62);
    w.settle();
    QCOMPARE(readIndex(w.preview()), 62);
    // Frame 62 at 25 fps is 62 / 25 = 2.48 s, shown as minutes, seconds and hundredths.
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("video_time"))->text(), QStringLiteral("00:02.48"));
    // Keys step as the buttons do.
    QTest::keyClick(&w, Qt::Key_Left);
    w.settle();
    QCOMPARE(w.frame_shown(), 61LL);
    QTest::keyClick(&w, Qt::Key_Home);
    w.settle();
    QCOMPARE(w.frame_shown(), 0LL);
    // A second is 25 frames in the fixture, so from frame 0 the button leads to frame 25.
    w.findChild<QPushButton *>(QStringLiteral("next_1s"))->click();
    w.settle();
    QCOMPARE(w.frame_shown(), 25LL);
}

void TestStudio::remembersFoldersAndSettings()
{
    ScratchDir dir;
    {
        // The block ends the first session: its window is gone before the second one reads the
        // settings. The window is not closed by hand, so the values have to be stored without
        // that.
        StudioWindow w;
        openBoth(w, dir);
        fieldOf(w, "speed")->setText(QStringLiteral("7"));
        // Entry 1 of the chooser is the one that a job calls mpeg4, as the second session shows
        // below; another order of the entries would break this.
        w.findChild<QComboBox *>(QStringLiteral("codec"))->setCurrentIndex(1);
        w.findChild<QCheckBox *>(QStringLiteral("outline"))->setChecked(false);
    }
    StudioWindow again;
    QCOMPARE(fieldOf(again, "speed")->text(), QStringLiteral("7"));
    QCOMPARE(again.job().codec, std::optional<QString>(QStringLiteral("mpeg4")));
    QVERIFY(!again.job().outline);
    QSettings settings;
    // The folder is remembered, not the file, so that the next dialog can start there.
    QCOMPARE(settings.value(QStringLiteral("folders/video")).toString(),
             QFileInfo(dir.path()).absoluteFilePath());
    const QStringList recent = settings.value(QStringLiteral("recent")).toStringList();
    // The video and the data make two entries. Their order is left open; the checks below ask for
    // each by its path.
    QCOMPARE(recent.size(), 2);
    QVERIFY(recent.contains(QFileInfo(dir.file("data.csv")).absoluteFilePath()));
    QVERIFY(recent.contains(QFileInfo(dir.file("test.mp4")).absoluteFilePath()));
}

// Values that cannot be used must not come back in the next session, whether they came from a job
// or already stand in the settings.
void TestStudio::faultyJobIsNotRemembered()
{
    ScratchDir dir;
    // Four values are unusable: a speed of 0, a negative hrr_max, a word for fps and a crf of 99.
    // thr_name is good and has to survive beside them.
    const QByteArray job("{\"velastra-job\": 1, \"codec\": \"h264\", \"speed\": \"0\", \"hrr_max\": \"-5\", "
                         "\"fps\": \"fast\", \"crf\": \"99\", \"thr_name\": \"THR (MJ)\"}");
    QVERIFY(dir.write("faulty.json", job));
    // Compared with the keys as a list, so the names have to stand in the order in which
    // problems() gives them, which is alphabetical.
    const QStringList faulty{"crf", "fps", "hrr_max", "speed"};
    {
        StudioWindow w;
        // Good values typed before the job opens. They are what the next session should fall back
        // to for speed and fps.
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
        // hrr_max and crf had no good value before the job, so there is nothing to fall back to
        // and they start empty.
        QVERIFY(fieldOf(again, "hrr_max")->text().isEmpty());
        QVERIFY(fieldOf(again, "crf")->text().isEmpty());
        QCOMPARE(fieldOf(again, "thr_name")->text(), QStringLiteral("THR (MJ)"));
        QVERIFY2(again.problems().isEmpty(), qPrintable(again.problems().keys().join(' ')));
    }
    // What an earlier studio remembered while it was marked red starts empty.
    QSettings settings;
    // Written past the window, straight under "settings/", as if an earlier session had stored
    // them. -1 is unusable for all four.
    for (const QString &key : faulty)
        settings.setValue(QStringLiteral("settings/") + key, QStringLiteral("-1"));
    settings.sync();
    StudioWindow later;
    for (const QString &key : faulty)
        QVERIFY2(fieldOf(later, qPrintable(key))->text().isEmpty(), qPrintable(key));
    QVERIFY(later.problems().isEmpty());
}

// Opening another video drops what belongs to the one before, that is the sync, the range and the
// derived output name, and keeps what is a matter of taste, such as the speed.
void TestStudio::anotherVideoStartsAFreshLineUp()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("second.mp4"), 30));
    {
        StudioWindow w;
        openBoth(w, dir);
        // The output name is made from the video's: test.mp4 gives test-velastra.mp4 in the same
        // folder.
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
        // The name was still the derived one, so it follows the new video. A name typed by hand is
        // left alone, as the next step shows.
        QCOMPARE(fieldOf(w, "out")->text(), dir.file("second-velastra.mp4"));
        QCOMPARE(fieldOf(w, "speed")->text(), QStringLiteral("4"));
        // A name of one's own stays.
        fieldOf(w, "out")->setText(dir.file("mine.mp4"));
        w.open_video(dir.file("test.mp4"));
        w.settle();
        QCOMPARE(fieldOf(w, "out")->text(), dir.file("mine.mp4"));

        // A job saved with the automatic axis opens with it automatic.
        fieldOf(w, "x_range")->clear();
        // The field is empty here, which means automatic. The job must hold no value for it rather
        // than the length fitted at the moment.
        QVERIFY(w.save_job(dir.file("auto.json")));
        // velastra-render fits it as the preview does: the job leaves it unset.
        QVERIFY(!velastra::read_job(dir.file("auto.json")).job.x_range);
        // A length is typed before the job opens, so an empty field afterwards can come from
        // nothing but the job.
        fieldOf(w, "x_range")->setText(QStringLiteral("30"));
        QVERIFY(w.open_job(dir.file("auto.json")));
        w.settle();
        QVERIFY(fieldOf(w, "x_range")->text().isEmpty());
        // Filled once more before the session ends; otherwise the empty field in the next one
        // would prove nothing.
        fieldOf(w, "x_range")->setText(QStringLiteral("30"));
    }
    // The time axis is the data's: not carried into the next session.
    StudioWindow again;
    QVERIFY(fieldOf(again, "x_range")->text().isEmpty());
    QCOMPARE(fieldOf(again, "speed")->text(), QStringLiteral("4"));
}

void TestStudio::syncAtFrame()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    w.seek_frame(50);
    w.settle();
    // Frame 50 is at 2 s. With data time 0 at video time 0 the rows at 0, 1 and 2 s are due; once
    // 1.5 lies at 2 s, those at 0 and 1 s are, so the two pictures differ.
    const QImage before = w.preview();
    w.sync_here(1.5);
    w.settle();
    QCOMPARE(fieldOf(w, "sync_data")->text(), QStringLiteral("1.5"));
    // The field is parsed instead of compared as text, so that its way of writing a time may
    // change; 50 / 25 gives 2.0 s.
    QCOMPARE(*velastra::parse_video_time(fieldOf(w, "sync_video")->text()), 2.0);
    const velastra::RenderJob job = w.job();
    QCOMPARE(job.sync_data, std::optional<QString>(QStringLiteral("1.5")));
    QVERIFY(velastra::job_arguments(job).contains(QStringLiteral("--sync=1.5=00:02.00")) ||
            velastra::job_arguments(job).join(' ').contains(QStringLiteral("1.5")));
    // The preview follows at once: at 2 s with data time 1.5 one row fewer is drawn than at 0=0.
    QVERIFY(w.preview() != before);
    // Marks take the frame shown at that moment: 50 gives 00:02.00 here, and after the seek 70 /
    // 25 = 2.8 gives 00:02.80 for the end.
    w.mark_start();
    w.seek_frame(70);
    w.settle();
    w.mark_end();
    QCOMPARE(w.job().start, std::optional<QString>(QStringLiteral("00:02.00")));
    QCOMPARE(w.job().end, std::optional<QString>(QStringLiteral("00:02.80")));
}

void TestStudio::automaticTimeAxisFitsTheSpanRendered()
{
    ScratchDir dir;
    // openBoth writes its own video and data where test.mp4 is missing. Writing the video first
    // keeps it from replacing the long table below with its four rows.
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
    dir.write("data.csv", labCsv(1501)); // to data time 1500 s, of which the 3 s video shows 0 to 3 s
    StudioWindow w;
    openBoth(w, dir);
    // Takes the first number out of the placeholder, since the words around it depend on the
    // language.
    auto automatic = [&w] {
        const QString text = fieldOf(w, "x_range")->placeholderText();
        const QRegularExpression number(QStringLiteral("[0-9.]+"));
        return number.match(text).captured(0);
    };
    // 75 frames at 25 fps are 3 s, so the axis is fitted to 3 and not to the 1500 s that the data
    // cover.
    QCOMPARE(automatic(), QString::number(velastra::fitted_time_axis(3)));
    w.seek_frame(50);
    w.settle();
    w.mark_end();
    w.settle();
    // With the end marked at frame 50, 2 s are left to render, and the axis is fitted to those.
    QCOMPARE(automatic(), QString::number(velastra::fitted_time_axis(2)));
    // Saved, it stays automatic: velastra-render fits it and does not take it as given.
    QVERIFY(w.save_job(dir.file("job.json")));
    const velastra::JobRead read = velastra::read_job(dir.file("job.json"));
    QVERIFY(read.ok());
    QVERIFY(!read.job.x_range);
    // The parser expects the program's name first, as on a command line, and job_arguments does
    // not give it, so it is put in front.
    const velastra::ParsedRenderOptions parsed = velastra::parse_render_options(
        QStringList{QStringLiteral("velastra-render")} + velastra::job_arguments(read.job));
    QCOMPARE(parsed.action, velastra::ParsedRenderOptions::Action::Render);
    QVERIFY(!parsed.options.x_range_given);
    // A length typed is the job's.
    fieldOf(w, "x_range")->setText(QStringLiteral("1500"));
    QCOMPARE(w.job().x_range, std::optional<QString>(QStringLiteral("1500")));
}

void TestStudio::syncOutsideTheDataIsMarked_data()
{
    // The fixture's data run from data time 0 s to 3 s.
    QTest::addColumn<QString>("sync");
    QTest::addColumn<bool>("marked");
    // Both ends of the data count as inside: 3 is the time of the last row and is not marked,
    // while 30 and -1 lie beyond the ends.
    QTest::newRow("within") << "2" << false;
    QTest::newRow("the last row") << "3" << false;
    QTest::newRow("typo 30 for 3") << "30" << true;
    QTest::newRow("before the data") << "-1" << true;
}

void TestStudio::syncOutsideTheDataIsMarked()
{
    QFETCH(QString, sync);
    QFETCH(bool, marked);
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    // The video's side is filled first, so that the sync is complete once the data time is set and
    // can be judged.
    fieldOf(w, "sync_video")->setText(QStringLiteral("00:01"));
    fieldOf(w, "sync_data")->setText(sync);
    w.settle();
    const QString tip = fieldOf(w, "sync_data")->toolTip();
    // The tool tip is the mark's explanation, so its presence stands for the mark; the render
    // button has to agree with it.
    QCOMPARE(!tip.isEmpty(), marked);
    QCOMPARE(!w.findChild<QPushButton *>(QStringLiteral("render"))->isEnabled(), marked);
    if (marked) {
        // The tip names the value together with its unit, such as "30 s", so that a slip in typing
        // can be seen at a glance.
        QVERIFY2(tip.contains(sync + QStringLiteral(" s")), qPrintable(tip));
        QVERIFY2(!w.status_text().isEmpty(), "no word in the status line");
    }
    // Mended, the mark goes.
    fieldOf(w, "sync_data")->setText(QStringLiteral("1"));
    w.settle();
    QVERIFY(fieldOf(w, "sync_data")->toolTip().isEmpty());
}

void TestStudio::keysScrubAfterTheSyncButton()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    // Keyboard focus is given out in an active window, so this test has to show the window and
    // wait for it.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *sync_tab = w.findChild<SyncTab *>();
    // The tabs may be nested or reordered, so the tab widget that holds the sync tab is searched
    // for. The tab must be in front for the click to reach a visible button.
    for (QTabWidget *tabs : w.findChildren<QTabWidget *>())
        if (tabs->indexOf(sync_tab) >= 0)
            tabs->setCurrentWidget(sync_tab);
    w.seek_frame(10);
    w.settle();
    auto *button = w.findChild<QPushButton *>(QStringLiteral("sync_here"));
    // A mouse click, not click(): pressing with the mouse can move the focus as it does for a
    // user, and where the focus ends up is what is tested.
    QTest::mouseClick(button, Qt::LeftButton);
    w.settle();
    QCOMPARE(fieldOf(w, "sync_video")->text(), QStringLiteral("00:00.40"));
    // The focus has to go to the preview. Left in a text field, the arrow key would move the
    // cursor there instead of stepping the video.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(qobject_cast<velastra::PreviewView *>(focus), focus->metaObject()->className());
    // Sent to the widget with the focus, as a real key press is, and not to the window as in the
    // other tests.
    QTest::keyClick(focus, Qt::Key_Right);
    w.settle();
    QCOMPARE(w.frame_shown(), 11LL);
}

void TestStudio::columnsAndSettings()
{
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    QVERIFY(
        w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText().contains(QStringLiteral("HRR")));
    // Frame 74 is at 2.96 s, where the rows at 0, 1 and 2 s are due, so there is a curve on which
    // another column can be seen.
    w.seek_frame(74);
    w.settle();
    const QImage mass_not_shown = w.preview();
    // Mass as HRR: the chooser re-reads at once and the preview follows.
    auto *hrr = w.findChild<QComboBox *>(QStringLiteral("hrr_col"));
    hrr->addItem(QStringLiteral("Mass"), QStringLiteral("Mass"));
    // Choosing an entry in code does not emit activated, which Qt keeps for a choice made by the
    // user. The signal is therefore sent by hand on the next line, with the same index.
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
    // The call refuses as well as the button: a render started by another way must not run with a
    // value that is marked.
    QVERIFY(!w.start_render(true));
    fieldOf(w, "speed")->setText(QStringLiteral("2"));
    QVERIFY(w.problems().isEmpty());
    QVERIFY(render->isEnabled());
    // Taken after the speed has been mended, so that the one difference left between the two
    // pictures is the new name.
    const QImage named = w.preview();
    fieldOf(w, "hrr_name")->setText(QStringLiteral("Heat release"));
    QVERIFY(w.preview() != named);
}

void TestStudio::closingQuits()
{
    // With the preview composed, a window of the composer's stands unseen beside the studio's.
    ScratchDir dir;
    StudioWindow w;
    // Qt ends the loop when the last visible window closes, so the window has to be shown for its
    // closing to count.
    w.show();
    openBoth(w, dir);
    QVERIFY(!w.preview().isNull());
    // As the studio's main runs: the event loop ends when its last window closes.
    QTimer::singleShot(0, &w, &QWidget::close);
    // A way out if the loop does not end by itself: after 10 s it exits with 1, which fails the
    // comparison with 0 instead of hanging the whole run.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

namespace {

// frame shown, then mark (a mark of the frame shown).
void markAt(StudioWindow &w, long long frame, void (StudioWindow::*mark)())
{
    w.seek_frame(frame);
    // The mark takes the frame shown, so the seek has to be finished; otherwise the frame from
    // before could be marked.
    w.settle();
    (w.*mark)();
}

} // namespace

void TestStudio::unsavedLineUpComesBack()
{
    ScratchDir dir;
    // Kept outside the block, as it has to outlive the first window to be compared with the second
    // one's job.
    QStringList before;
    {
        StudioWindow w;
        openBoth(w, dir);
        auto *hrr = w.findChild<QComboBox *>(QStringLiteral("hrr_col"));
        // Uses the entry for Mass if the chooser has one and adds it otherwise, so that it does
        // not stand there twice.
        int mass = hrr->findData(QStringLiteral("Mass"));
        if (mass < 0) {
            hrr->addItem(QStringLiteral("Mass"), QStringLiteral("Mass"));
            mass = hrr->count() - 1;
        }
        hrr->setCurrentIndex(mass);
        emit hrr->activated(mass);
        w.settle();
        w.seek_frame(50);
        w.settle();
        w.sync_here(1.5);
        markAt(w, 25, &StudioWindow::mark_start);
        markAt(w, 70, &StudioWindow::mark_end);
        // Left at a frame that is neither the sync's (50) nor a mark's (25 and 70), so that 60 in
        // the next session can come from nothing but the kept position.
        w.seek_frame(60);
        w.settle();
        before = velastra::job_arguments(w.job());
        // Closed through close() and not just destroyed, for it is on closing that the unsaved
        // work is put by.
        QVERIFY(w.close());
    }
    StudioWindow again;
    QSignalSpy shown(&again, &StudioWindow::frame_shown_changed);
    // Making the window does not bring the work back by itself; this call does, and says whether
    // there was any. The picture follows later, hence the spy and the wait.
    QVERIFY(again.restore_kept_work());
    QVERIFY(shown.wait(20000));
    again.settle();
    QCOMPARE(again.frame_shown(), 60LL);
    const velastra::RenderJob job = again.job();
    // The whole job is compared as arguments first. The single values below make sure that the two
    // lists do not agree merely by both lacking something.
    QCOMPARE(velastra::job_arguments(job), before);
    QCOMPARE(job.video, std::optional<QString>(dir.file("test.mp4")));
    QCOMPARE(job.hrr_col, std::optional<QString>(QStringLiteral("Mass")));
    QCOMPARE(job.sync_data, std::optional<QString>(QStringLiteral("1.5")));
    QCOMPARE(job.start, std::optional<QString>(QStringLiteral("00:01.00")));
    QCOMPARE(job.end, std::optional<QString>(QStringLiteral("00:02.80")));
    // Looked up as the window looks it up, so the check holds in either language; the source text
    // is the Chinese one.
    QVERIFY(again.status_text().contains(QCoreApplication::translate(
        "StudioWindow",
        "已恢复上次退出时未保存的工作（文件、列、对齐、范围和画面位置）。保存任务后便不再保留。")));
}

void TestStudio::cleanCloseKeepsNothing_data()
{
    QTest::addColumn<QString>("state");
    // An empty state runs the last window alone, "saved" the middle one alone, and "opened" both,
    // the last window then opening the job that the middle one saved.
    QTest::newRow("nothing opened") << QString();
    QTest::newRow("saved after the sync") << QStringLiteral("saved");
    QTest::newRow("a job opened as it was") << QStringLiteral("opened");
}

void TestStudio::cleanCloseKeepsNothing()
{
    QFETCH(QString, state);
    ScratchDir dir;
    {
        // Work kept before: a clean close removes it, it is not offered again.
        StudioWindow kept;
        // Two files opened and not saved are already work to keep; no sync or mark is needed.
        openBoth(kept, dir);
        QVERIFY(kept.close());
    }
    // Makes sure that there is something to remove, since the check at the end would otherwise
    // pass without any removal.
    QVERIFY(QSettings().contains(QStringLiteral("kept/job")));
    if (!state.isEmpty()) {
        StudioWindow w;
        openBoth(w, dir);
        w.seek_frame(50);
        w.settle();
        w.sync_here(1.5);
        // Saved after the last change, so nothing is unsaved when the window closes.
        QVERIFY(w.save_job(dir.file("job.json")));
        QVERIFY(w.close());
    }
    if (state != QLatin1String("saved")) {
        StudioWindow w;
        if (state == QLatin1String("opened")) {
            QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
            QVERIFY(w.open_job(dir.file("job.json")));
            QVERIFY(shown.wait(20000));
            w.settle();
            // Moving to another frame does not change the job, so it must not turn an opened job
            // into unsaved work.
            w.step(5);
            w.settle();
        }
        QVERIFY(w.close());
    }
    QVERIFY(!QSettings().contains(QStringLiteral("kept/job")));
    StudioWindow next;
    QVERIFY(!next.restore_kept_work());
    QVERIFY(next.job().video == std::nullopt);
}

void TestStudio::jobOpensAtItsSync_data()
{
    QTest::addColumn<bool>("synced");
    QTest::addColumn<long long>("frame");
    // Both rows have a start mark at frame 25. Where there is a sync, at 50, it comes before the
    // mark.
    QTest::newRow("at the sync") << true << 50LL;
    QTest::newRow("at the start mark without a sync") << false << 25LL;
}

void TestStudio::jobOpensAtItsSync()
{
    QFETCH(bool, synced);
    QFETCH(long long, frame);
    ScratchDir dir;
    {
        StudioWindow w;
        openBoth(w, dir);
        if (synced) {
            w.seek_frame(50);
            w.settle();
            w.sync_here(1.5);
        }
        markAt(w, 25, &StudioWindow::mark_start);
        // Back to 0 before saving, so that the frame on opening comes from the sync or the mark
        // and not from where the window stood.
        w.seek_frame(0);
        w.settle();
        QVERIFY(w.save_job(dir.file("job.json")));
    }
    StudioWindow w;
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    QVERIFY(w.open_job(dir.file("job.json")));
    QVERIFY(shown.wait(20000));
    w.settle();
    QCOMPARE(w.frame_shown(), frame);
}

void TestStudio::badFilesGiveMessages_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QByteArray>("data");
    // The data of this row are not used, as a row with a video name takes the first branch.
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
        // A video is opened in the background, so its message is waited for. The data branch reads
        // its messages straight after the call.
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
    // Neither branch leaves both a usable video and usable data, and a render needs both.
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("render"))->isEnabled());
    w.step(1); // nothing to step: no crash
    w.settle();
}

void TestStudio::failedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("made"); // 0 the text below, 1 the good video's first bytes, 2 no file
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("text as video") << "notes.mp4" << 0 << QByteArray("Only some words, not a video.\n");
    QTest::newRow("video cut before its index") << "cut.mp4" << 1 << QByteArray();
    QTest::newRow("video gone") << "gone.mp4" << 2 << QByteArray();
    QTest::newRow("text as data") << "notes.txt" << 0
                                  << QByteArray(
                                         "Test of 12 May. Specimen B, ignition at about five minutes.\n");
    QTest::newRow("data without numbers") << "empty.csv" << 0 << QByteArray("Time,HRR,THR\nnone,of,these\n");
    QTest::newRow("data gone") << "gone.csv" << 2 << QByteArray();
}

void TestStudio::failedOpenChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(int, made);
    QFETCH(QByteArray, text);
    ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    // A full line-up, with a sync and a start at frame 50 and an end at 70, so that a failed
    // opening has something to spoil.
    w.seek_frame(50);
    w.settle();
    w.sync_here(1.5);
    w.mark_start();
    w.seek_frame(70);
    w.settle();
    w.mark_end();
    w.settle();
    // With 2 nothing is written, so the path leads to no file.
    if (made == 0)
        QVERIFY(dir.write(name, text));
    else if (made == 1)
        QVERIFY(dir.write(name, fileBytes(dir.file("test.mp4")).left(4096)));
    // What must not change is taken down before the attempt: the whole job as arguments, the
    // picture and the report.
    const QStringList arguments = velastra::job_arguments(w.job());
    const QImage preview = w.preview();
    auto *render = w.findChild<QPushButton *>(QStringLiteral("render"));
    const QString report = w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText();
    QVERIFY(render->isEnabled());
    QVERIFY(!preview.isNull());

    const QString bad = dir.file(name);
    w.open_any(bad);
    // The message may come at once, as for data, or later, as for a video, so it is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(w.status_text().contains(bad), 10000);
    w.settle();
    // The message says why, and what stays in use.
    QVERIFY2(w.render_log().contains(bad), qPrintable(w.render_log()));
    // The name tells which kind was tried, and so which of the good files the message has to name
    // as still in use.
    const bool video = name.endsWith(QLatin1String(".mp4"));
    QVERIFY2(w.status_text().contains(video ? dir.file("test.mp4") : dir.file("data.csv")),
             qPrintable(w.status_text()));
    QCOMPARE(velastra::job_arguments(w.job()), arguments);
    QCOMPARE(w.frame_shown(), 70LL);
    QCOMPARE(w.frame_total(), static_cast<long long>(kFrames));
    // Pixel for pixel the same picture, so not even a moment's redraw with other data may be left
    // standing.
    QVERIFY(w.preview() == preview);
    QVERIFY(render->isEnabled());
    QCOMPARE(w.findChild<QTextEdit *>(QStringLiteral("report"))->toPlainText(), report);
    // The keys scrub on in the video kept.
    QTest::keyClick(&w, Qt::Key_Left);
    w.settle();
    QCOMPARE(w.frame_shown(), 69LL);
    QCOMPARE(readIndex(w.preview()), 69);
}

void TestStudio::cutVideoEndsAtItsLastFrame_data()
{
    QTest::addColumn<int>("fifths"); // of the file kept
    // Two cuts, so that the end is found once early in the film and once late.
    QTest::newRow("two fifths kept") << 2;
    QTest::newRow("four fifths kept") << 4;
}

void TestStudio::cutVideoEndsAtItsLastFrame()
{
    // Index in front, key frames 50 frames apart, cut: the index announces 100 frames, fewer are there.
    QFETCH(int, fifths);
    ScratchDir dir;
    // The faststart flag puts the index at the front, where a cut at the end leaves it whole. The
    // file therefore still opens, while frames that the index lists are gone.
    QVERIFY(writeReencodedIndexVideo(dir.file("whole.mp4"), 100,
                                     {"-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-keyint_min",
                                      "50", "-sc_threshold", "0", "-bf", "0", "-movflags", "+faststart"}));
    const QByteArray whole = fileBytes(dir.file("whole.mp4"));
    // Multiplied before it is divided: in whole numbers 2 / 5 would be 0 and nothing would be
    // kept.
    QVERIFY(dir.write("test.mp4", whole.left(whole.size() * fifths / 5)));
    dir.write("data.csv", labCsv(4));
    StudioWindow w;
    // Not openBoth, which would check for the fixture's 75 frames; how many are left here is known
    // only after opening.
    openVideoAndData(w, dir);
    // Told on opening, with what the header states.
    const QRegularExpression cut(QStringLiteral("%1.*\\b%2\\b.*\\b100\\b")
                                     .arg(QRegularExpression::escape(dir.file("test.mp4")))
                                     .arg(w.frame_total()));
    // The path, the number of frames found and the announced 100 must come in this order. The word
    // boundaries keep the number found from matching inside a longer one.
    QVERIFY2(w.render_log().contains(cut), qPrintable(w.render_log()));
    QVERIFY2(w.status_text().contains(cut), qPrintable(w.status_text()));
    QTest::keyClick(&w, Qt::Key_End);
    w.settle();
    // The last frame there: shown exactly, the slider at it.
    const long long last = w.frame_shown();
    // Wide bounds, as how many frames fit into the bytes kept depends on the encoder: some must be
    // left, and the last of the 100 must not be among them.
    QVERIFY2(last > 10 && last < 99, qPrintable(QString::number(last)));
    QCOMPARE(readIndex(w.preview()), static_cast<int>(last));
    QCOMPARE(w.findChild<QSlider *>(QStringLiteral("scrub"))->value(), static_cast<int>(last));
    // Frames are counted from 0, so the total is one more than the last index, and it is the
    // number really there rather than the 100 announced.
    QCOMPARE(w.frame_total(), last + 1);
}

void TestStudio::jobKeepsWhatTheStudioHasNoFieldFor()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
    dir.write("data.csv", "Time\tHRR\tTHR\n0\t1.5\t0\n1\t2.5\t0.1\n2\t4\t0.2\n");
    // The job is built and written without a window, since the studio has no fields in which these
    // values could be typed.
    velastra::RenderJob saved;
    saved.video = dir.file("test.mp4");
    saved.data = dir.file("data.csv");
    saved.delimiter = QStringLiteral(";"); // not this file's: the reader must be told it
    saved.decimal = QStringLiteral(",");
    saved.as_window = true;
    // write_job returns an empty text on success and a message otherwise, so a failure shows its
    // reason in the test's output.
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
    // Saved again from the window, to show that values without a field also survive the way
    // through the studio.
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

// The data tab shows the test's results with the test chosen; the preview draws the line, and the
// closing card where asked, as the render does; a job keeps the test and what its results need.
void TestStudio::testResultsInTheDataTab()
{
    ScratchDir dir;
    QVERIFY(writeIndexVideo(dir.file("test.mp4"), kFrames));
    dir.write("sbi.csv", labfixtures::sbiStepExport());
    velastra::RenderJob saved;
    saved.video = dir.file("test.mp4");
    saved.data = dir.file("sbi.csv");
    // The data time and the card length are set in the job beforehand, so that the check at the
    // end can ask whether they outlive the test being switched off.
    saved.t0 = QStringLiteral("300");
    saved.card = QStringLiteral("2");
    QCOMPARE(velastra::write_job(saved, dir.file("job.json")), QString());
    StudioWindow w;
    QVERIFY(w.open_job(dir.file("job.json")));
    w.settle();
    auto *report = w.findChild<QTextEdit *>(QStringLiteral("report"));
    QVERIFY2(report->toPlainText().contains(QStringLiteral("FIGRA_0.2MJ  31.45 W/s")),
             qPrintable(report->toPlainText()));
    // The picture to compare with: the test's line is drawn and the closing card is off.
    const QImage withLine = w.preview();
    QVERIFY(!withLine.isNull());
    auto *card = w.findChild<QCheckBox *>(QStringLiteral("card_preview"));
    card->setChecked(true);
    w.settle();
    const QImage withCard = w.preview();
    QVERIFY(withCard != withLine);
    card->setChecked(false);
    w.settle();
    // With the card off again the picture is exactly the earlier one, so showing the card leaves
    // nothing behind.
    QVERIFY(w.preview() == withLine);
    // No test: no results, no line.
    auto *test = w.findChild<QComboBox *>(QStringLiteral("test_kind"));
    // Found by its data, which do not change with the language, and followed by the activated
    // signal, as setCurrentIndex does not send it.
    test->setCurrentIndex(test->findData(QStringLiteral("none")));
    emit test->activated(test->currentIndex());
    w.settle();
    QCOMPARE(w.job().test, std::optional<QString>(QStringLiteral("none")));
    QVERIFY(!report->toPlainText().contains(QStringLiteral("FIGRA")));
    QVERIFY(w.preview() != withLine);
    QVERIFY(w.save_job(dir.file("again.json")));
    const velastra::JobRead again = velastra::read_job(dir.file("again.json"));
    QVERIFY(again.ok());
    QCOMPARE(again.job.test, std::optional<QString>(QStringLiteral("none")));
    // Choosing no test does not throw away what was set for one: the data time and the card stay
    // in the job.
    QCOMPARE(again.job.t0, saved.t0);
    QCOMPARE(again.job.card, saved.card);
}

void TestStudio::showInFolder_data()
{
    QTest::addColumn<QString>("bus");
    QTest::addColumn<bool>("selected"); // else the folder opened as a link
    // Three ways: no bus to connect to, a bus on which nobody has the file manager's name, and one
    // where the fake manager answers.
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
    // A name that is hard to put into a link: letters beyond ASCII, blanks and a '#', which would
    // start a fragment if it were not encoded.
    const QString file = QFileInfo(dir.file("试验 1 (#2).mp4")).absoluteFilePath();
    LinkCatcher links;
    // Takes the file links for the length of the test, so that no program of the desktop opens and
    // the request can be read.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &links, "open");
    FakeFileManager manager;
    QProcess daemon;
    // No socket exists at this path, so connecting to it fails, which is what the row without a
    // bus needs.
    QString address = QStringLiteral("unix:path=") + dir.file("no-bus");
    if (bus != QLatin1String("none")) {
        // A bus of its own that starts no services: not the desktop's file manager.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), dir.path());
        daemon.setProcessEnvironment(environment);
        // Kept in the foreground so that the kill at the end reaches it. The address it prints is
        // also the sign that the bus can be used.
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
            // The service name and the object's path are the two by which a caller finds a file
            // manager; both have to be there before the call below.
            QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));
            QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                              QDBusConnection::ExportScriptableSlots));
        }
        // Declared before the call and alive until the waiting below is over, because the answer
        // comes later.
        QObject context;
        velastra::show_in_folder(file, connection, &context);
        if (selected) {
            QTRY_COMPARE(manager.shown.size(), 1);
            // Decoded back into a path, the address has to give the very name with its blank and
            // '#'.
            QCOMPARE(QUrl(manager.shown.first()).toLocalFile(), file);
            // Leaves time for a link that should not come; asked at once, the list could be empty
            // merely because it was too early.
            QTest::qWait(200);
            QVERIFY(links.opened.isEmpty());
        } else {
            QTRY_COMPARE(links.opened, (QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())}));
        }
    }
    // The catcher is local to this function, so the handler is taken away before the object goes.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDBusConnection::disconnectFromBus(bus);
    daemon.kill();
    daemon.waitForFinished();
}

void TestStudio::playSaysWhyNothingOpens_data()
{
    QTest::addColumn<int>("exit_code"); // xdg-open's, none where there is no xdg-open
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("told"); // what the text names besides the file
    QTest::newRow("no xdg-open") << -1 << int(velastra::OpenAnswer::NoOpener) << "xdg-utils";
    // xdg-open ends with 3 when a program it needs cannot be found and with 4 when the action
    // failed; the studio has to tell the two apart.
    QTest::newRow("no player") << 3 << int(velastra::OpenAnswer::NoProgram) << "VLC";
    QTest::newRow("the player fails") << 4 << int(velastra::OpenAnswer::Failed) << QString();
    QTest::newRow("played") << 0 << int(velastra::OpenAnswer::Opened) << QString();
}

// With the desktop's opener missing, without a program for the file or failing, the studio is told
// which, and says where the file is.
void TestStudio::playSaysWhyNothingOpens()
{
    QFETCH(int, exit_code);
    QFETCH(int, answer);
    QFETCH(QString, told);
    ScratchDir dir;
    const QString file = QFileInfo(dir.file("试验 1 (#2).mp4")).absoluteFilePath();
    dir.write("试验 1 (#2).mp4", "video");
    // Made in each row, so that PATH leads to a folder that exists and is empty where there is to
    // be no xdg-open.
    QVERIFY(QDir().mkpath(dir.file("bin")));
    if (exit_code >= 0) {
        const QString opener = dir.file("bin/xdg-open");
        // Stands in for the desktop's opener: it writes its first argument to "asked" in its own
        // folder and ends with the code of the row. No line end is written, so the file can be
        // compared as it is. It calls no other program, as PATH will lead to this folder alone.
        dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/asked\"\nexit " +
                                      QByteArray::number(exit_code) + "\n");
        // Without the right to execute, the script would not count as a program and the row would
        // look like the one without an opener.
        QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // Replaces PATH rather than adding to it; otherwise an xdg-open installed on the machine would
    // be found in the first row.
    qputenv("PATH", QFile::encodeName(dir.file("bin")));
    QList<int> answers;
    QObject context;
    velastra::open_file(file, &context, [&answers](velastra::OpenAnswer a) { answers << int(a); });
    // Put back as soon as the call returns, before the answer is in, so the opener has to be
    // looked up within the call.
    qputenv("PATH", path);
    // Compared as a list, so exactly one answer is accepted and a second one that has arrived by
    // then would fail.
    QTRY_COMPARE(answers, QList<int>{answer});
    if (exit_code >= 0)
        QCOMPARE(QString::fromUtf8(fileBytes(dir.file("bin/asked"))), file);
    const QString text = velastra::cannot_play_text(velastra::OpenAnswer(answer), file);
    // When the file was opened there is nothing to tell; in the other cases the text gives the
    // path, so that the file can be opened by hand.
    if (answer == int(velastra::OpenAnswer::Opened)) {
        QVERIFY(text.isEmpty());
    } else {
        QVERIFY2(text.contains(file) && text.contains(told), qPrintable(text));
    }
}

// Makes a QApplication, which the widgets need, unlike the scrubber's test, which does without a
// GUI application.
QTEST_MAIN(TestStudio)
#include "tst_studio.moc"
