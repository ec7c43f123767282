#include "chart/readout.h"
#include "chart/settings.h"
#include "common/probe.h"
#include "common/testsupport.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include <qcustomplot.h>
#include <opencv2/imgproc.hpp>

using namespace testsupport;

using Series = QVector<double>;

namespace {

const QString kHrrName = QStringLiteral("产品HRR实时热释放(kW)");
const QString kThrName = QStringLiteral("THR总热释放(MJ)");

QPointF range(const QCPAxis *axis)
{
    return {axis->range().lower, axis->range().upper};
}

Series graphKeys(QCPGraph *graph)
{
    Series keys;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        keys << it->key;
    return keys;
}

// Curve rows 0..n-1 with HRR 10*i and THR i.
QByteArray rows(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += QByteArray::number(10 * i) + ',' + QByteArray::number(i) + '\n';
    return bytes;
}

cv::Mat grabBgr(QWidget *widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const cv::Mat view(image.height(), image.width(), CV_8UC3, const_cast<uchar *>(image.constBits()),
                       static_cast<size_t>(image.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

cv::Rect toCv(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT

private slots:
    void readoutText_data();
    void readoutText();
    void setUp();
    void settings_data();
    void settings();
    void newNameReadoutReturnsAtNextPoint();
    void tickWithoutNewRowChangesNothing();
    void advance_data();
    void advance();
    void refreshChangeStepsFromTheNextPoint();
    void reloadDuringRun();
    void startAfterStopKeysFromZero();
    void grabShowsVideoThroughChart();
};

void TestChart::readoutText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("six digits") << 123.456789 << kHrrName + "= 123.457";
    QTest::newRow("no trailing zeros") << 12.5 << kHrrName + "= 12.5";
    QTest::newRow("zero") << 0.0 << kHrrName + "= 0";
    QTest::newRow("exponent") << 1234567.0 << kHrrName + "= 1.23457e+06";
    QTest::newRow("negative") << -2.5 << kHrrName + "= -2.5";
}

void TestChart::readoutText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(velastra::readout_text(kHrrName, value), text);
}

void TestChart::setUp()
{
    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    QCustomPlot *plot = p.ui().plot;

    QVERIFY(!plot->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(plot->styleSheet(), QStringLiteral("background: transparent;"));
    QVERIFY(plot->legend->visible());
    QCOMPARE(plot->legend->brush(), QBrush(QColor(255, 255, 255, 0)));
    QCOMPARE(plot->legend->borderPen(), QPen(Qt::white, 1));
    QCOMPARE(plot->legend->textColor(), QColor(Qt::white));
    QVERIFY(!plot->xAxis2->visible());
    QVERIFY(plot->yAxis2->visible());

    QCOMPARE(plot->xAxis->label(), QStringLiteral("时间/s"));
    QCOMPARE(plot->yAxis->label(), kHrrName);
    QCOMPARE(plot->yAxis2->label(), kThrName);
    QCOMPARE(range(plot->xAxis), QPointF(0, 1600));
    QCOMPARE(range(plot->yAxis), QPointF(0, 400));
    QCOMPARE(range(plot->yAxis2), QPointF(0, 70));
    QCOMPARE(plot->xAxis->ticker()->tickCount(), 17);
    QCOMPARE(plot->yAxis->ticker()->tickCount(), 10);
    QCOMPARE(plot->yAxis2->ticker()->tickCount(), QCPAxisTicker().tickCount());

    const QCPAxis defaults(plot->axisRect(), QCPAxis::atRight);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        QCOMPARE(axis->tickLengthIn(), 10);
        QCOMPARE(axis->subTickLengthIn(), 6);
        QCOMPARE(axis->subTickLengthOut(), 0);
    }
    QCOMPARE(plot->yAxis2->tickLengthIn(), defaults.tickLengthIn());
    QCOMPARE(plot->yAxis2->subTickLengthIn(), defaults.subTickLengthIn());

    const QList<QPair<QCPAxis *, QColor>> colours{
        {plot->xAxis, Qt::red}, {plot->yAxis, Qt::red}, {plot->yAxis2, Qt::green}};
    for (const auto &[axis, colour] : colours) {
        QCOMPARE(axis->tickPen(), QPen(colour, 1));
        QCOMPARE(axis->subTickPen(), QPen(colour, 1));
        QCOMPARE(axis->basePen(), QPen(colour, 1));
        QCOMPARE(axis->tickLabelColor(), colour);
        QCOMPARE(axis->labelColor(), colour);
        QCOMPARE(axis->labelFont().pixelSize(), 30);
        QCOMPARE(axis->tickLabelFont().pixelSize(), 25);
        QCOMPARE(axis->labelFont().family(), QFont().family());
    }

    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plot->graph(0)->keyAxis(), plot->xAxis);
    QCOMPARE(plot->graph(0)->valueAxis(), plot->yAxis);
    QCOMPARE(plot->graph(1)->keyAxis(), plot->xAxis);
    QCOMPARE(plot->graph(1)->valueAxis(), plot->yAxis2);
    QCOMPARE(plot->graph(0)->pen(), QPen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(plot->graph(1)->pen(),
             QPen(QBrush(Qt::green), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(plot->graph(0)->name(), kHrrName);
    QCOMPARE(plot->graph(1)->name(), kThrName);
    QCOMPARE(plot->legend->itemCount(), 2);
    QVERIFY(plot->legend->hasItemWithPlottable(plot->graph(0)));
    QVERIFY(plot->legend->hasItemWithPlottable(plot->graph(1)));
    QCOMPARE(plot->graph(0)->dataCount(), 0);
    QCOMPARE(plot->interactions(), QCP::Interactions());
}

void TestChart::settings_data()
{
    // Fields in the form's order: SS_X_Range, SS_YL_Range, SS_YR_Range, SS_YL_Name, SS_YR_Name, SS_HZ,
    // SS_SAVE_HZ. Expected: the three ranges, the two axis labels, refresh_seconds, speed_factor, what the
    // two integer fields show afterwards, and how many warnings came up.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QPointF>("x");
    QTest::addColumn<QPointF>("yl");
    QTest::addColumn<QPointF>("yr");
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<int>("refresh");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QStringList>("intFieldsAfter");
    QTest::addColumn<int>("warned");

    const QPointF x0(0, 1600), yl0(0, 400), yr0(0, 70);
    const QString e;
    auto row = [&](const char *name, QStringList fields, QPointF x, QPointF yl, QPointF yr, QString left,
                   QString right, int refresh, int speed, QStringList after, int warned) {
        QTest::newRow(name) << fields << x << yl << yr << left << right << refresh << speed << after
                            << warned;
    };
    row("all empty", {e, e, e, e, e, e, e}, x0, yl0, yr0, kHrrName, kThrName, 3, 10, {e, e}, 0);
    row("form defaults", {"1800", "400", "70", kHrrName, kThrName, "3", "10"}, {0, 1800}, yl0, yr0, kHrrName,
        kThrName, 3, 10, {"3", "10"}, 0);
    row("time axis alone", {"1800", e, e, e, e, e, e}, {0, 1800}, yl0, yr0, kHrrName, kThrName, 3, 10, {e, e},
        0);
    row("left range alone", {e, "250.5", e, e, e, e, e}, x0, {0, 250.5}, yr0, kHrrName, kThrName, 3, 10,
        {e, e}, 0);
    row("right range alone", {e, e, "90", e, e, e, e}, x0, yl0, {0, 90}, kHrrName, kThrName, 3, 10, {e, e},
        0);
    row("left name alone", {e, e, e, "HRR (kW)", e, e, e}, x0, yl0, yr0, "HRR (kW)", kThrName, 3, 10, {e, e},
        0);
    row("right name alone", {e, e, e, e, "总热释放", e, e}, x0, yl0, yr0, kHrrName, "总热释放", 3, 10, {e, e},
        0);
    row("blank name counts as text", {e, e, e, " ", e, e, e}, x0, yl0, yr0, " ", kThrName, 3, 10, {e, e}, 0);
    row("refresh 5", {e, e, e, e, e, "5", e}, x0, yl0, yr0, kHrrName, kThrName, 5, 10, {"5", e}, 0);
    row("speed 4", {e, e, e, e, e, e, "4"}, x0, yl0, yr0, kHrrName, kThrName, 3, 4, {e, "4"}, 0);
    row("range not a number", {e, "abc", e, e, e, e, e}, x0, yl0, yr0, kHrrName, kThrName, 3, 10, {e, e}, 0);
    row("range zero", {"0", e, e, e, e, e, e}, x0, yl0, yr0, kHrrName, kThrName, 3, 10, {e, e}, 0);
    row("range negative", {e, e, "-20", e, e, e, e}, x0, yl0, {-20, 0}, kHrrName, kThrName, 3, 10, {e, e}, 0);
    row("refresh zero refused", {e, e, e, e, e, "0", e}, x0, yl0, yr0, kHrrName, kThrName, 3, 10, {"3", e},
        1);
    row("refresh negative refused", {e, e, e, e, e, "-3", e}, x0, yl0, yr0, kHrrName, kThrName, 3, 10,
        {"3", e}, 1);
    row("refresh fraction refused", {e, e, e, e, e, "2.5", e}, x0, yl0, yr0, kHrrName, kThrName, 3, 10,
        {"3", e}, 1);
    row("refresh overflowing frames refused", {e, e, e, e, e, "85899346", e}, x0, yl0, yr0, kHrrName,
        kThrName, 3, 10, {"3", e}, 1);
    row("refresh largest accepted", {e, e, e, e, e, "85899345", e}, x0, yl0, yr0, kHrrName, kThrName,
        85899345, 10, {"85899345", e}, 0);
    row("speed letters refused", {e, e, e, e, e, e, "abc"}, x0, yl0, yr0, kHrrName, kThrName, 3, 10,
        {e, "10"}, 1);
    row("speed beyond int refused", {e, e, e, e, e, e, "99999999999"}, x0, yl0, yr0, kHrrName, kThrName, 3,
        10, {e, "10"}, 1);
    row("both refused, one warning", {e, e, e, e, e, "0", "-1"}, x0, yl0, yr0, kHrrName, kThrName, 3, 10,
        {"3", "10"}, 1);
    row("refused beside applied steps", {"900", e, e, "新名称", e, "x", "2"}, {0, 900}, yl0, yr0, "新名称",
        kThrName, 3, 2, {"3", "2"}, 1);
}

void TestChart::settings()
{
    QFETCH(QStringList, fields);
    QFETCH(QPointF, x);
    QFETCH(QPointF, yl);
    QFETCH(QPointF, yr);
    QFETCH(QString, leftName);
    QFETCH(QString, rightName);
    QFETCH(int, refresh);
    QFETCH(int, speed);
    QFETCH(QStringList, intFieldsAfter);
    QFETCH(int, warned);

    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    auto &ui = p.ui();
    QLineEdit *edits[] = {ui.SS_X_Range, ui.SS_YL_Range, ui.SS_YR_Range, ui.SS_YL_Name,
                          ui.SS_YR_Name, ui.SS_HZ,       ui.SS_SAVE_HZ};
    for (int i = 0; i < 7; ++i)
        edits[i]->setText(fields.at(i));
    const QString hrrLabel = ui.label_HRR->text();
    const QString thrLabel = ui.label_THR->text();
    QSignalSpy replots(ui.plot, &QCustomPlot::afterReplot);

    ui.btn_plot_Set->click();

    QCustomPlot *plot = ui.plot;
    QCOMPARE(range(plot->xAxis), x);
    QCOMPARE(range(plot->yAxis), yl);
    QCOMPARE(range(plot->yAxis2), yr);
    QCOMPARE(plot->yAxis->label(), leftName);
    QCOMPARE(plot->graph(0)->name(), leftName);
    QCOMPARE(plot->yAxis2->label(), rightName);
    QCOMPARE(plot->graph(1)->name(), rightName);
    QCOMPARE(ui.label_HRR->text(), fields.at(3).isEmpty() ? hrrLabel : leftName);
    QCOMPARE(ui.label_THR->text(), fields.at(4).isEmpty() ? thrLabel : rightName);
    QCOMPARE(p.refresh_seconds(), refresh);
    QCOMPARE(p.speed_factor(), speed);
    QCOMPARE(ui.SS_HZ->text(), intFieldsAfter.at(0));
    QCOMPARE(ui.SS_SAVE_HZ->text(), intFieldsAfter.at(1));
    QCOMPARE(p.hrr_name(), kHrrName);
    QCOMPARE(p.thr_name(), kThrName);
    QCOMPARE(replots.count(), 1);
    QCOMPARE(warnings(w).size(), warned);
    if (warned) {
        QMessageBox *box = warnings(w).first();
        QVERIFY(!box->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(box->text().contains(QStringLiteral("整数")));
    }
}

void TestChart::newNameReadoutReturnsAtNextPoint()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(5));
    MainWindow w;
    MainWindowProbe p(w);
    p.ui().SS_YL_Name->setText(QStringLiteral("热释放速率"));
    p.ui().SS_YR_Name->clear();
    p.ui().btn_plot_Set->click();
    QCOMPARE(p.ui().label_HRR->text(), QStringLiteral("热释放速率"));
    p.set_data_index(2);
    p.bush_time_out();
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 20");
    QCOMPARE(p.ui().label_THR->text(), kThrName + "= 2");
    QCOMPARE(p.ui().plot->yAxis->label(), QStringLiteral("热释放速率"));
    QCOMPARE(p.ui().plot->graph(0)->name(), QStringLiteral("热释放速率"));
}

void TestChart::tickWithoutNewRowChangesNothing()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(10));
    MainWindow w;
    MainWindowProbe p(w);
    QSignalSpy replots(p.ui().plot, &QCustomPlot::afterReplot);
    const QString hrrLabel = p.ui().label_HRR->text();

    p.bush_time_out(); // data_index 0 = shown_index 0
    p.set_data_index(4);
    p.bush_time_out();
    QCOMPARE(replots.count(), 1);
    for (int i = 0; i < 3; ++i)
        p.bush_time_out(); // same row again
    p.set_data_index(10);  // past the last row
    p.bush_time_out();

    QCOMPARE(replots.count(), 1);
    QCOMPARE(p.plot_keys(), Series{0});
    QCOMPARE(p.plot_hrr(), Series{40});
    QCOMPARE(p.plot_thr(), Series{4});
    QCOMPARE(p.shown_index(), 4);
    QCOMPARE(p.elapsed_seconds(), 3);
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 40");
    QVERIFY(p.ui().label_HRR->text() != hrrLabel);
    QCOMPARE(p.ui().plot->graph(0)->dataCount(), 1);
}

void TestChart::advance_data()
{
    // data_index is set to each step in turn, with one curve tick after each.
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<Series>("keys");
    QTest::addColumn<Series>("hrr");

    QTest::newRow("row 0 never plotted") << 5 << QVector<int>{0, 0, 0} << Series{} << Series{};
    QTest::newRow("one row") << 1 << QVector<int>{0, 1, 2} << Series{} << Series{};
    QTest::newRow("two rows") << 2 << QVector<int>{0, 1, 2, 3} << Series{0} << Series{10};
    QTest::newRow("first point at row 3")
        << 10 << QVector<int>{3, 4, 5} << Series{0, 3, 6} << Series{30, 40, 50};
    QTest::newRow("rows skipped in between")
        << 10 << QVector<int>{2, 5, 9} << Series{0, 3, 6} << Series{20, 50, 90};
    QTest::newRow("empty series") << 0 << QVector<int>{1, 2} << Series{} << Series{};
}

void TestChart::advance()
{
    QFETCH(int, rowCount);
    QFETCH(QVector<int>, steps);
    QFETCH(Series, keys);
    QFETCH(Series, hrr);

    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(rowCount));
    MainWindow w;
    MainWindowProbe p(w);
    for (int step : steps) {
        p.set_data_index(step);
        p.bush_time_out();
    }
    QCOMPARE(p.plot_keys(), keys);
    QCOMPARE(p.plot_hrr(), hrr);
    Series thr;
    for (double v : hrr)
        thr << v / 10;
    QCOMPARE(p.plot_thr(), thr);
    QCOMPARE(graphKeys(p.ui().plot->graph(0)), keys);
    QCOMPARE(graphKeys(p.ui().plot->graph(1)), keys);
    QCOMPARE(p.elapsed_seconds(), 3 * static_cast<int>(keys.size()));
}

void TestChart::refreshChangeStepsFromTheNextPoint()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(10));
    MainWindow w;
    MainWindowProbe p(w);
    for (int row = 1; row <= 3; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6}));
    p.ui().SS_HZ->setText(QStringLiteral("5"));
    p.ui().btn_plot_Set->click();
    QCOMPARE(p.refresh_seconds(), 5);
    for (int row = 4; row <= 5; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6, 9, 14}));
}

void TestChart::reloadDuringRun()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(10));
    scratch.write(QStringLiteral("second.csv"), QByteArray("0,0\n100,1\n200,2\n300,3\n400,4\n500,5\n"));
    MainWindow w;
    MainWindowProbe p(w);
    for (int row = 1; row <= 3; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    auto seen = answerNextFileDialog(scratch.file("second.csv"));
    p.ui().btn_data->click();
    QVERIFY(seen->found);
    QVERIFY(p.plot_keys().isEmpty());
    QCOMPARE(p.ui().plot->graph(0)->dataCount(), 3); // the chart keeps the old curves for now
    p.bush_time_out();                               // same row: nothing
    QCOMPARE(p.ui().plot->graph(0)->dataCount(), 3);
    p.set_data_index(4);
    p.bush_time_out();
    QCOMPARE(p.plot_keys(), Series{9});
    QCOMPARE(p.plot_hrr(), Series{400});
    QCOMPARE(graphKeys(p.ui().plot->graph(0)), Series{9});
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 400");
}

void TestChart::startAfterStopKeysFromZero()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(10));
    MainWindow w;
    MainWindowProbe p(w);
    p.start();
    for (int row = 1; row <= 2; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    p.stop();
    QVERIFY(!p.curve_timer().isActive());
    p.start();
    p.stop();
    QCOMPARE(p.elapsed_seconds(), 0);
    p.set_data_index(3);
    p.bush_time_out();
    QCOMPARE(p.plot_keys(), (Series{0, 3, 0}));
    QCOMPARE(p.plot_hrr(), (Series{10, 20, 30}));
    QCOMPARE(graphKeys(p.ui().plot->graph(0)), (Series{0, 0, 3})); // drawn in key order
}

void TestChart::grabShowsVideoThroughChart()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 3));
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n200,30\n300,50\n350,60\n"));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    p.run_time_out();
    p.ui().SS_HZ->setText(QStringLiteral("300"));
    p.ui().btn_plot_Set->click();
    for (int row = 1; row <= 4; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    QCOMPARE(p.plot_keys(), (Series{0, 300, 600, 900}));

    QCustomPlot *plot = p.ui().plot;
    const QPoint origin = plot->mapTo(p.ui().TOP, QPoint(0, 0));
    const cv::Mat top = grabBgr(p.ui().TOP);
    if (qEnvironmentVariableIsSet("VELASTRA_DUMP"))
        p.ui().TOP->grab().save(qEnvironmentVariable("VELASTRA_DUMP"));
    const cv::Scalar red(0, 0, 255), green(0, 255, 0), white(255, 255, 255);

    // Where the chart draws nothing, the video shows through.
    for (const QPointF &at : {QPointF(1450, 225), QPointF(1250, 125), QPointF(1550, 325)}) {
        const QPoint px = origin + QPoint(qRound(plot->xAxis->coordToPixel(at.x())),
                                          qRound(plot->yAxis->coordToPixel(at.y())));
        QVERIFY2(near(top.at<cv::Vec3b>(px.y(), px.x()), kFixtureGround, 40),
                 qPrintable(QStringLiteral("chart is opaque at %1,%2").arg(px.x()).arg(px.y())));
    }
    // The curves, away from the axes.
    const cv::Rect inner = toCv(plot->axisRect()->rect().adjusted(30, 30, -30, -30).translated(origin));
    QVERIFY(countNear(top, inner, red, 60) > 200);
    QVERIFY(countNear(top, inner, green, 60) > 200);
    // The readouts and the legend.
    const QRect hrr = p.ui().label_HRR->geometry(), thr = p.ui().label_THR->geometry();
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 350");
    QVERIFY(countNear(top, toCv(hrr), red, 60) > 50);
    QVERIFY(countNear(top, toCv(thr), green, 60) > 50);
    const QRect legend = plot->legend->outerRect().translated(origin);
    QVERIFY(countNear(top, toCv(legend), white, 40) > 100);
}

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
