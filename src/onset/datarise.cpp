/*
 * Finds the moment in a lab file's data that the flames in the video are matched to.
 * data_onset_of() reads the file once and uses the bytes twice, for the numbers and for the text;
 * data_onset() then tries the SBI test, a stated time and the rise of HRR, in that order. No state
 * passes between calls.
 */
#include "onset/datarise.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velastra {

namespace {

// Takes a copy because nth_element reorders it. values must not be empty; for an even count this
// is the upper of the two middle values.
double median(std::vector<double> values)
{
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The lines a lab export's metadata stand in: its first ones.
QStringList first_lines(const QString &text)
{
    // \r\n comes first in the pattern, or each such line end would split twice and use up two of
    // the 100 lines.
    return text.left(16384).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).mid(0, 100);
}

} // namespace

std::optional<double> hrr_rise(const QVector<double> &time, const QVector<double> &hrr, double hold)
{
    const int n = std::min(time.size(), hrr.size());
    if (n < 4)
        return std::nullopt;
    // The noise floor: the first 10 s, at least 5 rows, at most a third of them.
    int first = 0;
    while (first < n && time[first] <= time[0] + 10)
        ++first;
    first = std::clamp(first, std::min(5, n), std::max(1, n / 3));
    std::vector<double> start(hrr.begin(), hrr.begin() + first);
    const double floor = median(start);
    for (double &value : start)
        value = std::abs(value - floor);
    const double peak = *std::max_element(hrr.begin(), hrr.begin() + n);
    // 1.4826 times the median deviation estimates a normal distribution's standard deviation, and
    // a few outliers hardly move it. The minimum of 0.05 keeps a perfectly flat start from giving
    // no margin.
    const double noise = std::max(1.4826 * median(start), 0.05);
    // With a flat start at 0 and a peak of 100, rising is max(0.3, 5) = 5 and quiet below is
    // max(0.15, 1) = 1.
    const double rising = floor + std::max(6 * noise, 0.05 * (peak - floor));
    // The noise floor's top, from which the rise is counted back.
    const double quiet = floor + std::max(3 * noise, 0.01 * (peak - floor));
    for (int i = 0; i < n; ++i) {
        if (hrr[i] <= rising)
            continue;
        // Too little data is left to show that the rise holds, and later rows have still less.
        if (time[n - 1] - time[i] < hold)
            break;
        bool holds = true;
        for (int j = i; j < n && time[j] <= time[i] + hold && holds; ++j)
            holds = hrr[j] > rising;
        if (!holds)
            continue;
        // With quiet 1 and rising 5, rows of 0, 0.5, 2, 6 cross at the fourth and step back to the
        // second. A crossing at row 0 starts at -1, hence the max below.
        int at = i - 1;
        while (at > 0 && hrr[at] > quiet)
            --at;
        return time[std::max(at, 0)];
    }
    return std::nullopt;
}

std::optional<double> stated_onset(const QString &text)
{
    // The whole line must be label, separator, number and optional unit, so prose that mentions
    // ignition does not match. Group 3 is the number; "TTI: 45,5 s" gives 45.5.
    static const QRegularExpression line(
        QStringLiteral(
            "^\\W*(t0|t_0|t 0|ignition time|time to ignition|time of ignition|ignition|tti|"
            "点火时间|点火)\"?\\s*(\\(s\\)|\\[s\\]|/s)?\\s*[:;=,\\t ：]\\s*\"?\\s*([0-9]+(?:[.,][0-9]+)?)"
            "\\s*(s|sec|seconds|秒)?\\s*\"?[;,\\t ]*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &each : first_lines(text)) {
        const QRegularExpressionMatch match = line.match(each.trimmed());
        if (match.hasMatch())
            return match.captured(3).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    return std::nullopt;
}

bool is_sbi(const QString &text, const LabData &data)
{
    static const QRegularExpression names(QStringLiteral("\\bSBI\\b|13823|20284"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString &each : first_lines(text)) {
        if (names.match(each).hasMatch())
            return true;
    }
    const int n = data.time.size();
    if (n < 100)
        return false;
    std::vector<double> steps;
    for (int i = 1; i < n; ++i)
        steps.push_back(data.time[i] - data.time[i - 1]);
    // The median lets a few irregular steps pass.
    const double step = median(steps);
    return std::abs(step - 3) < 0.1 && data.time[0] <= 3 && data.time[n - 1] >= 1500 &&
           data.time[n - 1] <= 1600;
}

std::optional<DataOnset> data_onset(const QString &text, const LabData &data)
{
    const std::optional<double> stated = stated_onset(text);
    DataOnset onset;
    if (is_sbi(text, data)) {
        onset.kind = DataOnset::Kind::Sbi;
        // The SBI test comes before the plain stated time, so that a file stating its t0 still
        // gets the burner pair.
        onset.time = stated.value_or(kSbiT0);
        onset.paired = true;
        onset.pair_gap = kSbiBurnerGap;
        return onset;
    }
    if (stated) {
        onset.kind = DataOnset::Kind::Stated;
        onset.time = *stated;
        return onset;
    }
    // kind keeps its default, Rise.
    if (const auto rise = hrr_rise(data.time, data.hrr)) {
        onset.time = *rise;
        return onset;
    }
    return std::nullopt;
}

// why_not may be null, and is written only when no onset is returned.
std::optional<DataOnset> data_onset_of(const QString &path, const LabReadOptions &options, QString *why_not)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why_not)
            *why_not = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    const LabReadResult read = read_lab_bytes(bytes, options);
    if (!read.data) {
        if (why_not)
            *why_not = read.error;
        return std::nullopt;
    }
    QString encoding;
    const auto onset = data_onset(decode_lab_text(bytes, &encoding), *read.data);
    if (!onset && why_not)
        *why_not = QCoreApplication::translate("Onset", "HRR does not rise above its noise floor");
    return onset;
}

} // namespace velastra
