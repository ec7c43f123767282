// The studio's line-up found by itself: the suggestion on opening both files, a click to take it,
// the candidates listed and the score plot under the slider.
#include "app/language.h"
#include "studio/onsetpanel.h"
#include "studio/scoreplot.h"
#include "studio/studiofixture.h"
#include "tests/onset/flamefixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QPushButton>

using namespace studiotest;
using onsetfixture::Scene;
using testsupport::ScratchDir;

namespace {

// Rows one second apart, HRR at its floor up to 60 s and rising from the next row.
QByteArray risingAfterSixty()
{
    QByteArray text = "Time (s),HRR (kW)\n";
    for (int i = 0; i < 120; ++i)
        text += QByteArray::number(i) + ',' + QByteArray::number(i <= 60 ? 0.5 * (i % 3) : 50.0 * (i - 60)) +
                '\n';
    return text;
}

// The suggestion once the search in the background has ended.
bool waitForSuggestion(StudioWindow &w)
{
    auto *panel = w.findChild<OnsetPanel *>();
    return panel &&
           QTest::qWaitFor([&] { return !panel->text().contains(QStringLiteral("查找火焰…")); }, 60000);
}

} // namespace

class TestStudioOnset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useOwnSettings(settings_dir, QStringLiteral("tst_studioonset"));
        // As the studio starts in Chinese: the line-up's own words in Chinese too.
        lab_texts = velastra::install_lab_file_translation(*QCoreApplication::instance());
    }
    void init() { startAsFirstRun(); }
    void suggestionTakenByAClick();
    void noFlamesNoSuggestion();
    void screenshots_data();
    void screenshots();

private:
    QTemporaryDir settings_dir;
    std::unique_ptr<QTranslator> lab_texts;
};

void TestStudioOnset::suggestionTakenByAClick()
{
    ScratchDir dir;
    Scene scene;
    scene.flame.from = 150;
    scene.light_at = 40;
    scene.person = true;
    QVERIFY(onsetfixture::writeScene(dir.file("test.mp4"), scene));
    QVERIFY(dir.write("data.csv", risingAfterSixty()));
    StudioWindow w;
    openVideoAndData(w, dir);
    QVERIFY(waitForSuggestion(w));
    auto *panel = w.findChild<OnsetPanel *>();
    QVERIFY2(panel->text().contains(QStringLiteral("建议的对齐")), qPrintable(panel->text()));
    QVERIFY2(panel->text().contains(QStringLiteral("视频 00:06.00 = 数据 60 s")), qPrintable(panel->text()));
    QVERIFY(panel->text().contains(QStringLiteral("HRR 在 60 s 开始上升")));
    // The frame beside the data time, and the candidates.
    QVERIFY(!w.findChild<QLabel *>(QStringLiteral("onset_picture"))->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("onset_candidates"))->count(), 1);
    // Nothing is lined up until the click.
    QVERIFY(fieldOf(w, "sync_data")->text().isEmpty());
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("onset_accept")), Qt::LeftButton);
    w.settle();
    QCOMPARE(fieldOf(w, "sync_data")->text(), QStringLiteral("60"));
    const double video = *velastra::parse_video_time(fieldOf(w, "sync_video")->text());
    QVERIFY2(std::abs(video - 6.0) <= 2 / 25.0 + 1e-9, qPrintable(fieldOf(w, "sync_video")->text()));
    QVERIFY(std::abs(w.frame_shown() - 150) <= 2);
    QVERIFY(w.status_text().contains(QStringLiteral("已采用自动对齐")));
}

void TestStudioOnset::noFlamesNoSuggestion()
{
    ScratchDir dir;
    Scene scene;
    scene.person = true;
    scene.light_at = 100;
    QVERIFY(onsetfixture::writeScene(dir.file("test.mp4"), scene));
    QVERIFY(dir.write("data.csv", risingAfterSixty()));
    StudioWindow w;
    openVideoAndData(w, dir);
    QVERIFY(waitForSuggestion(w));
    auto *panel = w.findChild<OnsetPanel *>();
    QVERIFY2(panel->text().startsWith(QStringLiteral("视频中没有找到火焰。")), qPrintable(panel->text()));
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("onset_accept"))->isEnabled());
}

void TestStudioOnset::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "zh";
    QTest::newRow("English") << "en";
}

// With VELASTRA_ONSET_SHOTS set to a folder: the studio with its suggestion, as people see it.
void TestStudioOnset::screenshots()
{
    const QString folder = qEnvironmentVariable("VELASTRA_ONSET_SHOTS");
    if (folder.isEmpty())
        QSKIP("VELASTRA_ONSET_SHOTS names no folder");
    QFETCH(QString, language);
    lab_texts.reset(); // the studio's own, for the language
    qputenv("VELASTRA_LANGUAGE", language.toUtf8());
    const auto translation = velastra::install_translation(*QCoreApplication::instance());
    const auto lab = velastra::install_lab_file_translation(*QCoreApplication::instance());
    qunsetenv("VELASTRA_LANGUAGE");
    ScratchDir dir;
    Scene scene;
    scene.flame.from = 150;
    scene.second.from = 60;
    scene.second.until = 90;
    scene.second.base = QPointF(60, 150);
    scene.person = true;
    scene.frames = 300;
    QVERIFY(onsetfixture::writeScene(dir.file("test.mp4"), scene));
    QVERIFY(dir.write("data.csv", risingAfterSixty()));
    StudioWindow w;
    w.resize(1600, 900);
    w.show();
    openVideoAndData(w, dir);
    QVERIFY(waitForSuggestion(w));
    w.settle();
    QTest::qWait(200);
    QVERIFY(w.grab().save(QStringLiteral("%1/studio-onset-%2.png").arg(folder, language)));
}

QTEST_MAIN(TestStudioOnset)
#include "tst_studioonset.moc"
