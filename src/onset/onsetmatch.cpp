/*
 * Lines up the flame onsets found in a video with the onset in the test data, and puts the outcome
 * into words. match_onsets() picks one onset, or for paired data two about pair_gap apart, and
 * returns them with the data's onset and a confidence. match_text() describes that choice, while
 * match_refusal() takes the same list of onsets again to say why the choice is not used. Times in
 * the video are written by flame_clock(), those of the data by seconds_text(). Nothing is kept
 * between calls.
 */
#include "onset/onsetmatch.h"

#include <QCoreApplication>

#include <cmath>

namespace velastra {

OnsetMatch match_onsets(const std::vector<FlameOnset> &video, const DataOnset &data)
{
    OnsetMatch match;
    match.data = data;
    // flames stays unset and confidence 0, so confident() is false; the data is already filled in
    // for the messages.
    if (video.empty())
        return match;
    if (!data.paired) {
        match.flames = video.front();
        match.confidence = video.front().confidence;
        return match;
    }
    // Each pair about the gap apart; the best one, unless another is as good (then nothing is sure).
    double best = -1, second = -1;
    for (size_t a = 0; a < video.size(); ++a) {
        for (size_t b = a + 1; b < video.size(); ++b) {
            // Seconds by which this pair misses the expected gap: onsets at 20 s and 206 s with a
            // gap of 180 s are 6 s off.
            const double off = std::abs(video[b].time - video[a].time - data.pair_gap);
            if (off > kSbiGapTolerance)
                continue;
            // The weaker onset limits the pair, and the distance from the gap takes off up to
            // half: 6 s off gives a factor of 0.8, so confidences 0.9 and 0.95 score 0.72; at the
            // full 15 s the factor is 0.5.
            const double score =
                std::min(video[a].confidence, video[b].confidence) * (1 - 0.5 * off / kSbiGapTolerance);
            if (score > best) {
                // Only a pair that ends at another frame is a rival. Two pairs with the same
                // second onset agree on the frame to line up, so they do not make the match less
                // sure.
                if (!match.flames || video[b].frame != match.flames->frame)
                    second = best;
                best = score;
                match.first = video[a];
                match.flames = video[b];
            } else if (score > second && video[b].frame != match.flames->frame) {
                second = score;
            }
        }
    }
    // A rival of 0.6 or more pulls the confidence down to 0.4 or less, below kConfidentMatch: best
    // 0.9 and second 0.7 give 0.3.
    if (match.flames)
        match.confidence = second >= kConfidentMatch ? std::min(best, 1 - second) : best;
    return match;
}

QString flame_clock(double seconds)
{
    // Rounded once, before it is split, so that a carry reaches the minutes: 59.996 s becomes 6000
    // hundredths and reads 01:00.00, not 00:60.00. Negative times read as 0.
    const long long hundredths = std::llround(std::max(0.0, seconds) * 100);
    const long long minutes = hundredths / 6000, hours = minutes / 60;
    const QString rest = QStringLiteral("%1.%2")
                             .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
                             .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes % 60, 2, 10, QLatin1Char('0')).arg(rest);
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest);
}

QString data_onset_text(const DataOnset &data)
{
    const QString at = seconds_text(data.time);
    switch (data.kind) {
    case DataOnset::Kind::Sbi:
        return QCoreApplication::translate("Onset",
                                           "the SBI's main burner at t0 = %1 s, its auxiliary burner "
                                           "%2 s before")
            .arg(at, seconds_text(data.pair_gap));
    case DataOnset::Kind::Stated:
        return QCoreApplication::translate("Onset", "the file states ignition at %1 s").arg(at);
    case DataOnset::Kind::Rise:
        break;
    }
    return QCoreApplication::translate("Onset", "HRR rises at %1 s").arg(at);
}

QString match_text(const OnsetMatch &match)
{
    if (!match.flames)
        return QString();
    const QString confidence = QString::number(match.confidence, 'f', 2);
    if (match.first)
        return QCoreApplication::translate("Onset", "flames appear at %1 and %2 (confidence %3); %4")
            .arg(flame_clock(match.first->time), flame_clock(match.flames->time), confidence,
                 data_onset_text(match.data));
    return QCoreApplication::translate("Onset", "flames appear at %1 (confidence %2); %3")
        .arg(flame_clock(match.flames->time), confidence, data_onset_text(match.data));
}

QString match_refusal(const OnsetMatch &match, const std::vector<FlameOnset> &video, bool burning)
{
    if (video.empty() && burning)
        return QCoreApplication::translate("Onset", "flames burn from the video's first second on: it starts "
                                                    "after their onset");
    if (video.empty())
        return QCoreApplication::translate("Onset", "no flames appear in the video");
    // Only paired data gets here from match_onsets(): otherwise a video with onsets always has its
    // first one matched.
    if (!match.flames)
        return QCoreApplication::translate("Onset", "an SBI shows flames twice, %1 s apart (the auxiliary "
                                                    "burner, then the main burner at t0), and no two "
                                                    "onsets in the video are; its first flames are not t0")
            .arg(seconds_text(match.data.pair_gap));
    if (!match.confident())
        return QCoreApplication::translate("Onset", "the flames found are not sure enough (confidence %1, "
                                                    "%2 needed)")
            .arg(QString::number(match.confidence, 'f', 2), QString::number(kConfidentMatch, 'f', 2));
    return QString();
}

QStringList onset_lines(const std::vector<FlameOnset> &video)
{
    QStringList lines;
    for (const FlameOnset &onset : video)
        lines << QCoreApplication::translate("Onset", "%1 (frame %2, confidence %3)")
                     .arg(flame_clock(onset.time))
                     .arg(onset.frame)
                     .arg(QString::number(onset.confidence, 'f', 2));
    return lines;
}

} // namespace velastra
