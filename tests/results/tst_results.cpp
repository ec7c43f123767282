// The test results on small curves worked by hand: the arithmetic of each is in the comments, and
// each value is checked to the four significant digits that the programs print.

#include "results/testresults.h"

#include <QtTest>

#include <functional>

using velastra::ResultsInput;
using velastra::ResultsOptions;
using velastra::TestKind;
using velastra::TestResults;

namespace {

using Curve = std::function<double(double)>;

// Samples every step seconds from 0 to end.
ResultsInput curves(double step, double end, const Curve &hrr, const Curve &spr = nullptr)
{
    ResultsInput input;
    for (int i = 0; i * step <= end + 1e-9; ++i) {
        const double t = i * step;
        input.time << t;
        input.hrr << hrr(t);
        if (spr)
            input.spr << spr(t);
    }
    return input;
}

ResultsOptions kind(TestKind k)
{
    ResultsOptions options;
    options.kind = k;
    return options;
}

// key=value pairs: the value as printed, or "-" where it is not known (why is shown instead).
using Expected = QMap<QString, QString>;

void check(const TestResults &results, const Expected &expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const velastra::ResultValue *v = results.find(it.key());
        QVERIFY2(v, qPrintable(it.key()));
        const QString got =
            v->complete && v->value ? velastra::format_result(*v->value) : QStringLiteral("-");
        QVERIFY2(got == it.value(),
                 qPrintable(QStringLiteral("%1: %2, not %3 (%4)")
                                .arg(it.key(), got, it.value(), velastra::result_text(v->why))));
    }
}

// SBI: a 10 kW step at 600 s, SPR 0.5 m²/s from the same moment; rows 3 s apart to 1560 s.
double step_hrr(double t)
{
    return t >= 600 ? 10 : 0;
}
double step_spr(double t)
{
    return t >= 600 ? 0.5 : 0;
}

} // namespace

Q_DECLARE_METATYPE(ResultsInput)
Q_DECLARE_METATYPE(ResultsOptions)

class TestResultsUnit : public QObject {
    Q_OBJECT

private slots:
    void wholeTest_data();
    void wholeTest();
    void soFar_data();
    void soFar();
    void statedBeside();
    void guess_data();
    void guess();
    void format_data();
    void format();
};

void TestResultsUnit::wholeTest_data()
{
    QTest::addColumn<ResultsInput>("input");
    QTest::addColumn<ResultsOptions>("options");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<QString>("indicative"); // the class, or part of why there is none

    // Step: THR(t) = 0.03 MJ per row from 600 s on: 0.03 n after n rows, so THR > 0.2 MJ from the
    // 7th row (618 s, 0.21) and > 0.4 MJ from the 14th (639 s, 0.42). HRR30s is 10 kW once its
    // window (t ± 15 s) lies after 600 s, i.e. from 615 s. FIGRA_0.2MJ = 1000 · 10 / (618 − 300) =
    // 31.447 W/s; FIGRA_0.4MJ = 10000 / 339 = 29.499 W/s. THR600s: rows 600..900 s, 101 of them:
    // 3.03 MJ. TSP(t) = 1.5 m² per row: > 6 m² from the 5th row (612 s). SPR60s at 612 s: window
    // 582..642 s, rows 600..639 s full (14 · 0.5) plus half of 642 s' (0.25): 7.25 / 20 = 0.3625;
    // it grows by 0.025 a row to 0.5 at 630 s (600 s half, 603..657 s full, 660 s half: 10 / 20),
    // 10000 · SPR60s / (t − 300): 612 s 11.62, 615 s 12.30, ... 627 s 14.91, 630 s 15.152, 633 s
    // 15.02 and falling: SMOGRA = 10000 · 0.5 / 330 = 15.15 m²/s². TSP600s = 1.5 · 101 = 151.5 m².
    // Class: FIGRA_0.2MJ ≤ 120 and THR600s ≤ 7.5: B; SMOGRA ≤ 30 but TSP600s > 50: s2.
    QTest::newRow("SBI: a step after t0") << curves(3, 1560, step_hrr, step_spr) << kind(TestKind::Sbi)
                                          << Expected{{"figra_0.2mj", "31.45"},
                                                      {"figra_0.4mj", "29.50"},
                                                      {"thr_600s", "3.030"},
                                                      {"smogra", "15.15"},
                                                      {"tsp_600s", "151.5"}}
                                          << "B-s2";
    // The same step logged every second: taken on the 3 s grid, the same figures.
    QTest::newRow("SBI: the step at 1 Hz")
        << curves(1, 1560, step_hrr, step_spr) << kind(TestKind::Sbi)
        << Expected{{"figra_0.2mj", "31.45"}, {"thr_600s", "3.030"}, {"smogra", "15.15"}} << "B-s2";
    // Ramp: HRR = 0.1 kW/s · (t − 300). A symmetric average of a straight line is the line, so
    // HRR30s(t) / (t − 300) = 0.1 kW/s wherever it qualifies: FIGRA = 100 W/s for both thresholds
    // (HRR30s > 3 kW from 333 s; THR after k rows = 0.0009 · k(k+1)/2 MJ, > 0.4 MJ from k = 30).
    // THR600s: k = 200: 0.0009 · 200 · 201 / 2 = 18.09 MJ. Not B (THR600s > 7.5), not C (> 15),
    // D (FIGRA_0.4MJ ≤ 750); no SPR column, so no smoke class.
    QTest::newRow("SBI: a ramp, no SPR")
        << curves(3, 1560, [](double t) { return t >= 300 ? 0.1 * (t - 300) : 0; }) << kind(TestKind::Sbi)
        << Expected{{"figra_0.2mj", "100.0"},
                    {"figra_0.4mj", "100.0"},
                    {"thr_600s", "18.09"},
                    {"smogra", "-"},
                    {"tsp_600s", "-"}}
        << "D (";
    // A burst of 100 kW at t0 alone, and 50 kW before t0, which no result may use. THR = 0.3 MJ
    // from 300 s on. HRRav(303 s) = the mean of 300..306 s = 100 / 3 kW; over 3 s: 11.11 kW/s:
    // FIGRA_0.2MJ = 11111 W/s (306 s: 100 / 5 / 6 s = 3.3 kW/s, less). THR never exceeds 0.4 MJ:
    // FIGRA_0.4MJ = 0. Not B (FIGRA_0.2MJ > 120); C (FIGRA_0.4MJ ≤ 250, THR600s ≤ 15).
    QTest::newRow("SBI: near t0 the plain mean, nothing before t0")
        << curves(3, 1560, [](double t) { return t < 300    ? 50
                                                 : t == 300 ? 100
                                                            : 0; }) << kind(TestKind::Sbi)
        << Expected{{"figra_0.2mj", "11111"}, {"figra_0.4mj", "0"}, {"thr_600s", "0.3000"}} << "C (";
    // Never meets the thresholds: 2 kW (HRR30s ≤ 3 kW) and 0.05 m²/s (SPR60s ≤ 0.1): FIGRA and
    // SMOGRA are 0. THR600s = 201 rows · 2 kW · 3 s = 1.206 MJ; TSP600s = 201 · 0.05 · 3 = 30.15 m².
    QTest::newRow("SBI: a curve that never meets the thresholds")
        << curves(
               3, 1560, [](double) { return 2; }, [](double) { return 0.05; })
        << kind(TestKind::Sbi)
        << Expected{{"figra_0.2mj", "0"},
                    {"figra_0.4mj", "0"},
                    {"thr_600s", "1.206"},
                    {"smogra", "0"},
                    {"tsp_600s", "30.15"}}
        << "B-s1";
    // A file that ends at 850 s cannot give THR600s or FIGRA: why instead of a number.
    QTest::newRow("SBI: a file that ends before 900 s")
        << curves(3, 850, step_hrr, step_spr) << kind(TestKind::Sbi)
        << Expected{{"thr_600s", "-"}, {"figra_0.2mj", "-"}, {"tsp_600s", "-"}} << "not all known";

    // A time in milliseconds read as seconds: 10^7 s is no SBI, and no grid of 3 s rows is made.
    QTest::newRow("SBI: a file far longer than an SBI")
        << curves(3000, 1e7, step_hrr) << kind(TestKind::Sbi)
        << Expected{{"thr_600s", "-"}, {"figra_0.2mj", "-"}} << "not all known";

    // Cone: a triangle of 0 kW/m² at ignition (60 s) up to 200 kW/m² at 160 s and down to 0 at
    // 260 s, rows every 5 s to 600 s. THR = 200 s · 200 / 2 = 20,000 kJ/m² = 20 MJ/m², all of it
    // after ignition. HRR 180 s: 60..240 s holds the triangle less its tail from 240 s (40 kW/m²
    // over 20 s, 400 kJ/m²): 19,600 / 180 = 108.9 kW/m². HRR 300 s: 20,000 / 300 = 66.67 kW/m².
    // ARHE(t) = E(t) / t; on the falling side E = 10,000 + 200u − u² (u = t − 160) and ARHE is
    // largest near u = 58: at the rows, u = 55: 17,975 / 215 = 83.60, u = 60: 18,400 / 220 =
    // 83.64, u = 65: 18,775 / 225 = 83.44. MARHE = 83.64 kW/m².
    const Curve triangle = [](double t) {
        return t < 60 ? 0 : t < 160 ? 2 * (t - 60) : t < 260 ? 2 * (260 - t) : 0;
    };
    ResultsInput cone = curves(5, 600, triangle);
    cone.per_area = true;
    cone.notes << QStringLiteral("Time to ignition (s),60");
    const Expected triangleResults{{"peak_hrr", "200.0"},          {"thr", "20.00"},
                                   {"thr_from_ignition", "20.00"}, {"hrr_180s", "108.9"},
                                   {"hrr_300s", "66.67"},          {"marhe", "83.64"}};
    QTest::newRow("cone: a triangle, per area, ignition from the file")
        << cone << kind(TestKind::Cone) << triangleResults << QString();
    // The same in kW over the default 0.0088 m², the ignition given.
    ResultsInput coneKw = curves(5, 600, [&](double t) { return triangle(t) * 0.0088; });
    ResultsOptions ignition = kind(TestKind::Cone);
    ignition.ignition = 60;
    QTest::newRow("cone: in kW over 0.0088 m², ignition given")
        << coneKw << ignition << triangleResults << QString();
    ResultsInput coneWithout = curves(5, 600, triangle);
    coneWithout.per_area = true;
    QTest::newRow("cone: no ignition time")
        << coneWithout << kind(TestKind::Cone)
        << Expected{{"thr", "20.00"}, {"thr_from_ignition", "-"}, {"hrr_180s", "-"}} << QString();

    // Room: HRR = 1.5 kW/s · t, rows every 6 s to 900 s. 1000 kW lies between 666 s (999 kW) and
    // 672 s (1008 kW): 666 + 6 · 1 / 9 = 666.7 s. Peak 1350 kW at 900 s; THR = 0.75 · 900² kJ =
    // 607.5 MJ. ISO 9705's burner from 0: 100 kW to 600 s, then 300 kW: the specimen's HRR is
    // largest at 900 s, 1350 − 300 = 1050 kW; its THR 607.5 − (100 · 600 + 300 · 300) / 1000 =
    // 457.5 MJ.
    ResultsOptions iso = kind(TestKind::Room);
    iso.burner = velastra::BurnerProgramme::Iso9705;
    QTest::newRow("room: a ramp through 1 MW") << curves(6, 900, [](double t) { return 1.5 * t; }) << iso
                                               << Expected{{"flashover", "666.7"},
                                                           {"peak_hrr", "1350"},
                                                           {"thr", "607.5"},
                                                           {"specimen_peak_hrr", "1050"},
                                                           {"specimen_thr", "457.5"}}
                                               << QString();
    QTest::newRow("room: no flashover") << curves(6, 600, [](double t) { return t; }) << kind(TestKind::Room)
                                        << Expected{{"flashover", "-"}, {"peak_hrr", "600.0"}} << QString();
}

void TestResultsUnit::wholeTest()
{
    QFETCH(ResultsInput, input);
    QFETCH(ResultsOptions, options);
    QFETCH(Expected, expected);
    QFETCH(QString, indicative);
    const TestResults results = velastra::compute_results(input, options);
    check(results, expected);
    const QString line = velastra::indicative_line(results);
    if (indicative.isEmpty())
        QVERIFY(line.isEmpty());
    else if (indicative.contains(QLatin1Char('(')) || indicative.contains(QLatin1Char(' ')))
        QVERIFY2(line.contains(indicative), qPrintable(line));
    else
        QCOMPARE(results.indicative, indicative);
}

void TestResultsUnit::soFar_data()
{
    QTest::addColumn<double>("until");
    QTest::addColumn<Expected>("expected"); // of the running values, "-" where not shown yet

    // The step of wholeTest: FIGRA_0.2MJ first qualifies at 618 s, whose HRR30s needs the row at
    // 633 s: at 632 s it is still 0 (the rows to 630 s give HRR30s to 615 s, where THR is 0.18 MJ),
    // from 633 s on 31.45. THR600s so far: at 632 s the 11 rows 600..630 s, 0.33 MJ; at 700 s the 34
    // rows 600..699 s, 1.020 MJ. Before t0 nothing is known.
    QTest::newRow("before t0") << 299.0 << Expected{{"figra_0.2mj", "-"}, {"thr_600s", "-"}};
    QTest::newRow("just before FIGRA is known")
        << 632.0 << Expected{{"figra_0.2mj", "0"}, {"thr_600s", "0.3300"}};
    QTest::newRow("15 s after its time") << 633.0 << Expected{{"figra_0.2mj", "31.45"}};
    QTest::newRow("mid-test") << 700.0 << Expected{{"figra_0.2mj", "31.45"}, {"thr_600s", "1.020"}};
}

void TestResultsUnit::soFar()
{
    QFETCH(double, until);
    QFETCH(Expected, expected);
    const ResultsInput input = curves(3, 1560, step_hrr, step_spr);
    const ResultsOptions options = kind(TestKind::Sbi);
    const TestResults live = velastra::compute_results(input, options, until);
    // The value at a data time is the value of the data up to it.
    ResultsInput upTo;
    for (int i = 0; i < input.time.size() && input.time[i] <= until; ++i) {
        upTo.time << input.time[i];
        upTo.hrr << input.hrr[i];
        upTo.spr << input.spr[i];
    }
    const TestResults cut = velastra::compute_results(upTo, options);
    QCOMPARE(live.values.size(), cut.values.size());
    for (int i = 0; i < live.values.size(); ++i)
        QCOMPARE(live.values[i].value, cut.values[i].value);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const velastra::ResultValue *v = live.find(it.key());
        QVERIFY(v);
        QCOMPARE(v->value ? velastra::format_result(*v->value) : QStringLiteral("-"), it.value());
    }
    // The timeline gives the same.
    velastra::ResultsTimeline timeline(input, options);
    QCOMPARE(timeline.at(until).find(QStringLiteral("figra_0.2mj"))->value,
             live.find(QStringLiteral("figra_0.2mj"))->value);
}

void TestResultsUnit::statedBeside()
{
    // The step's own figures as an export states them (decimal commas): FIGRA_0.2MJ 31,4 agrees
    // to its rounding, THR600s 3,5 does not.
    ResultsInput input = curves(3, 1560, step_hrr, step_spr);
    input.decimal = QLatin1Char(',');
    input.notes << QStringLiteral("Norme;EN 13823") << QStringLiteral("FIGRA_0.2MJ (W/s);31,4")
                << QStringLiteral("THR600s (MJ);3,5");
    const TestResults results = velastra::compute_results(input, {});
    QCOMPARE(results.kind, TestKind::Sbi);
    const velastra::ResultValue *figra = results.find(QStringLiteral("figra_0.2mj"));
    QCOMPARE(figra->stated, std::optional<double>(31.4));
    QVERIFY(!figra->differs);
    QVERIFY(results.find(QStringLiteral("thr_600s"))->differs);
    QCOMPARE(results.warnings.size(), 1);
    QVERIFY(
        velastra::result_text(results.warnings.first()).startsWith(QLatin1String("THR600s: ours is 3.030")));
    const auto rows = velastra::result_rows(results);
    QCOMPARE(rows.first().stated, QStringLiteral("31.40 W/s"));
    // A t0 that the file states moves the test: the step then comes 300 s after t0.
    input.notes << QStringLiteral("t0;600 s");
    const TestResults moved = velastra::compute_results(input, {});
    QVERIFY(!moved.find(QStringLiteral("figra_0.2mj"))->complete); // ends before 600 + 1215 s
    QCOMPARE(velastra::format_result(*moved.find(QStringLiteral("figra_0.2mj"))->value),
             QStringLiteral("555.6"));
}

void TestResultsUnit::guess_data()
{
    QTest::addColumn<ResultsInput>("input");
    QTest::addColumn<int>("kind");
    ResultsInput named = curves(3, 600, step_hrr);
    named.notes << QStringLiteral("Standard;EN 13823");
    QTest::newRow("an SBI header") << named << int(TestKind::Sbi);
    QTest::newRow("3 s rows to 1560 s") << curves(3, 1560, step_hrr) << int(TestKind::Sbi);
    ResultsInput cone = curves(1, 600, step_hrr);
    cone.notes << QStringLiteral("Surface area (m2): 0.0088");
    QTest::newRow("a cone file's area") << cone << int(TestKind::Cone);
    ResultsInput room = curves(6, 1200, step_hrr);
    room.notes << QStringLiteral("ISO 9705 room corner test");
    QTest::newRow("a room test") << room << int(TestKind::Room);
    QTest::newRow("nothing says") << curves(3, 600, step_hrr) << int(TestKind::None);
}

void TestResultsUnit::guess()
{
    QFETCH(ResultsInput, input);
    QFETCH(int, kind);
    const velastra::TestGuess guess = velastra::guess_test_kind(input);
    QCOMPARE(int(guess.kind), kind);
    QVERIFY(!guess.reason.isEmpty());
}

void TestResultsUnit::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two digits before the point") << 31.446541 << "31.45";
    QTest::newRow("a whole hundred") << 100.0 << "100.0";
    QTest::newRow("five digits stay") << 11111.11 << "11111";
    QTest::newRow("below one") << 0.3 << "0.3000";
    QTest::newRow("small") << 0.0123456 << "0.01235";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -2.5 << "-2.500";
}

void TestResultsUnit::format()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(velastra::format_result(value), text);
}

QTEST_GUILESS_MAIN(TestResultsUnit)
#include "tst_results.moc"
