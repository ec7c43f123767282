// The results of the three tests from their curves, on the file's own samples; each result is
// computed from the samples up to a data time, so a frame's "so far" and the whole test's come from
// the same code.

#include "results/testresults.h"

#include "lab/labfile.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <cmath>

namespace velastra {

namespace {

// Slack in seconds when sample times are compared, since a time worked out as t0 + 3k can miss the
// sample it means by a rounding error.
constexpr double kEps = 1e-6;

// Keeps the source text and its arguments apart and untranslated, so that one set of results can
// be shown in several languages; result_text joins them.
ResultText text(const char *source, QStringList args = {})
{
    return ResultText{source, std::move(args)};
}

// Up to ten significant digits without trailing zeros, for times and areas in notes and reasons:
// 300 gives "300". Results themselves go through format_result, which rounds more.
QString num(double value)
{
    return QString::number(value, 'g', 10);
}

// Linear interpolation of values at time t (times rising); held at the ends.
double value_at(const QVector<double> &time, const QVector<double> &values, double t)
{
    // Finds the first sample at or after t. values must not be empty and must be as long as time.
    // With 10 at 0 s and 16 at 3 s, t = 2 gives i = 1, f = 2/3 and the value 14.
    const auto it = std::lower_bound(time.begin(), time.end(), t - kEps);
    const int i = static_cast<int>(it - time.begin());
    if (i >= time.size())
        return values.last();
    // A sample lying on t is returned as it is, without interpolation. The test for i == 0 holds
    // the first value for earlier times and keeps i - 1 below within the vector.
    if (std::abs(time[i] - t) <= kEps || i == 0)
        return values[i];
    const double f = (t - time[i - 1]) / (time[i] - time[i - 1]);
    return values[i - 1] + (values[i] - values[i - 1]) * f;
}

// The trapezoid integral of values from a to b (within the samples' span).
double integral(const QVector<double> &time, const QVector<double> &values, double a, double b)
{
    // An empty span gives 0, so the THR of a file with a single sample is 0 rather than undefined.
    if (b <= a || time.isEmpty())
        return 0;
    // The strip starts at a itself, with an interpolated value, so a need not be a sample time.
    double sum = 0;
    double prev_t = a, prev_v = value_at(time, values, a);
    for (int i = 0; i < time.size(); ++i) {
        // Only samples strictly between a and b are added in the loop; one within kEps of either
        // end is already represented by that end's interpolated value and would make a strip of no
        // width.
        if (time[i] <= a + kEps)
            continue;
        if (time[i] >= b - kEps)
            break;
        sum += (prev_v + values[i]) / 2 * (time[i] - prev_t);
        prev_t = time[i];
        prev_v = values[i];
    }
    // Closes the last strip at b, which is the whole integral where no sample lies between. With 0
    // at 0 s and 100 at 10 s, from 5 to 10 this is (50 + 100) / 2 * 5 = 375.
    sum += (prev_v + value_at(time, values, b)) / 2 * (b - prev_t);
    return sum;
}

// What an export states of its own: "FIGRA_0.2MJ;123,4", "t0 (s): 300", "Area = 88.4 cm2".
struct Stated {
    double value = 0;
    double tolerance = 0; // half a unit of the last digit written
    // Read by cone_results to tell an area in cm² from one in m².
    QString unit;         // in the brackets, or after the number
};

QHash<QString, Stated> stated_values(const ResultsInput &input)
{
    struct Key {
        const char *key;
        const char *pattern;
    };
    // Tried in this order on each line. The keys t0, ignition and area feed the computation; the
    // others equal the keys of ResultValue, by which compare_stated finds them. t0 must open the
    // line, so a remark that mentions it further on is not taken for its value.
    static const Key keys[] = {
        {"t0", R"(^\W*t0\b)"},
        {"figra_0.2mj", R"(figra[\s_]*0[.,]2)"},
        {"figra_0.4mj", R"(figra[\s_]*0[.,]4)"},
        {"thr_600s", R"(thr[\s_]*600)"},
        {"tsp_600s", R"(tsp[\s_]*600)"},
        {"smogra", R"(smogra)"},
        {"marhe", R"(marhe)"},
        {"ignition", R"(ignition|(^|[^a-z])(tti|tig)([^a-z]|$)|点燃时间|引燃时间)"},
        {"area", R"((^|[^a-z])(surface |exposed |specimen )?area([^a-z]|$)|面积)"},
    };
    // Takes half-width and full-width brackets alike. It is the same for any file, so it is built
    // once, while the number pattern below depends on the file's decimal mark.
    static const QRegularExpression brackets(QStringLiteral(R"([\(\[（]([^\)\]）]*)[\)\]）])"));
    QHash<QString, Stated> stated;
    const QString decimal = input.decimal == u',' ? QStringLiteral(",") : QStringLiteral(".");
    // Group 1 is the number, group 2 its decimals, which set the tolerance, and group 3 a unit
    // written after it. With a decimal comma "123,4" is one number; with a decimal point the match
    // ends at 123.
    const QRegularExpression number(
        QStringLiteral(R"(([-+]?\d+(?:%1(\d+))?(?:[eE][-+]?\d+)?)\s*([^\s;,\t]*))")
            .arg(QRegularExpression::escape(decimal)));
    for (const QString &line : input.notes) {
        for (const Key &k : keys) {
            const QRegularExpression re(QString::fromUtf8(k.pattern),
                                        QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch key = re.match(line);
            // The first line that gives a readable number for a key wins, and later ones do not
            // replace it.
            if (!key.hasMatch() || stated.contains(QLatin1String(k.key)))
                continue;
            // The number is looked for only after the key, so the 0.2 in "FIGRA_0.2MJ;123,4" is
            // not taken for the value.
            QString rest = line.mid(key.capturedEnd());
            QString unit;
            const QRegularExpressionMatch b = brackets.match(rest);
            if (b.hasMatch()) {
                unit = b.captured(1).trimmed();
                // The brackets must go before the number is looked for, or "Area (cm2): 88.4"
                // would give the 2 of the unit.
                rest.remove(brackets);
            }
            const QRegularExpressionMatch n = number.match(rest);
            if (!n.hasMatch())
                continue;
            QString digits = n.captured(1);
            digits.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double value = digits.toDouble(&ok);
            if (!ok || !std::isfinite(value))
                continue;
            if (unit.isEmpty())
                unit = n.captured(3);
            // "123.4" has one decimal and so a tolerance of 0.05; "300" has none and gets 0.5.
            stated.insert(QLatin1String(k.key),
                          Stated{value, 0.5 * std::pow(10.0, -n.captured(2).size()), unit});
            // A line gives one value at most, that of the first key in the table that matches with
            // a number after it.
            break;
        }
    }
    return stated;
}

// The samples at or before until.
ResultsInput up_to(const ResultsInput &input, double until)
{
    // Infinity means the whole test. The comparison is negated so that NaN also returns
    // everything.
    if (!(until < std::numeric_limits<double>::infinity()))
        return input;
    ResultsInput part = input;
    // Counts the samples up to and including until, with kEps so that one lying on it is kept. The
    // times must be rising for the search to work.
    const int n = static_cast<int>(std::upper_bound(input.time.begin(), input.time.end(), until + kEps) -
                                   input.time.begin());
    part.time.resize(n);
    part.hrr.resize(n);
    // An empty SPR means that the file has no such column, and it must stay empty: resizing it
    // would make up zeros.
    if (!part.spr.isEmpty())
        part.spr.resize(n);
    return part;
}

// Fills in only what identifies the value. The name stays in its source language and result_rows
// translates it for display.
ResultValue make_value(const char *key, const char *name, const char *unit)
{
    ResultValue v;
    v.key = QLatin1String(key);
    v.name = QString::fromUtf8(name);
    v.unit = QString::fromUtf8(unit);
    return v;
}

// The stated value beside ours, and a warning where they differ by more than the rounding of the
// stated one and half a per cent.
void compare_stated(TestResults &results, const QHash<QString, Stated> &stated)
{
    for (ResultValue &v : results.values) {
        const auto it = stated.constFind(v.key);
        if (it == stated.constEnd())
            continue;
        // Set even while our own value is unfinished, so the file's figure can be shown beside it;
        // only a finished value is judged below.
        v.stated = it->value;
        if (!v.complete || !v.value)
            continue;
        // For a stated 123.4 the rounding allows 0.05 and half a per cent 0.617, so the larger
        // holds: ours at 123.9 agrees and at 124.2 differs. The tiny extra keeps floating-point
        // error at the very limit from counting.
        const double allowed = std::max(it->tolerance, 0.005 * std::abs(it->value));
        v.differs = std::abs(*v.value - it->value) > allowed + 1e-12;
        if (v.differs)
            results.warnings << text(QT_TRANSLATE_NOOP("Results", "%1: ours is %2 %3, the file states %4"),
                                     {v.name, format_result(*v.value), v.unit, format_result(it->value)});
    }
}

// --- SBI ---------------------------------------------------------------------------------------

constexpr double kSbiStep = 3;

// The 3 s grid from t0: the file's samples where they lie on it, else interpolated.
struct SbiGrid {
    // Index k stands for a time, so k = 200 is 600 s after t0. s has the length of h, or stays
    // empty without an SPR column.
    QVector<double> h, s; // HRR and SPR at t0 + 3k
    bool has_spr = false;
};

// HRRav / SPRav at grid point k: the weighted average over ±half samples, or near t0 the plain
// mean of the widest window centred on it that starts at t0; none where the data end before it.
std::optional<double> grid_average(const QVector<double> &v, int k, int half)
{
    const int last = static_cast<int>(v.size()) - 1;
    // Near t0 a full window would reach back before index 0. With half = 5 and k = 2 the mean is
    // over indices 0 to 4, all of equal weight.
    if (k < half) {
        if (2 * k > last)
            return std::nullopt;
        double sum = 0;
        for (int j = 0; j <= 2 * k; ++j)
            sum += v[j];
        return sum / (2 * k + 1);
    }
    if (k + half > last)
        return std::nullopt;
    // The two end points count half, so the weights add up to 2 * half: with half = 5, nine whole
    // points and two halves are divided by 10. A steady rate is therefore returned unchanged.
    double sum = 0.5 * (v[k - half] + v[k + half]);
    for (int j = k - half + 1; j < k + half; ++j)
        sum += v[j];
    return sum / (2 * half);
}

void sbi_results(const ResultsInput &input, const ResultsOptions &options,
                 const QHash<QString, Stated> &stated, TestResults &results)
{
    // The option goes before the file's statement, and that before 300 s. A note records which was
    // used, as every figure below is counted from t0.
    double t0 = 300;
    if (options.t0) {
        t0 = *options.t0;
        results.notes << text(QT_TRANSLATE_NOOP("Results", "t0 = %1 s, as given"), {num(t0)});
    } else if (stated.contains(QStringLiteral("t0"))) {
        t0 = stated.value(QStringLiteral("t0")).value;
        results.notes << text(QT_TRANSLATE_NOOP("Results", "t0 = %1 s, as the file states"), {num(t0)});
    } else {
        results.notes << text(QT_TRANSLATE_NOOP("Results", "t0 = %1 s, the switch to the specimen burner"),
                              {num(t0)});
    }
    results.notes << text(QT_TRANSLATE_NOOP(
        "Results", "HRR is the specimen's, the burner's output already taken off as SBI exports give it"));
    const double exposure_end = t0 + 1200;

    ResultValue figra2 = make_value("figra_0.2mj", "FIGRA_0.2MJ", "W/s");
    ResultValue figra4 = make_value("figra_0.4mj", "FIGRA_0.4MJ", "W/s");
    ResultValue thr600 = make_value("thr_600s", "THR600s", "MJ");
    ResultValue smogra = make_value("smogra", "SMOGRA", "m²/s²");
    ResultValue tsp600 = make_value("tsp_600s", "TSP600s", "m²");
    for (ResultValue *v : {&figra2, &figra4, &thr600, &smogra, &tsp600})
        v->running = true;

    const QVector<double> &time = input.time;
    SbiGrid grid;
    grid.has_spr = !input.spr.isEmpty();
    // An SBI runs about 1260 s from t0; a file far longer (the wrong test, a time in ms) has no
    // grid of 3 s rows worth making.
    constexpr double kLongest = 1e6;
    // Bounds the number of grid rows, and with it the size of the vectors and the cast to int
    // below. The negated comparison also turns away a NaN or an infinite last time.
    const bool too_long = !time.isEmpty() && !((time.last() - t0) / kSbiStep < kLongest);
    // Data that start after t0 get no grid: value_at would hold the first sample back to t0 and
    // make up the missing start.
    if (!time.isEmpty() && time.first() <= t0 + kEps && !too_long) {
        // These two counts only choose the note to show; the grid is built the same way in either
        // case. An interval under 3 s by more than 1 ms counts as a dense one.
        int steps_below = 0, off_grid = 0;
        for (int i = 1; i < time.size(); ++i) {
            if (time[i] - time[i - 1] < kSbiStep - 1e-3)
                ++steps_below;
        }
        // k is a sample's place in grid steps: with t0 = 300 a sample at 301 s has k = 0.333 and
        // is off the grid. Samples before t0 do not matter here.
        for (int i = 0; i < time.size(); ++i) {
            const double k = (time[i] - t0) / kSbiStep;
            if (time[i] >= t0 - kEps && std::abs(k - std::round(k)) > 1e-4)
                ++off_grid;
        }
        // Dense sampling is asked first, since samples every second are also off the grid two
        // times in three.
        if (steps_below > 0 && time.size() > 1)
            results.notes << text(QT_TRANSLATE_NOOP("Results",
                                                    "the file is sampled more often than every 3 s: its "
                                                    "samples are taken on the 3 s grid from t0"));
        else if (off_grid > 0)
            results.notes << text(QT_TRANSLATE_NOOP(
                "Results", "the samples do not lie on the 3 s grid from t0: they are interpolated onto it"));
        // The small addition keeps a last sample on the grid from being lost to rounding, as when
        // 420 comes out as 419.9999999. Data ending before t0 give a negative last, so the loop
        // adds nothing.
        const int last = static_cast<int>(std::floor((time.last() - t0) / kSbiStep + 1e-6));
        for (int k = 0; k <= last; ++k) {
            const double t = t0 + k * kSbiStep;
            grid.h << value_at(time, input.hrr, t);
            if (grid.has_spr)
                grid.s << value_at(time, input.spr, t);
        }
    }
    // -1 stands for an empty grid, whatever the cause.
    const int last = static_cast<int>(grid.h.size()) - 1;
    const double data_end = time.isEmpty() ? 0 : time.last();
    auto ends_before = [&](double needed) {
        return text(QT_TRANSLATE_NOOP("Results", "the data end at %1 s, before %2 s, which it needs"),
                    {num(data_end), num(needed)});
    };

    // The reasons go from general to particular: the data end too early unless they are far too
    // long, start after t0 or are missing altogether. All five values share the one found.
    if (last < 0) {
        ResultText why = ends_before(t0);
        if (too_long)
            why = text(QT_TRANSLATE_NOOP("Results", "the data run to %1 s, far beyond an SBI's"),
                       {num(data_end)});
        else if (time.isEmpty() || time.first() > t0)
            why = text(QT_TRANSLATE_NOOP("Results", "the data start after t0 (%1 s)"), {num(t0)});
        for (ResultValue *v : {&figra2, &figra4, &thr600, &smogra, &tsp600})
            v->why = why;
    } else {
        // THR and TSP from t0, both ends included; negative rates count as 0.
        QVector<double> thr(last + 1), tsp(grid.has_spr ? last + 1 : 0);
        // Each grid point counts for a full 3 s, and kW times s over 1000 gives MJ. A steady 10 kW
        // adds 0.03 MJ a point, so thr[200] is 201 * 0.03 = 6.03 MJ. With negative rates counted
        // as 0 the sums never fall.
        double sum = 0, smoke = 0;
        for (int k = 0; k <= last; ++k) {
            sum += std::max(grid.h[k], 0.0) * kSbiStep / 1000;
            thr[k] = sum;
            if (grid.has_spr) {
                smoke += std::max(grid.s[k], 0.0) * kSbiStep;
                tsp[k] = smoke;
            }
        }
        const int k600 = 200, k_end = 400; // 600 s and 1200 s after t0
        // Until the data reach 600 s the value is the sum so far, marked unfinished and given a
        // reason. Longer data do not change it, as the index stops at k600.
        auto total_600 = [&](ResultValue &v, const QVector<double> &sums) {
            v.value = sums[std::min(last, k600)];
            v.complete = last >= k600;
            if (!v.complete)
                v.why = ends_before(t0 + 600);
        };
        total_600(thr600, thr);

        // A growth rate: the largest average over the time since t0 where the average and the sum
        // are above their thresholds; 0 where none is.
        auto growth = [&](ResultValue &v, const QVector<double> &rate, const QVector<double> &sums, int half,
                          double rate_min, double sum_min, double factor) {
            bool any = false;
            double best = 0;
            // Starts at 1 because k = 0 would divide by a time of 0. Once one average lacks data
            // all later ones do too, as their windows end no earlier, so the loop can stop there.
            // With a factor of 1000, an average of 12 kW at k = 20, which is 60 s, gives 1000 * 12
            // / 60 = 200 W/s.
            for (int k = 1; k <= std::min(last, k_end); ++k) {
                const auto av = grid_average(rate, k, half);
                if (!av)
                    break;
                any = true;
                if (*av > rate_min && sums[k] > sum_min)
                    best = std::max(best, factor * *av / (k * kSbiStep));
            }
            // The average at 1200 s needs half more points after it, so FIGRA is finished only
            // with data to t0 + 1215 s and SMOGRA to t0 + 1230 s.
            const bool whole = grid_average(rate, k_end, half).has_value();
            // Without a single average there is no value at all, which differs from a value of 0,
            // where averages exist but none passed both thresholds.
            if (any)
                v.value = best;
            v.complete = whole;
            if (!whole)
                v.why = ends_before(exposure_end + half * kSbiStep);
        };
        // The two FIGRA values differ only in the THR that must be passed, 0.2 or 0.4 MJ. Any
        // point that counts for the second also counts for the first, so figra4 is never above
        // figra2.
        growth(figra2, grid.h, thr, 5, 3, 0.2, 1000);
        growth(figra4, grid.h, thr, 5, 3, 0.4, 1000);
        // SMOGRA uses a window of 30 s to either side, where FIGRA has 15 s, with thresholds of
        // 0.1 m²/s and 6 m².
        if (grid.has_spr) {
            total_600(tsp600, tsp);
            growth(smogra, grid.s, tsp, 10, 0.1, 6, 10000);
        }
    }
    // Comes after the reasons set above and replaces them for the smoke values, since longer data
    // would not help a file without SPR.
    if (!grid.has_spr) {
        for (ResultValue *v : {&smogra, &tsp600})
            v->why = text(QT_TRANSLATE_NOOP("Results", "the file has no SPR column"));
    }
    results.values = {figra2, figra4, thr600, smogra, tsp600};

    // The class these figures allow, never a classification.
    if (!figra2.complete || !figra4.complete || !thr600.complete) {
        results.indicative_why = text(QT_TRANSLATE_NOOP("Results", "the figures are not all known"));
    } else {
        // All three are finished here, and a finished figure has a value, so they can be read
        // without a further test.
        const double f2 = *figra2.value, f4 = *figra4.value, t = *thr600.value;
        // Tried from the strictest class down, so the first that fits is the best. FIGRA_0.2MJ 110
        // with THR600s 8 fails B on THR, and becomes C if FIGRA_0.4MJ is at most 250. D sets no
        // limit on THR.
        QString cls;
        if (f2 <= 120 && t <= 7.5)
            cls = QStringLiteral("B");
        else if (f4 <= 250 && t <= 15)
            cls = QStringLiteral("C");
        else if (f4 <= 750)
            cls = QStringLiteral("D");
        if (cls.isEmpty()) {
            results.indicative_why = text(QT_TRANSLATE_NOOP(
                "Results", "above class D's limits: E or F, which the SBI figures do not decide"));
        } else if (smogra.complete && tsp600.complete) {
            const double sg = *smogra.value, ts = *tsp600.value;
            // Both smoke figures must keep within a limit: SMOGRA 20 with TSP600s 60 is s2, as 60
            // is above the 50 of s1.
            cls += sg <= 30 && ts <= 50     ? QStringLiteral("-s1")
                   : sg <= 180 && ts <= 200 ? QStringLiteral("-s2")
                                            : QStringLiteral("-s3");
            results.indicative = cls;
        } else {
            results.indicative = cls;
            // The main class stands without a smoke class. SMOGRA needs longer data than TSP600s,
            // so its reason covers both.
            results.indicative_why = smogra.why;
        }
    }
}

// --- Cone calorimeter --------------------------------------------------------------------------

void cone_results(const ResultsInput &input, const ResultsOptions &options,
                  const QHash<QString, Stated> &stated, TestResults &results)
{
    // A copy, as it may be scaled to kW/m² below; HRR that is already per area is used unchanged.
    QVector<double> q = input.hrr;
    if (!input.per_area) {
        double area = 0.0088;
        if (options.area) {
            area = *options.area;
        } else if (stated.contains(QStringLiteral("area"))) {
            // A file may give the area in cm² or in m². A unit with "cm" in it, or any number
            // above 1, is taken as cm²: 88.4 becomes 0.00884 m². An area from --area is used as m²
            // without this step.
            const Stated s = stated.value(QStringLiteral("area"));
            area = s.unit.contains(QLatin1String("cm"), Qt::CaseInsensitive) || s.value > 1 ? s.value / 1e4
                                                                                            : s.value;
        }
        for (double &v : q)
            v /= area;
        results.notes << text(QT_TRANSLATE_NOOP("Results", "HRR per area: HRR / %1 m²%2"),
                              {num(area), options.area ? QStringLiteral(" (--area)")
                                          : stated.contains(QStringLiteral("area"))
                                              ? QStringLiteral(" (file)")
                                              : QString()});
    }
    // Ignition comes from the option or the file's statement and is never worked out from the
    // curve. Without it the three values that count from ignition stay empty.
    std::optional<double> ignition = options.ignition;
    if (!ignition && stated.contains(QStringLiteral("ignition")))
        ignition = stated.value(QStringLiteral("ignition")).value;
    if (ignition)
        results.notes << text(
            QT_TRANSLATE_NOOP("Results", "ignition at %1 s%2"),
            {num(*ignition), options.ignition ? QStringLiteral(" (--ignition)") : QStringLiteral(" (file)")});

    ResultValue peak = make_value("peak_hrr", QT_TRANSLATE_NOOP("Results", "peak HRR"), "kW/m²");
    ResultValue thr = make_value("thr", "THR", "MJ/m²");
    ResultValue thr_ig =
        make_value("thr_from_ignition", QT_TRANSLATE_NOOP("Results", "THR from ignition"), "MJ/m²");
    ResultValue q180 = make_value("hrr_180s", QT_TRANSLATE_NOOP("Results", "HRR 180 s"), "kW/m²");
    ResultValue q300 = make_value("hrr_300s", QT_TRANSLATE_NOOP("Results", "HRR 300 s"), "kW/m²");
    ResultValue marhe = make_value("marhe", "MARHE", "kW/m²");
    // The 180 s and 300 s means are left out: they have no value until their whole span is in the
    // data.
    for (ResultValue *v : {&peak, &thr, &thr_ig, &marhe})
        v->running = true;

    // The exposure starts at data time 0 (or at the first sample, where the file starts later).
    QVector<double> t;
    QVector<double> v;
    if (!input.time.isEmpty() && input.time.last() >= 0) {
        // Samples before time 0 are dropped, and a point at the start is interpolated instead, so
        // the integrals begin exactly there: samples at -5 and 5 s give one halfway between them
        // at 0.
        const double start = std::max(0.0, input.time.first());
        t << start;
        v << value_at(input.time, q, start);
        for (int i = 0; i < input.time.size(); ++i) {
            // The start point is already in, so a sample lying on it is skipped; a second one
            // would make a step of no length and a division by 0 in ARHE.
            if (input.time[i] > start + kEps) {
                t << input.time[i];
                v << q[i];
            }
        }
    }
    const ResultText no_data = text(QT_TRANSLATE_NOOP("Results", "no data from time 0 on"));
    if (t.isEmpty()) {
        for (ResultValue *r : {&peak, &thr, &thr_ig, &q180, &q300, &marhe})
            r->why = no_data;
    } else {
        const double start = t.first(), end = t.last();
        // max_element gives the first of equal maxima, so the time reported is the earliest at
        // which the peak is reached.
        const int top = static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
        peak.value = v[top];
        peak.at = t[top];
        peak.complete = true;
        thr.value = integral(t, v, start, end) / 1000;
        thr.complete = true;
        // ARHE(t) = the integral from the start to t over t - start; MARHE its largest.
        double sum = 0, best = 0;
        std::optional<double> best_at;
        // The integral is carried along, so one pass is enough. With 0, 100 and 0 at 0, 10 and 20
        // s, ARHE is 500 / 10 = 50 and then 1000 / 20 = 50.
        for (int i = 1; i < t.size(); ++i) {
            sum += (v[i] + v[i - 1]) / 2 * (t[i] - t[i - 1]);
            const double arhe = sum / (t[i] - start);
            // The first ARHE is taken even if it is negative, where comparing with the initial 0
            // would pass it over. An equal later one does not replace it, so the earliest time is
            // kept.
            if (!best_at || arhe > best) {
                best = arhe;
                best_at = t[i];
            }
        }
        // best_at stays empty where t holds only the start point, as there is no interval to
        // average over.
        if (best_at) {
            marhe.value = best;
            marhe.at = best_at;
            marhe.complete = true;
        } else {
            marhe.why = text(QT_TRANSLATE_NOOP("Results", "one sample only"));
        }
        if (!ignition) {
            const ResultText why = text(QT_TRANSLATE_NOOP(
                "Results", "no ignition time: the file states none, and --ignition gives none"));
            for (ResultValue *r : {&thr_ig, &q180, &q300})
                r->why = why;
        } else if (*ignition > end) {
            // With data cut at a frame's time this is the normal state before ignition.
            thr_ig.why =
                text(QT_TRANSLATE_NOOP("Results", "the data end before ignition (%1 s)"), {num(*ignition)});
            q180.why = q300.why = thr_ig.why;
        } else {
            // An ignition before the first usable sample is moved up to it, and the spans below
            // are counted from there.
            const double from = std::max(*ignition, start);
            thr_ig.value = integral(t, v, from, end) / 1000;
            thr_ig.complete = true;
            // The mean is the integral over the span divided by its length. With ignition at 40 s,
            // the 180 s mean needs data up to 220 s and has no value before then.
            for (auto [r, span] : {std::pair{&q180, 180.0}, {&q300, 300.0}}) {
                if (end + kEps >= from + span) {
                    r->value = integral(t, v, from, from + span) / span;
                    r->complete = true;
                } else {
                    r->why = text(
                        QT_TRANSLATE_NOOP("Results", "the data end at %1 s, before %2 s, which it needs"),
                        {num(end), num(from + span)});
                }
            }
        }
    }
    results.values = {peak, thr, thr_ig, q180, q300, marhe};
}

// --- Room corner -------------------------------------------------------------------------------

// The burner's energy (kJ) from a to b, seconds since its start.
double burner_energy(BurnerProgramme programme, double a, double b)
{
    // A stretch of constant output, in seconds since the burner's start. The steps must agree with
    // those in burner_output, which gives the same programme at one moment.
    struct Phase {
        double from, to, kw;
    };
    QVector<Phase> phases;
    if (programme == BurnerProgramme::Iso9705)
        phases = {{0, 600, 100}, {600, 1200, 300}};
    else if (programme == BurnerProgramme::Nfpa286)
        phases = {{0, 300, 40}, {300, 900, 160}};
    double sum = 0;
    // Adds the overlap of a to b with each phase, and 0 where there is none, so data from before
    // the burner's start cost nothing. For Iso9705 from 0 to 900 s it is 600 * 100 + 300 * 300 =
    // 150000 kJ.
    for (const Phase &p : phases)
        sum += std::max(0.0, std::min(b, p.to) - std::max(a, p.from)) * p.kw;
    return sum;
}

void room_results(const ResultsInput &input, const ResultsOptions &options, TestResults &results)
{
    ResultValue peak = make_value("peak_hrr", QT_TRANSLATE_NOOP("Results", "peak HRR"), "kW");
    ResultValue thr = make_value("thr", "THR", "MJ");
    ResultValue flashover = make_value("flashover", QT_TRANSLATE_NOOP("Results", "flashover (1 MW)"), "s");
    peak.running = thr.running = true;
    const QVector<double> &t = input.time, &h = input.hrr;
    if (t.isEmpty()) {
        peak.why = thr.why = flashover.why = text(QT_TRANSLATE_NOOP("Results", "no data"));
        results.values = {peak, thr, flashover};
        return;
    }
    const int top = static_cast<int>(std::max_element(h.begin(), h.end()) - h.begin());
    peak.value = h[top];
    peak.at = t[top];
    peak.complete = true;
    thr.value = integral(t, h, t.first(), t.last()) / 1000;
    thr.complete = true;
    for (int i = 0; i < t.size(); ++i) {
        // Takes the first sample above 1000 kW and stops, even if the HRR falls back later.
        if (h[i] > 1000) {
            // The crossing is interpolated: 900 kW at 60 s and 1100 kW at 63 s give 61.5 s. The
            // sample before is at most 1000, or the loop would have ended there, so the divisor is
            // above 0. A first sample already above the limit has none before it, and its own time
            // is used.
            const double at =
                i == 0 ? t[0] : t[i - 1] + (1000 - h[i - 1]) / (h[i] - h[i - 1]) * (t[i] - t[i - 1]);
            flashover.value = at;
            flashover.at = at;
            flashover.complete = true;
            break;
        }
    }
    if (!flashover.value)
        flashover.why = text(QT_TRANSLATE_NOOP("Results", "the HRR stays at or below 1000 kW"));
    // Set before the burner is looked at, so that without a programme the totals alone are
    // returned.
    results.values = {peak, thr, flashover};
    if (options.burner == BurnerProgramme::None)
        return;
    // Looks only at the column's name. A match adds a warning, but the burner is still taken off.
    static const QRegularExpression specimen(QStringLiteral("specimen|sample|product|试样|样品|产品"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (specimen.match(input.hrr_column).hasMatch())
        results.warnings << text(
            QT_TRANSLATE_NOOP("Results", "the HRR column read (%1) looks like the specimen's already: "
                                         "the burner is taken off it again; --hrr-col chooses the total"),
            {input.hrr_column});
    results.notes << text(
        QT_TRANSLATE_NOOP("Results", "the burner's programme (%1) from %2 s is taken off"),
        {options.burner == BurnerProgramme::Iso9705 ? QStringLiteral("ISO 9705") : QStringLiteral("NFPA 286"),
         num(options.burner_start)});
    ResultValue speak =
        make_value("specimen_peak_hrr", QT_TRANSLATE_NOOP("Results", "specimen's peak HRR"), "kW");
    ResultValue sthr = make_value("specimen_thr", QT_TRANSLATE_NOOP("Results", "specimen's THR"), "MJ");
    speak.running = sthr.running = true;
    // The specimen's peak is searched on its own, as it need not fall where the total peaks: for
    // Iso9705, 350 kW at 700 s leaves 50, and 120 kW at 300 s leaves 20.
    int best = 0;
    double best_value = 0;
    for (int i = 0; i < t.size(); ++i) {
        const double s = h[i] - burner_output(options.burner, t[i] - options.burner_start);
        // The first sample always sets the best, so a curve that stays below the burner's output
        // gives a negative peak rather than a made-up 0.
        if (i == 0 || s > best_value) {
            best = i;
            best_value = s;
        }
    }
    speak.value = best_value;
    speak.at = t[best];
    speak.complete = true;
    // The burner's energy is worked out from its phases, not from the samples, so a step that
    // falls between two samples is not smeared. Both times are shifted to count from the burner's
    // start, and kJ over 1000 gives MJ.
    sthr.value = *thr.value - burner_energy(options.burner, t.first() - options.burner_start,
                                            t.last() - options.burner_start) /
                                  1000;
    sthr.complete = true;
    results.values << speak << sthr;
}

} // namespace

QString result_text(const ResultText &text, const QTranslator *language)
{
    if (text.isEmpty())
        return QString();
    QString s;
    // Tries the language asked for, then the application's own translators, which hand back the
    // source text where they know no translation. A text missing from language is therefore still
    // shown.
    if (language)
        s = language->translate("Results", text.source);
    if (s.isEmpty())
        s = QCoreApplication::translate("Results", text.source);
    // Each arg() fills the lowest-numbered place left, so the arguments must stand in the order of
    // the numbers.
    for (const QString &arg : text.args)
        s = s.arg(arg);
    return s;
}

// Case and outer spaces do not matter. No match gives nullopt, which is not the same as None, a
// valid choice.
std::optional<TestKind> parse_test_kind(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("sbi"))
        return TestKind::Sbi;
    if (t == QLatin1String("cone"))
        return TestKind::Cone;
    if (t == QLatin1String("room"))
        return TestKind::Room;
    if (t == QLatin1String("none"))
        return TestKind::None;
    return std::nullopt;
}

// Untranslated words, which parse_test_kind reads back to the same kind.
QString test_kind_name(TestKind kind)
{
    switch (kind) {
    case TestKind::Sbi:
        return QStringLiteral("sbi");
    case TestKind::Cone:
        return QStringLiteral("cone");
    case TestKind::Room:
        return QStringLiteral("room");
    case TestKind::None:
        break;
    }
    return QStringLiteral("none");
}

// Spaces and hyphens are dropped first, so "ISO 9705" and "nfpa-286" are read as well as the plain
// forms.
std::optional<BurnerProgramme> parse_burner_programme(const QString &text)
{
    const QString t = text.trimmed().toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (t == QLatin1String("iso9705"))
        return BurnerProgramme::Iso9705;
    if (t == QLatin1String("nfpa286"))
        return BurnerProgramme::Nfpa286;
    if (t == QLatin1String("none"))
        return BurnerProgramme::None;
    return std::nullopt;
}

// Each step begins at its own limit: at exactly 600 s Iso9705 gives 300 kW, not 100. Before the
// start and after the last step the output is 0.
double burner_output(BurnerProgramme programme, double since_start)
{
    if (since_start < 0)
        return 0;
    if (programme == BurnerProgramme::Iso9705)
        return since_start < 600 ? 100 : since_start < 1200 ? 300 : 0;
    if (programme == BurnerProgramme::Nfpa286)
        return since_start < 300 ? 40 : since_start < 900 ? 160 : 0;
    return 0;
}

// Copies what the computation needs out of the loaded file, so the results depend on LabData only
// here.
ResultsInput results_input(const LabData &data)
{
    ResultsInput input;
    input.time = data.time;
    input.hrr = data.hrr;
    input.spr = data.spr;
    input.per_area = data.per_area;
    // Tells whether the times come from a column of the file; guess_test_kind trusts the spacing
    // of the rows only then.
    input.timed = data.time_col.index >= 0;
    input.hrr_column = data.hrr_col.name;
    input.notes = data.notes;
    input.decimal = data.decimal.isNull() ? QLatin1Char('.') : data.decimal;
    return input;
}

// Points into values, so the pointer is good only while that list is unchanged. An unknown key
// gives nullptr.
const ResultValue *TestResults::find(const QString &key) const
{
    for (const ResultValue &v : values) {
        if (v.key == key)
            return &v;
    }
    return nullptr;
}

// Goes from the strongest hint to the weakest, and the first that fits decides: a file naming both
// 13823 and 9705 is taken as SBI.
TestGuess guess_test_kind(const ResultsInput &input)
{
    const QString notes = input.notes.join(QLatin1Char('\n'));
    // The notes are joined by line breaks, which the patterns accept as a word's border, so "sbi"
    // or "cone" at either end of a line is still found.
    auto says = [&](const char *pattern) {
        return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption)
            .match(notes)
            .hasMatch();
    };
    if (says(R"(13823|20284|(^|[^a-z])sbi([^a-z]|$)|single burning item)"))
        return {TestKind::Sbi, text(QT_TRANSLATE_NOOP("Results", "the file names the SBI test"))};
    if (says(R"(9705|14390|nfpa\s*286|25207|room corner|room test|房间)"))
        return {TestKind::Room, text(QT_TRANSLATE_NOOP("Results", "the file names the room corner test"))};
    if (says(R"(5660|1354|(^|[^a-z])cone([^a-z]|$)|锥形量热)"))
        return {TestKind::Cone, text(QT_TRANSLATE_NOOP("Results", "the file names the cone calorimeter"))};
    const QHash<QString, Stated> stated = stated_values(input);
    if (stated.contains(QStringLiteral("area")) || stated.contains(QStringLiteral("ignition")))
        return {TestKind::Cone,
                text(QT_TRANSLATE_NOOP("Results", "the file states a specimen area or an ignition time"))};
    const QVector<double> &t = input.time;
    // An SBI logger's rows: 3 s apart, from about 0 to 1545-1560 s.
    if (input.timed && t.size() > 2 && t.last() >= 1500 && t.last() <= 1800) {
        // One interval off by 1 ms or more ends the check, so a single missing row is enough to
        // rule this hint out.
        bool every3 = true;
        for (int i = 1; i < t.size() && every3; ++i)
            every3 = std::abs(t[i] - t[i - 1] - kSbiStep) < 1e-3;
        if (every3)
            return {TestKind::Sbi,
                    text(QT_TRANSLATE_NOOP("Results", "rows 3 s apart up to 1500 s or later"))};
    }
    if (input.per_area)
        return {TestKind::Cone, text(QT_TRANSLATE_NOOP("Results", "HRR per area"))};
    return {TestKind::None, text(QT_TRANSLATE_NOOP("Results", "nothing in the file names a test"))};
}

TestResults compute_results(const ResultsInput &whole, const ResultsOptions &options, double until)
{
    TestResults results;
    results.until = until;
    if (options.kind) {
        results.kind = *options.kind;
        results.kind_reason = text(QT_TRANSLATE_NOOP("Results", "as given"));
    } else {
        // Guessed from the whole file, not the part up to until, so that the kind cannot change
        // from one frame to the next.
        const TestGuess guess = guess_test_kind(whole);
        results.kind = guess.kind;
        results.kind_reason = guess.reason;
    }
    // Only the samples are cut; the stated values are read from the whole input.
    const ResultsInput input = up_to(whole, until);
    const QHash<QString, Stated> stated = stated_values(whole);
    switch (results.kind) {
    case TestKind::Sbi:
        sbi_results(input, options, stated, results);
        break;
    case TestKind::Cone:
        cone_results(input, options, stated, results);
        break;
    case TestKind::Room:
        room_results(input, options, results);
        break;
    case TestKind::None:
        break;
    }
    // Must come after the switch, which fills in the values to compare. Its warnings follow those
    // of the test itself.
    compare_stated(results, stated);
    return results;
}

QString format_result(double value)
{
    // Zero has to be dealt with first, as it has no logarithm; a negative zero is shown as plain
    // 0.
    if (value == 0 || !std::isfinite(value))
        return QString::number(value == 0 ? 0.0 : value);
    // digits is the power of ten of the first digit, so about four significant digits are kept:
    // 123.456 has 2 and gets one decimal, "123.5", and 0.01234 has -2 and gets five. Whole digits
    // are never cut, so 12345 stays as it is.
    const int digits = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const int decimals = std::max(0, 3 - digits);
    return QString::number(value, 'f', decimals);
}

QString result_value_text(const ResultValue &value, const QTranslator *language)
{
    // An unfinished value shows its reason even if it holds a figure so far; a caller that wants
    // that figure must read value itself.
    if (!value.complete || !value.value)
        return result_text(value.why, language);
    QString s = format_result(*value.value) + QLatin1Char(' ') + value.unit;
    // A value in seconds is itself a time, as with flashover, so no time is added after it.
    if (value.at && value.unit != QLatin1String("s"))
        s += result_text(text(QT_TRANSLATE_NOOP("Results", " at %1 s"), {QString::number(*value.at, 'g', 6)}),
                         language);
    return s;
}

QString indicative_line(const TestResults &results, const QTranslator *language)
{
    if (results.kind != TestKind::Sbi)
        return QString();
    // No argument is given yet, so "%1" stays in the translated line and is filled in by one of
    // the returns below.
    QString line =
        result_text(text(QT_TRANSLATE_NOOP("Results", "indicative, SBI figures only: %1")), language);
    if (results.indicative.isEmpty())
        return line.arg(result_text(results.indicative_why, language));
    QString cls = results.indicative;
    // A class together with a reason means that only the smoke part is missing, so the reason goes
    // in brackets after the class.
    if (!results.indicative_why.isEmpty())
        cls += QStringLiteral(" (") +
               result_text(text(QT_TRANSLATE_NOOP("Results", "no smoke class: %1"),
                                {result_text(results.indicative_why, language)}),
                           language) +
               QLatin1Char(')');
    return line.arg(cls);
}

QVector<ResultRow> result_rows(const TestResults &results, const QTranslator *language)
{
    QVector<ResultRow> rows;
    for (const ResultValue &v : results.values) {
        ResultRow row;
        // The UTF-8 bytes are a temporary that lasts to the end of this statement, so the text
        // must be translated within it.
        row.name = result_text(ResultText{v.name.toUtf8().constData(), {}}, language);
        row.value = result_value_text(v, language);
        // Shown with our unit, not with the one read from the file.
        if (v.stated)
            row.stated = format_result(*v.stated) + QLatin1Char(' ') + v.unit;
        row.differs = v.differs;
        rows << row;
    }
    return rows;
}

ResultsTimeline::ResultsTimeline(ResultsInput input, ResultsOptions options) :
    input_(std::move(input)), options_(std::move(options))
{
    // Uses the members, as the parameters have been moved from. The whole test is computed once
    // and kept for frames at or after the last sample.
    whole_ = compute_results(input_, options_);
    kind_ = whole_.kind;
}

// Returns a reference to the one stored result, which a later call may overwrite; a caller that
// keeps it across calls needs a copy.
const TestResults &ResultsTimeline::at(double data_time)
{
    // The result depends on which samples are included, so their number serves as the key: with
    // samples 3 s apart, frames at 10 and 11 s both include those up to 9 s, and the second costs
    // no computation.
    const int count = static_cast<int>(
        std::upper_bound(input_.time.begin(), input_.time.end(), data_time + kEps) - input_.time.begin());
    if (count != current_count_) {
        current_count_ = count;
        current_ = count >= input_.time.size() ? whole_ : compute_results(input_, options_, data_time);
    }
    return current_;
}

} // namespace velastra
