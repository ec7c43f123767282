/*
 * Checks how the moment flames appear in a video is found, how the matching moment is found in lab
 * data, and how the two are paired. Videos are drawn and encoded with a known onset frame and
 * given to find_video_flames; data files are built as text rows and read the way lab bytes are,
 * then given to data_onset. match_onsets joins the two sides, and match_refusal says why no match
 * was sure enough. The pairing rules are also tested on hand-written onsets, without any video.
 * The last tests run the renderer with --sync auto on a video and a CSV file and read its output.
 */
#include "common/testcore.h"
#include "onset/datarise.h"
#include "onset/onsetmatch.h"
#include "onset/videoflames.h"
#include "tests/onset/flamefixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace velastra;
using onsetfixture::Scene;
// Test tables carry Scene as a column, which needs it to be a known metatype. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Scene)

namespace {

// Gives the path of the encoded video, or a null string when writing failed; callers check
// isEmpty() before they use it.
QString sceneVideo(const testsupport::ScratchDir &dir, const Scene &scene, const QString &name = "scene.mp4")
{
    const QString path = dir.file(name);
    if (!onsetfixture::writeScene(path, scene))
        return QString();
    return path;
}

// An error is only logged here, so the test fails at its own checks, such as the one on the number
// of scores, with the reason printed before it.
FlameScores flamesOf(const QString &path)
{
    const std::atomic<bool> cancel{false};
    QString error;
    FlameScores scores = find_video_flames(path, cancel, {}, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return scores;
}

// Rows "time,HRR" with a header, from a list of values step seconds apart.
QByteArray rows(const QVector<double> &hrr, double step, const QByteArray &above = QByteArray())
{
    // The text in above comes before the header, so a test can add heading lines such as "t0;303"
    // to the same table.
    QByteArray text = above + "Time,HRR\n";
    for (int i = 0; i < hrr.size(); ++i)
        text += QByteArray::number(i * step) + ',' + QByteArray::number(hrr[i], 'f', 3) + '\n';
    return text;
}

// Noise of ±amplitude about level for count rows, then a rise to peak in ramp rows, held.
QVector<double> riseAfter(int count, double level, double amplitude, double peak, int ramp, int total)
{
    // A fixed seed gives the same noise on each run, so the expected times can be exact.
    QRandomGenerator random(7);
    QVector<double> hrr;
    for (int i = 0; i < total; ++i) {
        const double noise = (random.generateDouble() * 2 - 1) * amplitude;
        // Rows 0 to count - 1 stay at the level, and the first row of the ramp already carries
        // part of the rise. With count 37, level -0.4, peak 250 and ramp 6, row 36 is the last
        // level one, row 37 is about 41.3 and row 42 reaches 249.6, give or take the noise.
        if (i < count)
            hrr << level + noise;
        else
            hrr << level + peak * std::min(1.0, double(i - count + 1) / ramp) + noise;
    }
    return hrr;
}

// Empty both when the bytes do not read as lab data and when the data holds no onset.
std::optional<DataOnset> onsetOf(const QByteArray &bytes)
{
    const LabReadResult read = read_lab_bytes(bytes, {});
    if (!read.data)
        return std::nullopt;
    QString encoding;
    // The decoded text goes in beside the parsed table because the lines above the header count
    // too: in sbiKnown_data a stated t0 or the name of a standard there decides the result.
    return data_onset(decode_lab_text(bytes, &encoding), *read.data);
}

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row, so the two names must stay in step.
class TestOnset : public QObject {
    Q_OBJECT
private slots:
    void flamesFoundAtTheirFrame_data();
    void flamesFoundAtTheirFrame();
    void noFlamesNoOnset_data();
    void noFlamesNoOnset();
    void sbiBurnersBothFound();
    void dataRise_data();
    void dataRise();
    void statedOnset_data();
    void statedOnset();
    void sbiKnown_data();
    void sbiKnown();
    void sbiPairs_data();
    void sbiPairs();
    void firstFlamesForOtherTests();
    void clockText_data();
    void clockText();
    void syncAutoEndToEnd();
    void syncAutoRefuses();
};

void TestOnset::flamesFoundAtTheirFrame_data()
{
    QTest::addColumn<Scene>("scene");
    Scene plain;
    plain.flame.from = 120;
    QTest::newRow("over noise") << plain;
    Scene light = plain;
    light.light_at = 60;
    QTest::newRow("a light switched on before") << light;
    Scene lightJustBefore = plain;
    // Ten frames before the flames, 0.4 s at 25 fps, so the jump in brightness and the onset
    // nearly coincide and must still be told apart.
    lightJustBefore.light_at = 110;
    QTest::newRow("a light switched on just before") << lightJustBefore;
    Scene person = plain;
    person.person = true;
    QTest::newRow("a person walking through") << person;
    Scene drift = plain;
    drift.drift = true;
    QTest::newRow("exposure drifting") << drift;
    Scene all = plain;
    all.light_at = 40;
    all.person = true;
    all.drift = true;
    all.noise = 14;
    QTest::newRow("all of them, more noise") << all;
    Scene thirty = all;
    thirty.fps = 30;
    thirty.frames = 300;
    // At 30 fps this is 5.7 s in; the fixture scales flame growth by the frame rate, so the flames
    // grow as fast in seconds as in the other rows.
    thirty.flame.from = 171;
    QTest::newRow("all of them at 30 fps") << thirty;
}

void TestOnset::flamesFoundAtTheirFrame()
{
    QFETCH(Scene, scene);
    testsupport::ScratchDir dir;
    const QString video = sceneVideo(dir, scene);
    QVERIFY(!video.isEmpty());
    const FlameScores found = flamesOf(video);
    // One score per frame is what allows a frame number to index scores and times below.
    QCOMPARE(found.scores.size(), size_t(scene.frames));
    // Must come before onsets[0] is read: QCOMPARE leaves the test on failure, so an empty list is
    // never indexed.
    QCOMPARE(found.onsets.size(), size_t(1));
    // Two frames either way is 80 ms at 25 fps and about 67 ms at 30 fps.
    QVERIFY2(std::abs(found.onsets[0].frame - scene.flame.from) <= 2,
             qPrintable(QString::number(found.onsets[0].frame)));
    QVERIFY(found.onsets[0].confidence >= kConfidentMatch);
    QCOMPARE(found.onsets[0].time, found.times[size_t(found.onsets[0].frame)]);
    // The score is nought before (a warm face passing does not count) and shows the flames after.
    const float before = *std::max_element(found.scores.begin(), found.scores.begin() + scene.flame.from);
    QVERIFY2(before == 0, qPrintable(QString::number(double(before))));
    QVERIFY(found.scores.back() > 0.005f);
}

void TestOnset::noFlamesNoOnset_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("refusal");
    const QString none = "no flames appear in the video";
    Scene plain;
    QTest::newRow("noise only") << plain << none;
    Scene light;
    light.light_at = 100;
    QTest::newRow("a light switched on") << light << none;
    Scene person;
    person.person = true;
    QTest::newRow("a person walking through") << person << none;
    Scene all;
    all.light_at = 80;
    all.person = true;
    all.drift = true;
    all.noise = 14;
    QTest::newRow("all of them") << all << none;
    // A video started after the ignition shows no onset, however its flames grow.
    Scene burning = all;
    // Only this row sets a first flame frame; the others keep -1, no flame. The test relies on
    // that when it expects burning_from_start exactly where from is 0.
    burning.flame.from = 0;
    QTest::newRow("flames from the first frame")
        << burning << "flames burn from the video's first second on: it starts after their onset";
}

void TestOnset::noFlamesNoOnset()
{
    QFETCH(Scene, scene);
    QFETCH(QString, refusal);
    testsupport::ScratchDir dir;
    const QString video = sceneVideo(dir, scene);
    QVERIFY(!video.isEmpty());
    const FlameScores found = flamesOf(video);
    QCOMPARE(found.scores.size(), size_t(scene.frames));
    QVERIFY(found.onsets.empty());
    QCOMPARE(found.burning_from_start, scene.flame.from == 0);
    // The data side has a plain onset, so the refusal can only come from the video's lack of one.
    DataOnset data;
    data.time = 60;
    const OnsetMatch match = match_onsets(found.onsets, data);
    QVERIFY(!match.confident());
    QCOMPARE(match_refusal(match, found.onsets, found.burning_from_start), refusal);
}

void TestOnset::sbiBurnersBothFound()
{
    // The auxiliary burner to the left, 180 s before the main one at the specimen, which it gives way to.
    Scene scene;
    // Ten frames a second keep 215 s of video down to 2150 frames. The burners light at frames 200
    // and 2000, that is 20 s and 200 s, which gives the gap of 180 s.
    scene.fps = 10;
    scene.frames = 2150;
    scene.second.from = 200;
    // The first burner goes out on the very frame the second lights, so the second onset has to be
    // found while other flames were burning until then.
    scene.second.until = 2000;
    scene.second.base = QPointF(60, 150);
    scene.flame.from = 2000;
    scene.person = true;
    scene.light_at = 50;
    testsupport::ScratchDir dir;
    const QString video = sceneVideo(dir, scene);
    QVERIFY(!video.isEmpty());
    const FlameScores found = flamesOf(video);
    QCOMPARE(found.onsets.size(), size_t(2));
    QVERIFY(std::abs(found.onsets[0].frame - 200) <= 2);
    QVERIFY(std::abs(found.onsets[1].frame - 2000) <= 2);
    DataOnset sbi;
    sbi.kind = DataOnset::Kind::Sbi;
    sbi.time = kSbiT0;
    sbi.paired = true;
    sbi.pair_gap = kSbiBurnerGap;
    const OnsetMatch match = match_onsets(found.onsets, sbi);
    QVERIFY(match.confident());
    // The later onset of the pair is the one lined up with t0, not the first flames in the video.
    QCOMPARE(match.flames->frame, found.onsets[1].frame);
    QCOMPARE(match.sync().data, 300.0);
}

void TestOnset::dataRise_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("rise"); // NaN: none
    // The expected time is that of the last row before the rise, (count - 1) * step: 36 * 1 = 36 s
    // here, and 39 * 3 = 117 s in the next row.
    QTest::newRow("cone, 1 s, slightly negative before ignition")
        << rows(riseAfter(37, -0.4, 0.3, 250, 6, 600), 1) << 36.0;
    QTest::newRow("room, 3 s, burner start") << rows(riseAfter(40, 0, 1.5, 100, 2, 400), 3) << 117.0;
    QVector<double> spiked = riseAfter(60, 2, 0.5, 300, 10, 300);
    spiked[20] = 80; // one row, no rise that holds
    QTest::newRow("a spike before the rise") << rows(spiked, 1) << 59.0;
    QTest::newRow("no rise") << rows(riseAfter(500, 3, 1, 0, 1, 500), 1) << qQNaN();
    // Only rows 97 to 99 are raised, so the data ends before the rise has lasted.
    QTest::newRow("a rise too short to hold") << rows(riseAfter(97, 3, 1, 50, 1, 100), 1) << qQNaN();
}

void TestOnset::dataRise()
{
    QFETCH(QByteArray, file);
    QFETCH(double, rise);
    const auto onset = onsetOf(file);
    // NaN equals nothing, itself included, so the rows without a rise are picked out with isnan.
    if (std::isnan(rise)) {
        QVERIFY(!onset);
        return;
    }
    QVERIFY(onset);
    QCOMPARE(int(onset->kind), int(DataOnset::Kind::Rise));
    QCOMPARE(onset->time, rise);
    QVERIFY(!onset->paired);
}

void TestOnset::statedOnset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stated"); // NaN: none
    QTest::newRow("t0 =") << "Lab;Fire lab\nt0 = 312 s\n\nTime;HRR\n" << 312.0;
    QTest::newRow("t0 (s);") << "Product;X\nt0 (s);300\n" << 300.0;
    QTest::newRow("ignition time, decimal comma") << "Ignition time: 45,5\n" << 45.5;
    QTest::newRow("time to ignition quoted") << "\"Time to ignition\",\"23\"\n" << 23.0;
    QTest::newRow("Chinese") << "点火时间：18 秒\n" << 18.0;
    QTest::newRow("Chinese, plain colon") << "点火时间: 18 秒\n" << 18.0;
    // Header cells can hold digits, as THR600s does, without stating an onset.
    QTest::newRow("a header is no statement") << "Time,HRR,THR600s\n0,1,0\n" << qQNaN();
    QTest::newRow("nor a row of numbers") << "t0;300;12;5\n" << qQNaN();
}

void TestOnset::statedOnset()
{
    QFETCH(QString, text);
    QFETCH(double, stated);
    const auto found = stated_onset(text);
    if (std::isnan(stated))
        QVERIFY(!found);
    else
        QCOMPARE(found.value_or(-1), stated);
}

void TestOnset::sbiKnown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("t0");
    // The last level row is at 99 * 3 = 297 s, so an expected 300 shows that the fixed t0 is used
    // and not the rise found in the rows.
    const QVector<double> sbi = riseAfter(100, 0, 1, 40, 3, 520); // 3 s rows up to 1557 s
    QTest::newRow("by its rows") << rows(sbi, 3) << 300.0;
    // Cut to 200 rows, the data ends at 597 s, so its length no longer gives it away and the
    // heading has to.
    QTest::newRow("by its name") << rows(sbi.mid(0, 200), 3, "Standard;EN 13823\n\n") << 300.0;
    QTest::newRow("its own t0") << rows(sbi, 3, "Test;SBI\nt0;303\n\n") << 303.0;
    // As long as the SBI rows, 1557 s, but with a row each second: duration alone must not make a
    // file an SBI test.
    QTest::newRow("a cone of 1557 s is none") << rows(riseAfter(37, 0, 0.3, 250, 6, 1558), 1) << qQNaN();
}

void TestOnset::sbiKnown()
{
    QFETCH(QByteArray, file);
    QFETCH(double, t0);
    const auto onset = onsetOf(file);
    // Holds for the cone too: it is no SBI test but must still have an onset of another kind.
    QVERIFY(onset);
    if (std::isnan(t0)) {
        QVERIFY(onset->kind != DataOnset::Kind::Sbi);
        return;
    }
    QCOMPARE(int(onset->kind), int(DataOnset::Kind::Sbi));
    QCOMPARE(onset->time, t0);
    QVERIFY(onset->paired);
    QCOMPARE(onset->pair_gap, 180.0);
}

void TestOnset::sbiPairs_data()
{
    QTest::addColumn<QVector<double>>("times"); // the video's onsets, confidence 0.9
    QTest::addColumn<double>("matched");        // NaN: refused
    QTest::newRow("both burners") << QVector<double>{20, 200} << 200.0;
    // The gap is 190 s, 10 s off the expected 180 s, and still passes; the 240 s gap further down
    // is 60 s off and does not.
    QTest::newRow("both, 10 s off") << QVector<double>{22, 212} << 212.0;
    QTest::newRow("a spark before both") << QVector<double>{5, 20, 200} << 200.0;
    QTest::newRow("the main burner alone") << QVector<double>{200} << qQNaN();
    QTest::newRow("the auxiliary burner alone") << QVector<double>{20} << qQNaN();
    QTest::newRow("two, 240 s apart") << QVector<double>{20, 260} << qQNaN();
    // 20 to 200 and 200 to 380 are both exactly 180 s apart, so nothing favours either pair and
    // the match must be refused rather than guessed.
    QTest::newRow("two pairs as good") << QVector<double>{20, 200, 380} << qQNaN();
}

void TestOnset::sbiPairs()
{
    QFETCH(QVector<double>, times);
    QFETCH(double, matched);
    std::vector<FlameOnset> video;
    // Frame, time and confidence in that order; the frame is the time at 25 fps, so 200 s is frame
    // 5000.
    for (double t : times)
        video.push_back({static_cast<long long>(t * 25), t, 0.9});
    DataOnset sbi;
    sbi.kind = DataOnset::Kind::Sbi;
    sbi.time = 300;
    sbi.paired = true;
    sbi.pair_gap = 180;
    const OnsetMatch match = match_onsets(video, sbi);
    if (std::isnan(matched)) {
        QVERIFY(!match.confident());
        QVERIFY(!match_refusal(match, video).isEmpty());
        return;
    }
    QVERIFY(match.confident());
    QCOMPARE(match.sync().video, matched);
    QCOMPARE(match.sync().data, 300.0);
    // An empty refusal goes with a confident match, and a refused one must give a reason.
    QVERIFY(match_refusal(match, video).isEmpty());
}

void TestOnset::firstFlamesForOtherTests()
{
    DataOnset cone;
    cone.time = 36;
    const std::vector<FlameOnset> video{{100, 4, 0.95}, {400, 16, 0.99}};
    const OnsetMatch match = match_onsets(video, cone);
    QVERIFY(match.confident());
    // The first onset wins although the second, at 16 s, has the higher confidence.
    QCOMPARE(match.sync().video, 4.0);
    QCOMPARE(match_text(match),
             QStringLiteral("flames appear at 00:04.00 (confidence 0.95); HRR rises at 36 s"));
    const std::vector<FlameOnset> unsure{{100, 4, 0.4}, {400, 16, 0.99}};
    const OnsetMatch weak = match_onsets(unsure, cone);
    QVERIFY(!weak.confident()); // the first flames, too unsure, and never a later fire instead
    QVERIFY(match_refusal(weak, unsure).contains("not sure enough"));
}

void TestOnset::clockText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "00:00.00";
    QTest::newRow("05:12.40") << 312.4 << "05:12.40";
    // Rounding to hundredths gives 60.00 s, which must carry into the minutes and not print as
    // 00:60.00.
    QTest::newRow("rounds up to a minute") << 59.999 << "01:00.00";
    // 3912.4 s is 3600 + 312.4; the hour is written without a leading zero and is absent from the
    // shorter times.
    QTest::newRow("an hour on") << 3912.4 << "1:05:12.40";
}

void TestOnset::clockText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(flame_clock(seconds), text);
}

void TestOnset::syncAutoEndToEnd()
{
    // Flames at frame 150 (6 s) of a 25 fps video; HRR rises after the row at 60 s.
    testsupport::ScratchDir dir;
    Scene scene;
    scene.flame.from = 150;
    scene.light_at = 30;
    scene.person = true;
    QVERIFY(!sceneVideo(dir, scene, "test.mp4").isEmpty());
    // 61 level rows a second apart run from 0 to 60 s, so the rise is expected at 60 s.
    QVERIFY(dir.write("data.csv", rows(riseAfter(61, 0, 0.5, 200, 3, 200), 1)));
    const testsupport::RenderRun run = testsupport::runRender(
        {"--sync", "auto", "--speed", "5", "--end", "8", "--progress", "10"}, dir.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // A parent hears of the search before the frames: from its start to its end.
    const QStringList out = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Runs of lines of one type shrink to a single entry, so many search lines followed by many
    // progress lines become "search progress" and their order is easy to compare.
    QStringList kinds;
    for (const QString &line : out) {
        const QString kind = QJsonDocument::fromJson(line.toUtf8()).object().value("type").toString();
        if (kinds.isEmpty() || kinds.last() != kind)
            kinds << kind;
    }
    // indexOf gives -1 for a missing type, so the first condition stops an absent search from
    // passing as earlier than progress.
    QVERIFY2(kinds.indexOf("search") >= 0 && kinds.indexOf("search") < kinds.indexOf("progress"),
             qPrintable(kinds.join(' ')));
    // The comma after the number matters: without it a fraction such as 0.25 would also match as
    // 0.
    QVERIFY2(out.filter("\"type\":\"search\"").first().contains("\"fraction\":0,") &&
                 out.filter("\"type\":\"search\"").last().contains("\"fraction\":1,"),
             qPrintable(out.filter("search").join('\n')));
    // Frame 150 within two frames.
    const QRegularExpression said(
        "flames appear at 00:(05\\.9[2-9]|06\\.0[0-8]) \\(confidence (0\\.[6-9]\\d|1\\.00)\\); "
        "HRR rises at 60 s");
    // Frames 148 to 152 at 25 fps are 5.92 s to 6.08 s, the range the pattern allows; the
    // confidence may be 0.60 to 1.00.
    QVERIFY2(said.match(run.err).hasMatch(), qPrintable(run.err));
    const QRegularExpression line("data time ([0-9.]+) s is video time ([0-9.]+) s");
    const QRegularExpressionMatch match = line.match(run.err);
    QVERIFY(match.hasMatch());
    // The known line-up: HRR rises after the row at 60 s as flames appear at 6 s; within one row.
    const double data = match.captured(1).toDouble(), video = match.captured(2).toDouble();
    // Only the difference of the two times fixes the line-up, so that is what is compared: 60 s
    // with 6.04 s gives 53.96, which is 0.04 from the expected 54.
    QVERIFY(std::abs((data - video) - (60 - 6.0)) <= 1);
}

void TestOnset::syncAutoRefuses()
{
    testsupport::ScratchDir dir;
    Scene scene;
    scene.person = true;
    scene.light_at = 100;
    QVERIFY(!sceneVideo(dir, scene, "test.mp4").isEmpty());
    // The same data as in syncAutoEndToEnd, where it lines up, so here the video alone causes the
    // refusal.
    QVERIFY(dir.write("data.csv", rows(riseAfter(61, 0, 0.5, 200, 3, 200), 1)));
    const testsupport::RenderRun run = testsupport::runRender({"--sync", "auto"}, dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("--sync auto: no flames appear in the video"), qPrintable(run.err));
    QVERIFY(run.err.contains("give --sync D=V"));
    // A refused run must not leave an output video behind.
    QVERIFY(!QFile::exists(dir.file("out.mp4")));
}

// A core application is enough because the scenes only paint shapes into a QImage; drawing text in
// the fixture would need a QGuiApplication.
QTEST_GUILESS_MAIN(TestOnset)
#include "tst_onset.moc"
