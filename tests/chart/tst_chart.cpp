/*
 * Tests the curve chart at two levels. The small functions behind it (rows due, axis fitting, tick
 * rounding, readout text) are called directly with tables of inputs and results. The rest builds a
 * real MainWindow and drives it through MainWindowProbe: a scratch data file is written before the
 * window is constructed, set_data_index() says which row the run has reached, and bush_time_out()
 * plays one curve tick. The tests then compare the plotted series, the data held by the graphs,
 * the labels and the elapsed test time, and in some cases the pixels of a grab.
 */
#include "chart/curvestep.h"
#include "chart/readout.h"
#include "app/language.h"
#include "chart/axisfit.h"
#include "chart/decimalticker.h"
#include "chart/settings.h"
#include "common/probe.h"
#include "common/testsupport.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include <qcustomplot.h>

using namespace testsupport;

using Series = QVector<double>;

namespace {

// The default names serve three places at once: the axis label, the graph's name in the legend and
// the front of the readout. Expected readouts are built from them, as in kHrrName + "= 40".
const QString kHrrName = QStringLiteral("产品HRR实时热释放(kW)");
const QString kThrName = QStringLiteral("THR总热释放(MJ)");

// One case of the settings button: the seven fields in the form's order (SS_X_Range, SS_YL_Range,
// SS_YR_Range, SS_YL_Name, SS_YR_Name, SS_HZ, SS_SAVE_HZ) and what they lead to.
struct SettingsCase {
    // Has to hold seven entries, since settings() indexes 0 to 6.
    QStringList fields;
    // Each point holds an axis range as (lower, upper). The initial values here and below are
    // those of a window just set up, so a row states only what differs.
    QPointF x{0, 1600}, yl{0, 400}, yr{0, 70};
    QString left = kHrrName, right = kThrName;
    int refresh = 3, speed = 10;
    // Needs both entries even when nothing is expected, because settings() reads at(0) and at(1).
    QStringList after{QString(), QString()}; // what SS_HZ and SS_SAVE_HZ show afterwards
    // If filled, it has three entries, and an empty one again means "as typed". settings() also
    // uses it to choose which warning text to look for.
    QStringList rangesAfter;                 // what the three range fields show afterwards; empty: as typed
    // Number of message boxes from one click: 0 or 1 in the table, as several refusals share one
    // box.
    int warned = 0;
};

// Packs both bounds into one value, so that a single QCOMPARE checks them and prints both on
// failure.
QPointF range(const QCPAxis *axis)
{
    return {axis->range().lower, axis->range().upper};
}

// Reads the keys the graph itself holds, in key order. The series behind p.plot_keys() can differ
// from them for a while: reloadDuringRun() expects it empty while the graph still has 4 points.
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
    // rows(3) gives "0,0\n10,1\n20,2\n"; rows(0) gives no bytes, hence an empty file.
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += QByteArray::number(10 * i) + ',' + QByteArray::number(i) + '\n';
    return bytes;
}

cv::Mat grabBgr(QWidget *widget)
{
    // BGR888 has OpenCV's channel order, so the pixels can be taken over without swapping.
    const QImage image = convertedHere(widget->grab().toImage(), QImage::Format_BGR888);
    // The Mat made here only points into the image's buffer, which dies with `image` on return;
    // clone() gives the caller its own copy. The line length is passed on because QImage pads its
    // scan lines, so a row can be longer than 3 bytes times the width.
    return cv::Mat(image.height(), image.width(), CV_8UC3, const_cast<uchar *>(image.constBits()),
                   static_cast<size_t>(image.bytesPerLine()))
        .clone();
}

// Uses width and height rather than the right and bottom edges, since QRect::right() is x + width
// - 1 and would lose a pixel.
cv::Rect toCv(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

// Lets a whole SettingsCase be one column of a Qt Test table. The macro specialises a template of
// Qt's, so it must stand outside the unnamed namespace and before the first
// addColumn<SettingsCase>().
Q_DECLARE_METATYPE(SettingsCase)

class TestChart : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs a slot with its table by name alone:
    // `x_data` fills the rows for `x`. Renaming one of a pair without the other cuts the test off
    // from its data.
    void dueRows_data();
    void dueRows();
    void fittedAxes_data();
    void fittedAxes();
    void decimalSnapped_data();
    void decimalSnapped();
    void decimalTickerKeepsTheLastTick_data();
    void decimalTickerKeepsTheLastTick();
    void readoutText_data();
    void readoutText();
    void setUp();
    void settings_data();
    void settings();
    void newNameReadoutKeptAtNextPoint();
    void tickWithoutNewRowChangesNothing();
    void advance_data();
    void advance();
    void refreshChangeStepsFromTheNextPoint();
    void reloadDuringRun();
    void startAfterStopGoesOnInTestTime();
    void grabShowsVideoThroughChart();
    void readoutsShowTheWholeValue_data();
    void readoutsShowTheWholeValue();
    void timeLabelsStandApart_data();
    void timeLabelsStandApart();
};

// The expected rows run from `first` to `last` inclusive, and a `last` below `first` means none is
// due. Once the row has moved on, they begin at 0 if fresh, else at shown + 1, and end at the
// smaller of row and rows - 1. Row 9 with row 2 shown and 5 rows of data gives 3 to 4.
void TestChart::dueRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // A row equal to the shown one yields nothing even when fresh, so row 0 is not drawn until the
    // index leaves it.
    QTest::newRow("not moved from row 0") << 0 << 0 << 5 << true << 0 << -1;
    QTest::newRow("moved on: rows 0 and 1") << 1 << 0 << 5 << true << 0 << 1;
    QTest::newRow("late first tick: every row") << 3 << 0 << 5 << true << 0 << 3;
    QTest::newRow("not moved") << 2 << 2 << 5 << false << 0 << -1;
    QTest::newRow("next row") << 3 << 2 << 5 << false << 3 << 3;
    QTest::newRow("rows in between") << 7 << 2 << 10 << false << 3 << 7;
    QTest::newRow("last row") << 4 << 3 << 5 << false << 4 << 4;
    QTest::newRow("past the data, all shown") << 5 << 4 << 5 << false << 5 << 4;
    QTest::newRow("past the data, the rest") << 9 << 2 << 5 << false << 3 << 4;
    QTest::newRow("past the data at the first tick") << 9 << 0 << 3 << true << 0 << 2;
    // `fresh` outweighs `shown`: though 5 counts as shown, the new data is due from row 0.
    QTest::newRow("reloaded: from row 0") << 6 << 5 << 10 << true << 0 << 6;
    QTest::newRow("no data") << 1 << 0 << 0 << true << 0 << -1;
    QTest::newRow("one row") << 1 << 0 << 1 << true << 0 << 0;
}

void TestChart::dueRows()
{
    QFETCH(int, row);
    QFETCH(int, shown);
    QFETCH(int, rows);
    QFETCH(bool, fresh);
    QFETCH(int, first);
    QFETCH(int, last);
    const velastra::DueRows due = velastra::due_rows(row, shown, rows, fresh);
    // The bounds are compared only when rows are due. For an empty result only any() is checked,
    // so 0 to -1 and 5 to 4 in the table mean the same.
    QCOMPARE(due.any(), first <= last);
    if (due.any()) {
        QCOMPARE(due.first, first);
        QCOMPARE(due.last, last);
    }
}

void TestChart::fittedAxes_data()
{
    // The largest value or the span, the maximum fitted above it, and the time axis fitted to it.
    QTest::addColumn<double>("value");
    // A value already on a step tells the two results apart: 400 must rise to 450 as a maximum, to
    // leave room above the curve, but stays 400 as a time axis, where the curve may end at the
    // edge. Off a step they agree: 1234.56 gives 1400 for both.
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("timeAxis");
    QTest::newRow("room corner, 3 MW") << 3000.0 << 3500.0 << 3000.0;
    QTest::newRow("SBI peak") << 266.09 << 300.0 << 300.0;
    QTest::newRow("just below a step") << 346.65 << 350.0 << 350.0;
    QTest::newRow("on a step: above it") << 400.0 << 450.0 << 400.0;
    QTest::newRow("1234.56") << 1234.56 << 1400.0 << 1400.0;
    QTest::newRow("THR in MJ") << 7.2 << 8.0 << 8.0;
    QTest::newRow("2-minute sample") << 119.6 << 120.0 << 120.0;
    QTest::newRow("5-minute cone test") << 300.0 << 350.0 << 300.0;
    QTest::newRow("SBI, 21 minutes") << 1260.0 << 1400.0 << 1400.0;
    QTest::newRow("small") << 0.123456 << 0.14 << 0.14;
    // Zero, negative values and NaN all fall back to 1, so the axis keeps a length above 0.
    QTest::newRow("nothing above 0") << 0.0 << 1.0 << 1.0;
    QTest::newRow("negative") << -5.0 << 1.0 << 1.0;
    QTest::newRow("not a number") << qQNaN() << 1.0 << 1.0;
}

void TestChart::fittedAxes()
{
    QFETCH(double, value);
    QFETCH(double, maximum);
    QFETCH(double, timeAxis);
    QCOMPARE(velastra::fitted_axis_maximum(value), maximum);
    QCOMPARE(velastra::fitted_time_axis(value), timeAxis);
    // Checks the strict "above", which the fuzzy QCOMPARE cannot. NaN skips it as well, since any
    // ordered comparison with NaN is false.
    if (value > 0)
        QVERIFY(velastra::fitted_axis_maximum(value) > value);
}

void TestChart::decimalSnapped_data()
{
    // A short decimal, and whether the value given is a rounding error away from it.
    QTest::addColumn<double>("decimal");
    // How many representable doubles the input lies away from the decimal: one below, none or one
    // above.
    QTest::addColumn<int>("ulps");
    for (const double decimal :
         {0.5, 0.1, 0.02, 0.025, 0.001, 0.0005, 2.5e-5, 1.0, 25.0, 250.0, 5000.0, 2.5e6}) {
        // Twelve decimals with three offsets make 36 rows, named like "0.025 -1" and "0.025 +1".
        for (const int ulps : {-1, 0, 1})
            QTest::addRow("%g %+d", decimal, ulps) << decimal << ulps;
    }
}

void TestChart::decimalSnapped()
{
    QFETCH(double, decimal);
    QFETCH(int, ulps);
    double value = decimal;
    // nextafter() moves to the neighbouring double in the direction of its second argument. The
    // decimals are all above 0, so heading for 0 goes down by one.
    if (ulps != 0)
        value = std::nextafter(decimal, ulps > 0 ? qInf() : 0.0);
    QCOMPARE(velastra::decimal_snapped(value), decimal); // QCOMPARE is fuzzy: the bits as well
    QVERIFY(velastra::decimal_snapped(value) == decimal);
}

void TestChart::decimalTickerKeepsTheLastTick_data()
{
    // Each upper bound is a whole number of steps: 0.006 is 6 of 0.001, 0.0035 is 7 of 0.0005, 6.5
    // is 13 of 0.5 and 350 is 14 of 25. The last tick therefore belongs exactly on the bound.
    // Computed a rounding error too high, it would lie outside the range.
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("tickCount");
    QTest::newRow("THR of a small specimen, 0.001 steps") << 0.006 << 5;
    QTest::newRow("0.0005 steps") << 0.0035 << 7;
    QTest::newRow("THR, 0.5 steps") << 6.5 << 10;
    QTest::newRow("HRR, 25 steps") << 350.0 << 10;
}

void TestChart::decimalTickerKeepsTheLastTick()
{
    QFETCH(double, upper);
    QFETCH(int, tickCount);
    velastra::DecimalTicker ticker;
    ticker.setTickCount(tickCount);
    QVector<double> ticks;
    // The two null pointers stand for the sub ticks and the tick labels, which this test does not
    // ask for.
    ticker.generate(QCPRange(0, upper), QLocale::c(), QLatin1Char('g'), 6, ticks, nullptr, nullptr);
    QVERIFY(!ticks.isEmpty());
    QCOMPARE(ticks.first(), 0.0);
    // Compared with == because QCOMPARE would let a last-bit difference pass. The failure message
    // prints 17 significant digits, enough to make such a difference visible.
    QVERIFY2(ticks.last() == upper, qPrintable(QString::number(ticks.last(), 'g', 17)));
}

void TestChart::readoutText_data()
{
    // Six significant digits are expected, not six decimals: 123.456789 reads 123.457, and 1234567
    // turns into 1.23457e+06.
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
    // Declared before the window, here and in the tests below, so that it is destroyed after it.
    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    QCustomPlot *plot = p.ui().plot;

    // The video lies beneath the plot. With the opaque attribute set, Qt would take it that the
    // widget paints all its pixels and would not draw what is behind it.
    // grabShowsVideoThroughChart() checks the result in pixels.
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
    // The right axis keeps the library's tick count, so the expected number comes from a fresh
    // ticker instead of being written down here.
    QCOMPARE(plot->yAxis2->ticker()->tickCount(), QCPAxisTicker().tickCount());

    // A separate axis, not added to the axis rect, supplies the library's default tick lengths for
    // the comparison with yAxis2 below. Only the time axis and the left axis have lengths of their
    // own.
    const QCPAxis defaults(plot->axisRect(), QCPAxis::atRight);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        QCOMPARE(axis->tickLengthIn(), 10);
        QCOMPARE(axis->subTickLengthIn(), 6);
        QCOMPARE(axis->subTickLengthOut(), 0);
    }
    QCOMPARE(plot->yAxis2->tickLengthIn(), defaults.tickLengthIn());
    QCOMPARE(plot->yAxis2->subTickLengthIn(), defaults.subTickLengthIn());

    // Colour ties a curve to its scale: HRR and the left axis are red, THR and the right axis
    // green. The time axis is red too.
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
        // Only the size differs from the application's font; the family has to stay the default
        // one.
        QCOMPARE(axis->labelFont().family(), QFont().family());
    }

    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plot->graph(0)->keyAxis(), plot->xAxis);
    QCOMPARE(plot->graph(0)->valueAxis(), plot->yAxis);
    QCOMPARE(plot->graph(1)->keyAxis(), plot->xAxis);
    QCOMPARE(plot->graph(1)->valueAxis(), plot->yAxis2);
    QCOMPARE(plot->graph(0)->pen(), QPen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // QPen's comparison includes cap and join style, so they are spelled out although they are
    // Qt's defaults.
    QCOMPARE(plot->graph(1)->pen(),
             QPen(QBrush(Qt::green), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(plot->graph(0)->name(), kHrrName);
    QCOMPARE(plot->graph(1)->name(), kThrName);
    QCOMPARE(plot->legend->itemCount(), 2);
    QVERIFY(plot->legend->hasItemWithPlottable(plot->graph(0)));
    QVERIFY(plot->legend->hasItemWithPlottable(plot->graph(1)));
    QCOMPARE(plot->graph(0)->dataCount(), 0);
    // With no interaction flags the mouse can neither drag, zoom nor select, so the ranges stay as
    // the code set them.
    QCOMPARE(plot->interactions(), QCP::Interactions());
}

void TestChart::settings_data()
{
    QTest::addColumn<SettingsCase>("c");

    // A field left empty, which leaves its setting as it was.
    const QString e;
    // Each row names the fields typed and how its expectations differ from the set-up values.
    auto add = [](const char *name, const QStringList &fields,
                  const std::function<void(SettingsCase &)> &expect = {}) {
        // Starts from the member initialisers, so a row without `expect` demands that the click
        // changed no setting.
        SettingsCase c;
        c.fields = fields;
        // Calling an empty std::function would throw std::bad_function_call.
        if (expect)
            expect(c);
        QTest::newRow(name) << c;
    };
    add("all empty", {e, e, e, e, e, e, e});
    // 1800 is the only value here that differs from the set-up state. `after` is given as well
    // because accepted fields go on showing what was typed.
    add("form defaults", {"1800", "400", "70", kHrrName, kThrName, "3", "10"}, [](SettingsCase &c) {
        c.x = {0, 1800};
        c.after = QStringList{"3", "10"};
    });
    add("time axis alone", {"1800", e, e, e, e, e, e}, [](SettingsCase &c) { c.x = {0, 1800}; });
    add("left range alone", {e, "250.5", e, e, e, e, e}, [](SettingsCase &c) { c.yl = {0, 250.5}; });
    add("right range alone", {e, e, "90", e, e, e, e}, [](SettingsCase &c) { c.yr = {0, 90}; });
    add("left name alone", {e, e, e, "HRR (kW)", e, e, e}, [](SettingsCase &c) { c.left = "HRR (kW)"; });
    add("right name alone", {e, e, e, e, "总热释放", e, e}, [](SettingsCase &c) { c.right = "总热释放"; });
    // Only an empty string means "unchanged" for a name. A single space is taken as the new name,
    // while the same space in a range field is refused further down.
    add("blank name counts as text", {e, e, e, " ", e, e, e}, [](SettingsCase &c) { c.left = " "; });
    add("refresh 5", {e, e, e, e, e, "5", e}, [](SettingsCase &c) {
        c.refresh = 5;
        c.after = QStringList{"5", ""};
    });
    add("speed 4", {e, e, e, e, e, e, "4"}, [](SettingsCase &c) {
        c.speed = 4;
        c.after = QStringList{"", "4"};
    });
    // A range that is not a number above 0 is refused with a warning; its field shows the value kept.
    auto refusedRanges = [](const QStringList &shown) {
        // Builds the expectation for a refused range. The list gives the text put back into each
        // refused field: {e, "400", e} means that SS_YL_Range shows 400 again and the other two
        // stay as typed. The ranges themselves keep their set-up values.
        return [shown](SettingsCase &c) {
            c.rangesAfter = shown;
            c.warned = 1;
        };
    };
    add("range not a number", {e, "abc", e, e, e, e, e}, refusedRanges({e, "400", e}));
    add("range zero", {"0", e, e, e, e, e, e}, refusedRanges({"1600", e, e}));
    add("range negative", {e, e, "-20", e, e, e, e}, refusedRanges({e, e, "70"}));
    add("range blank", {" ", e, e, e, e, e, e}, refusedRanges({"1600", e, e}));
    add("range infinite", {e, "inf", e, e, e, e, e}, refusedRanges({e, "400", e}));
    add("all three refused, one warning", {"x", "-5", "0", e, e, e, e}, refusedRanges({"1600", "400", "70"}));
    // Fields are judged one by one: 600 is applied although -5 beside it is refused.
    add("range refused beside one applied", {"600", "-5", e, e, e, e, e}, [](SettingsCase &c) {
        c.x = {0, 600};
        c.rangesAfter = QStringList{"600", "400", ""};
        c.warned = 1;
    });
    // The field goes back to 3, the refresh still in force.
    const auto refusedRefresh = [](SettingsCase &c) {
        c.after = QStringList{"3", ""};
        c.warned = 1;
    };
    add("refresh zero refused", {e, e, e, e, e, "0", e}, refusedRefresh);
    add("refresh negative refused", {e, e, e, e, e, "-3", e}, refusedRefresh);
    add("refresh fraction refused", {e, e, e, e, e, "2.5", e}, refusedRefresh);
    // The limit lies where the seconds times 25 still fit an int: 85899345 * 25 is 2147483625,
    // while 85899346 * 25 is 2147483650 and exceeds 2147483647. The next row takes the largest
    // value that fits.
    add("refresh overflowing frames refused", {e, e, e, e, e, "85899346", e}, refusedRefresh);
    add("refresh largest accepted", {e, e, e, e, e, "85899345", e}, [](SettingsCase &c) {
        c.refresh = 85899345;
        c.after = QStringList{"85899345", ""};
    });
    const auto refusedSpeed = [](SettingsCase &c) {
        c.after = QStringList{"", "10"};
        c.warned = 1;
    };
    add("speed letters refused", {e, e, e, e, e, e, "abc"}, refusedSpeed);
    // Digits only, but too large for an int, so it has to be refused rather than cut down to some
    // other number.
    add("speed beyond int refused", {e, e, e, e, e, e, "99999999999"}, refusedSpeed);
    add("both refused, one warning", {e, e, e, e, e, "0", "-1"}, [](SettingsCase &c) {
        c.after = QStringList{"3", "10"};
        c.warned = 1;
    });
    // A refused refresh holds back none of its neighbours: the time axis, the left name and the
    // speed are applied in the same click, and SS_HZ returns to 3.
    add("refused beside applied steps", {"900", e, e, "新名称", e, "x", "2"}, [](SettingsCase &c) {
        c.x = {0, 900};
        c.left = "新名称";
        c.speed = 2;
        c.after = QStringList{"3", "2"};
        c.warned = 1;
    });
}

void TestChart::settings()
{
    QFETCH(SettingsCase, c);
    const QStringList &fields = c.fields;

    ScratchDir scratch;
    MainWindow w;
    MainWindowProbe p(w);
    auto &ui = p.ui();
    // Same order as SettingsCase::fields; the two are matched by index.
    QLineEdit *edits[] = {ui.SS_X_Range, ui.SS_YL_Range, ui.SS_YR_Range, ui.SS_YL_Name,
                          ui.SS_YR_Name, ui.SS_HZ,       ui.SS_SAVE_HZ};
    for (int i = 0; i < 7; ++i)
        edits[i]->setText(fields.at(i));
    // Kept from before the click, because an empty name field must leave the whole readout
    // untouched.
    const QString hrrLabel = ui.label_HRR->text();
    const QString thrLabel = ui.label_THR->text();
    // Created after the window is set up, so that it counts only the replots from the click on.
    QSignalSpy replots(ui.plot, &QCustomPlot::afterReplot);

    ui.btn_plot_Set->click();

    QCustomPlot *plot = ui.plot;
    QCOMPARE(range(plot->xAxis), c.x);
    QCOMPARE(range(plot->yAxis), c.yl);
    QCOMPARE(range(plot->yAxis2), c.yr);
    QCOMPARE(plot->yAxis->label(), c.left);
    QCOMPARE(plot->graph(0)->name(), c.left);
    QCOMPARE(plot->yAxis2->label(), c.right);
    QCOMPARE(plot->graph(1)->name(), c.right);
    // A typed name replaces the whole readout, value included. The value comes back with the next
    // point, as newNameReadoutKeptAtNextPoint() shows.
    QCOMPARE(ui.label_HRR->text(), fields.at(3).isEmpty() ? hrrLabel : c.left);
    QCOMPARE(ui.label_THR->text(), fields.at(4).isEmpty() ? thrLabel : c.right);
    QCOMPARE(p.refresh_seconds(), c.refresh);
    QCOMPARE(p.speed_factor(), c.speed);
    QCOMPARE(ui.SS_HZ->text(), c.after.at(0));
    QCOMPARE(ui.SS_SAVE_HZ->text(), c.after.at(1));
    // The isEmpty() test on the list comes first, since at(i) must not be called on an empty one.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(edits[i]->text(), c.rangesAfter.isEmpty() || c.rangesAfter.at(i).isEmpty()
                                       ? fields.at(i)
                                       : c.rangesAfter.at(i));
    QCOMPARE(p.hrr_name(), c.left); // the readouts follow the axes
    QCOMPARE(p.thr_name(), c.right);
    // One replot for the whole form, however many fields were filled in, and also when all were
    // empty.
    QCOMPARE(replots.count(), 1);
    QCOMPARE(warnings(w).size(), c.warned);
    if (c.warned) {
        QMessageBox *box = warnings(w).first();
        // A modal box run by exec() would hold up the click until someone closed it, and the test
        // would not get here.
        QVERIFY(!box->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(box->text().contains(QStringLiteral("未被采用")));
        // A refused range is explained with "大于 0" (above 0), a refused refresh or speed with "整数"
        // (whole number). The table has no row that refuses both kinds, so one of the texts is
        // enough.
        QVERIFY(box->text().contains(c.rangesAfter.isEmpty() ? QStringLiteral("整数")
                                                             : QStringLiteral("大于 0")));
    }
}

void TestChart::newNameReadoutKeptAtNextPoint()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(5));
    MainWindow w;
    MainWindowProbe p(w);
    p.ui().SS_YL_Name->setText(QStringLiteral("热释放速率"));
    p.ui().SS_YR_Name->clear();
    p.ui().btn_plot_Set->click();
    QCOMPARE(p.ui().label_HRR->text(), QStringLiteral("热释放速率"));
    // Row 2 holds HRR 20 and THR 2. The tick puts the values behind the names in force: the new
    // one on the left, the default on the right.
    p.set_data_index(2);
    p.bush_time_out();
    QCOMPARE(p.ui().label_HRR->text(), QStringLiteral("热释放速率= 20"));
    QCOMPARE(p.ui().label_THR->text(), kThrName + "= 2"); // an empty field changes nothing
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
    QCOMPARE(replots.count(), 0);
    // Jumping from 0 to 4 brings rows 0 to 4 in a single tick, with a single replot.
    p.set_data_index(4);
    p.bush_time_out();
    QCOMPARE(replots.count(), 1);
    for (int i = 0; i < 3; ++i)
        p.bush_time_out(); // same row again

    QCOMPARE(replots.count(), 1);
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6, 9, 12}));
    QCOMPARE(p.plot_hrr(), (Series{0, 10, 20, 30, 40}));
    QCOMPARE(p.plot_thr(), (Series{0, 1, 2, 3, 4}));
    QCOMPARE(p.shown_index(), 4);
    // Elapsed time is that of the next row, not of the last one drawn: five rows at 3 s stand at 0
    // to 12, so it reads 15.
    QCOMPARE(p.elapsed_seconds(), 15);
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 40");
    QVERIFY(p.ui().label_HRR->text() != hrrLabel);
    QCOMPARE(p.ui().plot->graph(0)->dataCount(), 5);

    // Past the last row: the rows up to it once, then nothing more.
    p.set_data_index(10);
    // Index 10 lies just past the ten rows, so rows 5 to 9 are added and the last stands at 9 * 3
    // = 27 s. Index 11 then finds nothing left and causes no replot.
    p.bush_time_out();
    p.set_data_index(11);
    p.bush_time_out();
    QCOMPARE(replots.count(), 2);
    QCOMPARE(p.plot_keys().size(), 10);
    QCOMPARE(p.plot_keys().last(), 27.0);
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 90");
}

void TestChart::advance_data()
{
    // data_index is set to each step in turn, with one curve tick after each. Each row stands at
    // its own test time, 3 s apart from row 0 at 0, and no row is left out.
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<Series>("keys");
    QTest::addColumn<Series>("hrr");

    // The index stays at 0, the row that counts as shown from the start, so no point is drawn.
    QTest::newRow("not moved from row 0") << 5 << QVector<int>{0, 0, 0} << Series{} << Series{};
    QTest::newRow("one row") << 1 << QVector<int>{0, 1, 2} << Series{0} << Series{0};
    QTest::newRow("two rows") << 2 << QVector<int>{0, 1, 2, 3} << Series{0, 3} << Series{0, 10};
    QTest::newRow("first tick at row 3")
        << 10 << QVector<int>{3, 4, 5} << Series{0, 3, 6, 9, 12, 15} << Series{0, 10, 20, 30, 40, 50};
    QTest::newRow("rows passed in between")
        << 10 << QVector<int>{2, 5, 9} << Series{0, 3, 6, 9, 12, 15, 18, 21, 24, 27}
        << Series{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    // Index 7 is beyond the three rows and draws all of them at once; index 8 adds nothing.
    QTest::newRow("past the data") << 3 << QVector<int>{7, 8} << Series{0, 3, 6} << Series{0, 10, 20};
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
    // rows() writes HRR 10 * i and THR i, so the THR expected is a tenth of the HRR.
    Series thr;
    for (double v : hrr)
        thr << v / 10;
    QCOMPARE(p.plot_thr(), thr);
    // The series and both graphs are compared separately, as a point could reach one and not the
    // others.
    QCOMPARE(graphKeys(p.ui().plot->graph(0)), keys);
    QCOMPARE(graphKeys(p.ui().plot->graph(1)), keys);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(keys[i], 3.0 * i); // row i at its test time
    // One step beyond the last key: after five rows the last key is 12 and the elapsed time 15.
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
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6, 9}));
    // Rows 0 to 3 are drawn by now, and the time of row 4 is already fixed at 12.
    p.ui().SS_HZ->setText(QStringLiteral("5"));
    p.ui().btn_plot_Set->click();
    QCOMPARE(p.refresh_seconds(), 5);
    for (int row = 4; row <= 5; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    // Row 4 still stands at 12, from the old step of 3. The new step of 5 first counts from there,
    // putting row 5 at 17.
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6, 9, 12, 17}));
}

void TestChart::reloadDuringRun()
{
    ScratchDir scratch;
    scratch.write(QStringLiteral("data.csv"), rows(10));
    // HRR in steps of 100 tells these rows from those of the first file, which go in steps of 10.
    scratch.write(QStringLiteral("second.csv"), QByteArray("0,0\n100,1\n200,2\n300,3\n400,4\n500,5\n"));
    MainWindow w;
    MainWindowProbe p(w);
    for (int row = 1; row <= 3; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    // Has to be set up before the click, since the click opens the dialog it answers.
    auto seen = answerNextFileDialog(scratch.file("second.csv"));
    p.ui().btn_data->click();
    QVERIFY(seen->found);
    // Loading empties the plotted series at once, but the graphs are redrawn only when a new row
    // is due.
    QVERIFY(p.plot_keys().isEmpty());
    QCOMPARE(p.ui().plot->graph(0)->dataCount(), 4); // the chart keeps the old curves for now
    p.bush_time_out();                               // same row: nothing
    QCOMPARE(p.ui().plot->graph(0)->dataCount(), 4);
    // The run's index goes on from 3 to 4 while the new data starts at row 0, so this one tick
    // draws five rows with times counted from 0 again.
    p.set_data_index(4);
    p.bush_time_out();
    // The new file is drawn from its row 0, each row at its own time.
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6, 9, 12}));
    QCOMPARE(p.plot_hrr(), (Series{0, 100, 200, 300, 400}));
    QCOMPARE(graphKeys(p.ui().plot->graph(0)), (Series{0, 3, 6, 9, 12}));
    QCOMPARE(p.ui().label_HRR->text(), kHrrName + "= 400");
}

void TestChart::startAfterStopGoesOnInTestTime()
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
    // A start and stop without a tick in between must not move the test time: rows 0 to 2 are
    // drawn, so it stays at 9.
    p.start();
    p.stop();
    QCOMPARE(p.elapsed_seconds(), 9);
    // The index jumps over rows 3 and 4. They are still drawn, at 9 and 12 s, and row 5 follows at
    // 15, so the pause leaves no gap in the curve.
    p.set_data_index(5);
    p.bush_time_out();
    QCOMPARE(p.plot_keys(), (Series{0, 3, 6, 9, 12, 15}));
    QCOMPARE(p.plot_hrr(), (Series{0, 10, 20, 30, 40, 50}));
    QCOMPARE(graphKeys(p.ui().plot->graph(0)), (Series{0, 3, 6, 9, 12, 15}));
}

void TestChart::grabShowsVideoThroughChart()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 3));
    // The last values, 350 and 60, stay below the axis maxima of 400 and 70, so both curves lie
    // inside the chart.
    scratch.write(QStringLiteral("data.csv"), QByteArray("0,0\n100,10\n200,30\n300,50\n350,60\n"));
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    p.run_time_out();
    // Set before the first tick, so that every step is 300 s. The five rows then reach from 0 to
    // 1200 on an axis up to 1600, which leaves the right part free for the video check.
    p.ui().SS_HZ->setText(QStringLiteral("300"));
    p.ui().btn_plot_Set->click();
    for (int row = 1; row <= 4; ++row) {
        p.set_data_index(row);
        p.bush_time_out();
    }
    QCOMPARE(p.plot_keys(), (Series{0, 300, 600, 900, 1200}));

    QCustomPlot *plot = p.ui().plot;
    // The grab is of TOP, while the chart gives positions relative to the plot; this offset
    // converts them.
    const QPoint origin = plot->mapTo(p.ui().TOP, QPoint(0, 0));
    const cv::Mat top = grabBgr(p.ui().TOP);
    // If the variable is set, the picture is saved under its value as a file name.
    // readoutsShowTheWholeValue() uses the same variable as a folder.
    if (qEnvironmentVariableIsSet("VELASTRA_DUMP"))
        p.ui().TOP->grab().save(qEnvironmentVariable("VELASTRA_DUMP"));
    // In the grab's order of blue, green, red.
    const cv::Scalar red(0, 0, 255), green(0, 255, 0), white(255, 255, 255);

    // Where the chart draws nothing, the video shows through.
    for (const QPointF &at : {QPointF(1450, 225), QPointF(1250, 125), QPointF(1550, 325)}) {
        // The points are given in axis units, seconds and left-axis values. All lie to the right
        // of 1200, where the curves end.
        const QPoint px = origin + QPoint(qRound(plot->xAxis->coordToPixel(at.x())),
                                          qRound(plot->yAxis->coordToPixel(at.y())));
        // OpenCV's at() takes the row first, hence y before x.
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
    // The legend's rectangle is relative to the plot, so unlike the labels it needs the offset.
    const QRect legend = plot->legend->outerRect().translated(origin);
    QVERIFY(countNear(top, toCv(legend), white, 40) > 100);
}

void TestChart::readoutsShowTheWholeValue_data()
{
    QTest::addColumn<QByteArray>("language"); // VELASTRA_LANGUAGE
    QTest::addColumn<QString>("name");        // typed into SS_YL_Name; empty: the default name
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown"); // how the value reads at the end of the readout
    // Each value is tried in both languages, because the default names differ in width and leave
    // different room for the number.
    for (const QByteArray &language : {QByteArray("zh"), QByteArray("en")}) {
        // newRow() copies the name, so the joined temporary string need not outlive the call.
        auto row = [&language](const char *what) -> QTestData & {
            return QTest::newRow((language + ", " + what).constData());
        };
        row("1234.56") << language << QString() << 1234.56 << "= 1234.56";
        row("-0.123456") << language << QString() << -0.123456 << "= -0.123456";
        row("266.09") << language << QString() << 266.09 << "= 266.09";
        row("exponent") << language << QString() << -1234567.0 << "= -1.23457e+06";
        // Too long to be sure of fitting: here the name may be shortened, but the value at the end
        // must stay whole.
        row("long name") << language << QStringLiteral("试样燃烧器合计热释放速率 HRR total of specimen (kW)")
                         << 1234.56 << "= 1234.56";
    }
}

void TestChart::readoutsShowTheWholeValue()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(QString, shown);
    ScratchDir scratch;
    // The language has to be set before the translation is installed and the window built. It is
    // removed again right away, so that later tests do not inherit it.
    qputenv("VELASTRA_LANGUAGE", language);
    // Held in a variable declared before the window, so it lasts until the window is gone.
    const auto translation = velastra::install_translation(*QCoreApplication::instance());
    qunsetenv("VELASTRA_LANGUAGE");
    MainWindow w;
    MainWindowProbe p(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!name.isEmpty()) {
        p.ui().SS_YL_Name->setText(name);
        p.ui().btn_plot_Set->click();
    }
    // Both series get the same value, so one expected text serves both readouts. Row 0 is there so
    // that the index can move on to row 1, which makes the tick draw.
    w.load_curve_rows(QStringLiteral("rows.csv"), {0, value}, {0, value});
    p.set_data_index(1);
    p.bush_time_out();

    for (QLabel *label : {p.ui().label_HRR, p.ui().label_THR}) {
        const QString text = label->text();
        QVERIFY2(text.endsWith(shown), qPrintable(text));
        // U+2026 is the ellipsis of a shortened text. It is allowed only with the long name typed
        // in.
        if (name.isEmpty()) // the default names fit whole beside any value
            QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        // Drawn whole: a twin label wide enough for anything draws nothing beyond the readout's
        // width, and the readout's grab is the twin's left part.
        QLabel twin(text);
        // Font and style sheet must match the readout's, or the pixel comparison below would fail
        // for reasons unrelated to clipping.
        twin.setFont(label->font());
        twin.setStyleSheet(label->styleSheet());
        twin.setAttribute(Qt::WA_TranslucentBackground);
        twin.resize(label->width() + 400, label->height());
        const QImage wide = convertedHere(twin.grab().toImage(), QImage::Format_RGB32);
        const QImage narrow = convertedHere(label->grab().toImage(), QImage::Format_RGB32);
        // The image is measured in device pixels and the label in logical ones, so this also
        // requires a scale factor of 1.
        QCOMPARE(narrow.size(), label->size());
        // The twin's last column, 400 pixels beyond the readout's width, serves as the sample of
        // empty background.
        const QImage background = wide.copy(QRect(wide.width() - 1, 0, 1, wide.height()));
        // Text that needs more room than the readout has would leave marks in one of these
        // columns.
        for (int x = label->width(); x < wide.width(); ++x)
            QCOMPARE(wide.copy(QRect(x, 0, 1, wide.height())), background);
        QCOMPARE(narrow, wide.copy(QRect(QPoint(0, 0), label->size())));
    }
    if (qEnvironmentVariableIsSet("VELASTRA_DUMP"))
        p.ui()
            .TOP->grab(QRect(0, 100, 1100, 140))
            .save(qEnvironmentVariable("VELASTRA_DUMP") + "/readouts-" + QTest::currentDataTag() + ".png");
}

void TestChart::timeLabelsStandApart_data()
{
    QTest::addColumn<QString>("range");
    // True where the 17 ticks of the set-up stay; false where another tick count is needed to keep
    // the labels apart.
    QTest::addColumn<bool>("asTheWindow"); // the window's ticks, where their labels stand apart
    QTest::newRow("2 minutes") << "120" << true;
    QTest::newRow("10 minutes") << "600" << true;
    QTest::newRow("an SBI from t0") << "1260" << false;
    QTest::newRow("30 minutes") << "1800" << true;
    QTest::newRow("2 hours") << "7200" << true;
}

void TestChart::timeLabelsStandApart()
{
    QFETCH(QString, range);
    QFETCH(bool, asTheWindow);
    MainWindow w(nullptr, MainWindow::StartFiles::None);
    // show() then lays the window out without putting it on the screen, so the gaps are measured
    // at the 1920 by 1080 asked for.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(1920, 1080);
    w.show();
    MainWindowProbe p(w);
    QCOMPARE(w.apply_settings({range, "350", QString(), "15", QString(), QString(), QString()}),
             QStringList());
    w.space_time_labels();
    QCustomPlot *plot = p.ui().plot;
    // QCustomPlot works out tick positions and labels during a replot; without it the two vectors
    // read below could still be those of the former range.
    plot->replot();
    QCPAxis *axis = plot->xAxis;
    QCOMPARE(axis->ticker()->tickCount() == 17, asTheWindow);
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    // Keeps the test from passing merely because hardly any labels are left. With fewer than two
    // ticks the loop below would check nothing.
    QVERIFY(ticks.size() >= 6);
    const QFontMetrics metrics(axis->tickLabelFont());
    for (int i = 1; i < ticks.size(); ++i) {
        // Centred on their ticks: half of each label on either side, and a digit's room between.
        const double gap =
            axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]) -
            (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2.0;
        // With ticks 100 pixels apart and labels 60 and 70 wide, the gap is 100 - 65 = 35, which
        // must be at least the width of a "0".
        QVERIFY2(gap >= metrics.horizontalAdvance(QLatin1Char('0')),
                 qPrintable(labels[i - 1] + QLatin1Char(' ') + labels[i]));
    }
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the class with Q_OBJECT is defined in a .cpp file, not in a header.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
