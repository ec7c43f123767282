// The studio's report figure: the dialog the picture tab's button opens, its preview against what it
// writes, and a job's figure keys kept by the studio but left out of its render.
#include "figure/figure.h"
#include "studio/figuredialog.h"
#include "studio/studiofixture.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>

using namespace studiotest;

class TestStudioFigure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useOwnSettings(settings, QStringLiteral("tst_studiofigure")); }
    void init() { startAsFirstRun(); }
    void dialogWritesWhatItShows_data();
    void dialogWritesWhatItShows();
    void waitsForData();
    void jobKeepsFigureKeys();

private:
    QTemporaryDir settings;
};

void TestStudioFigure::dialogWritesWhatItShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("overFrame");
    QTest::addColumn<bool>("results");
    QTest::newRow("png on white") << "f.png" << false << true;
    QTest::newRow("svg over the frame") << "f.svg" << true << true;
    QTest::newRow("pdf without results") << "f.pdf" << false << false;
}

void TestStudioFigure::dialogWritesWhatItShows()
{
    QFETCH(QString, name);
    QFETCH(bool, overFrame);
    QFETCH(bool, results);
    testsupport::ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    fieldOf(w, "out")->setText(dir.file("sbi.mp4"));
    fieldOf(w, "hrr_name")->setText(QStringLiteral("Specimen HRR (kW)"));
    w.findChild<QPushButton *>(QStringLiteral("export_figure"))->click();
    auto *dialog = w.findChild<FigureDialog *>();
    QVERIFY(dialog);
    // Named after the output video, with the settings shown.
    auto *path = dialog->findChild<QLineEdit *>(QStringLiteral("figure_path"));
    QCOMPARE(path->text(), dir.file("sbi.png"));
    QCOMPARE(dialog->figure().settings.hrr_name, QStringLiteral("Specimen HRR (kW)"));
    QCOMPARE(dialog->preview().size(), QSize(1920, 1080));

    path->setText(dir.file(name));
    dialog->findChild<QLineEdit *>(QStringLiteral("figure_width"))->setText(QStringLiteral("960"));
    dialog->findChild<QLineEdit *>(QStringLiteral("figure_height"))->setText(QStringLiteral("720"));
    dialog->findChild<QCheckBox *>(QStringLiteral("figure_over_frame"))->setChecked(overFrame);
    dialog->findChild<QCheckBox *>(QStringLiteral("figure_results"))->setChecked(results);
    const velastra::Figure figure = dialog->figure();
    QCOMPARE(figure.size, QSize(960, 720));
    QCOMPARE(figure.results.rows.isEmpty(), !results);
    QCOMPARE(figure.background.isNull(), !overFrame);
    if (overFrame) // the frame shown, as the studio's preview has it under its chart
        QCOMPARE(testsupport::readIndex(figure.background), 0);
    QCOMPARE(dialog->preview(), velastra::figure_image(figure));

    QCOMPARE(dialog->write(false), QString());
    const QByteArray written = testsupport::fileBytes(dir.file(name));
    QCOMPARE(written, velastra::figure_bytes(figure, *velastra::figure_format(name)));
    // A second time the file is there: kept unless it may be replaced.
    QVERIFY(!dialog->write(false).isEmpty());
    QCOMPARE(dialog->write(true), QString());
    if (name.endsWith(".png"))
        QCOMPARE(QImage(dir.file(name)).convertToFormat(QImage::Format_RGB32), dialog->preview());
}

void TestStudioFigure::waitsForData()
{
    StudioWindow w;
    QVERIFY(!w.export_figure());
    QVERIFY(!w.findChild<FigureDialog *>());
    QVERIFY(w.status_text().contains(QStringLiteral("报告图")));
}

void TestStudioFigure::jobKeepsFigureKeys()
{
    testsupport::ScratchDir dir;
    StudioWindow w;
    openBoth(w, dir);
    velastra::RenderJob job = w.job();
    job.still = dir.file("report.svg");
    job.still_size = QStringLiteral("1600x900");
    job.still_no_results = true;
    w.set_job(job);
    const velastra::RenderJob kept = w.job();
    QCOMPARE(kept.still, job.still);
    QCOMPARE(kept.still_size, job.still_size);
    QVERIFY(kept.still_no_results);
    // The render and its command make the video.
    QVERIFY2(!w.command_line().contains("--still"), qPrintable(w.command_line()));
    // The dialog starts with the job's figure.
    FigureDialog *dialog = w.export_figure();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("figure_path"))->text(), dir.file("report.svg"));
    QCOMPARE(dialog->figure().size, QSize(1600, 900));
    QVERIFY(dialog->figure().results.rows.isEmpty());
}

QTEST_MAIN(TestStudioFigure)
#include "tst_studiofigure.moc"
