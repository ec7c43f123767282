// The report figure: the files velastra-render --still writes (PNG, SVG, PDF, both languages, with
// and without the results box, on white and over a frame), the results the curves give, the frame
// picked, the options and the job keys.
#include "common/testsupport.h"
#include "figure/figure.h"
#include "figure/still.h"
#include "lab/labfixtures.h"
#include "job/renderjob.h"
#include "job/renderoptions.h"
#include "lab/labfile.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

#include <optional>

using testsupport::runRender;
using testsupport::ScratchDir;

namespace {

// A test of 40 s: the largest HRR, 123.4 kW, 20 s in; THR ends at 2.6 MJ.
const QByteArray kCurves = "Time,HRR,THR\n0,0,0\n10,50,0.25\n20,123.4,1.12\n30,80,2.1\n40,20,2.6\n";

// What a figure should say in one language: the axis names and the names of the results box's
// rows. The names in box stand in the same order as the values in kValues, so the two lists can be
// joined and checked row by row.
struct Texts {
    QString time, hrr, thr;
    QStringList box;
};

// Any language but "en" gives the Chinese texts, so a mistyped code in a test would quietly ask
// for Chinese.
Texts texts(const QString &language)
{
    if (language == QLatin1String("en"))
        return {"Time/s", "Product HRR (kW)", "THR (MJ)", {"Peak HRR", "Time to peak", "Final THR"}};
    return {"时间/s", "产品HRR实时热释放(kW)", "THR总热释放(MJ)", {"HRR峰值", "峰值时间", "THR终值"}};
}
// What kCurves gives in the box: the peak with one decimal, its time in whole seconds, and the
// last THR, 2.6, padded to two decimals. A change to kCurves has to be carried over here.
const QStringList kValues{"123.4 kW", "20 s", "2.60 MJ"};

// The texts of an SVG's <text> elements; empty where it does not parse, with error set.
QStringList svgTexts(const QByteArray &svg, QString *error, QSize *size)
{
    QStringList found;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        // Each pass moves on by one token, and anything but an opening tag is passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg")) {
            // A viewBox is "x y width height", so the size is in the last two parts. toInt gives 0
            // for a fraction, which then fails the callers' comparison of sizes.
            const QStringList box = xml.attributes().value("viewBox").toString().split(' ');
            if (box.size() == 4)
                *size = QSize(box[2].toInt(), box[3].toInt());
        }
        // readElementText reads on to the closing tag and raises an error if it meets a child
        // element, so only plain text inside a <text> passes.
        if (xml.name() == QLatin1String("text"))
            found << xml.readElementText().trimmed();
    }
    // The loop ends on a parse error just as it does at the end of the document, so the caller
    // must look at error before relying on the texts.
    if (xml.hasError())
        *error = xml.errorString();
    return found;
}

// What tool writes on stdout; none where it fails.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    // waitForFinished is false after 60 s and also where the tool could not be started, so a
    // machine without the tool fails the test instead of skipping it. The exit status comes before
    // the exit code, because the code means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

} // namespace

// Qt Test runs each private slot as a test; where a slot of the same name with _data exists, it is
// called first and the test then runs once for each of its rows. The tests share no state: those
// that need files make their own ScratchDir.
class TestFigure : public QObject {
    Q_OBJECT

private slots:
    void writesFigure_data();
    void writesFigure();
    void overFrame();
    void frameAt_data();
    void frameAt();
    void previewIsWhatIsWritten();
    void curveResults_data();
    void curveResults();
    void testResultsBox();
    void resultsBoxLeavesTheCurves_data();
    void resultsBoxLeavesTheCurves();
    void refusedOptions_data();
    void refusedOptions();
    void keepsExistingFile();
    void jobRoundTrip();
};

// Twelve rows: three formats, two languages, with and without the box. The size goes along with
// the box: rows with it take the default size, rows without it ask for 1200x900, so another shape
// (4:3 instead of 16:9) is covered without doubling the rows.
void TestFigure::writesFigure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("box");
    QTest::addColumn<QSize>("size"); // empty: the default
    for (const char *format : {"png", "svg", "pdf"}) {
        for (const char *language : {"zh", "en"}) {
            for (const bool box : {true, false}) {
                // The name serves as the row's tag and as the file to write, for example
                // figure-en-nobox.pdf; its ending also decides which checks writesFigure makes.
                const QString name = QStringLiteral("figure-%1-%2.%3")
                                         .arg(QLatin1String(language), box ? "box" : "nobox", format);
                QTest::newRow(qPrintable(name))
                    << name << QString::fromLatin1(language) << box << (box ? QSize() : QSize(1200, 900));
            }
        }
    }
}

void TestFigure::writesFigure()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(bool, box);
    QFETCH(QSize, size);
    ScratchDir dir;
    QVERIFY(dir.write("curves.csv", kCurves));
    QStringList args{"--data", "curves.csv", "--still", name};
    if (!box)
        args << "--still-no-results";
    if (!size.isEmpty())
        args << "--still-size" << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    // The language goes in through the environment, not as an option, and is expected to change
    // both the messages and the figure.
    const auto run = runRender(args, dir.path(), {"VELASTRA_LANGUAGE=" + language});
    QCOMPARE(run.exitCode, 0);
    // The renderer speaks the figure's language.
    const QString wrote = language == QLatin1String("en") ? QStringLiteral("wrote the figure to ")
                                                          : QStringLiteral("图表已写入 ");
    QVERIFY2(run.err.contains(wrote + name), qPrintable(run.err));
    const QSize expected = size.isEmpty() ? QSize(1920, 1080) : size;
    const Texts want = texts(language);
    const QString path = dir.file(name);

    QString all; // the texts the file holds as text
    if (name.endsWith(".png")) {
        const QImage image(path);
        QCOMPARE(image.size(), expected);
        // On white, with the red HRR curve drawn.
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(Qt::white));
        // Every second pixel in both directions is enough to find the curve. Only pure red counts,
        // so the blended pixels at the edges of a smoothed line are left out, and the limit of 100
        // is set low.
        int red = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                red += image.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        // A PNG holds no text to read back, so the checks of the rows and of the other language
        // below are for SVG and PDF only.
        return;
    }
    if (name.endsWith(".svg")) {
        QString error;
        QSize svgSize;
        // Qt writes a text in runs of one font each (Chinese and Latin apart), one after the other.
        all = svgTexts(testsupport::fileBytes(path), &error, &svgSize).join(QString());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(svgSize, expected);
        for (const QString &axis : {want.hrr, want.thr, want.time})
            QVERIFY2(all.contains(axis), qPrintable(axis + " in " + all));
    } else {
        // pdftoppm renders it at A4 width, in the figure's proportions.
        const QString png = dir.file("page");
        // With -singlefile pdftoppm adds only ".png" to the name it is given, and no page number;
        // that is why png is passed without an ending.
        QVERIFY(runTool("pdftoppm", {"-png", "-r", "40", "-singlefile", path, png}));
        const QImage page(png + ".png");
        // A4 is 210 mm wide: 210 / 25.4 * 40 dpi = 330.7, so 331 pixels. The height follows from
        // the figure's proportions, 331 * 1080 / 1920 = 186 in whole numbers, and may be one pixel
        // off through rounding.
        QCOMPARE(page.width(), qRound(210 / 25.4 * 40));
        QVERIFY(qAbs(page.height() - page.width() * expected.height() / expected.width()) <= 1);
        // If pdftotext fails, "no text" stands in for its output, so the checks below fail with a
        // message that shows why.
        const QString text =
            QString::fromUtf8(runTool("pdftotext", {"-enc", "UTF-8", path, "-"}).value_or("no text"));
        all = text;
        // The horizontal texts as whole words; the axes' names stand on end.
        QVERIFY2(text.contains(want.time), qPrintable(text));
        QVERIFY2(text.contains(want.hrr), qPrintable(text));
        QVERIFY2(text.contains(want.thr), qPrintable(text));
    }
    // Comparing with box tests both ways: with the box every name and value must be there, and
    // with --still-no-results not one of them may be.
    for (const QString &row : want.box + kValues)
        QVERIFY2(all.contains(row) == box, qPrintable(row + " in\n" + all));
    // A figure in one language must not carry the other's texts, which would show a label that
    // missed the translation.
    const Texts other = texts(language == "en" ? "zh" : "en");
    QVERIFY2(!all.contains(other.box.first()) && !all.contains(other.time), qPrintable(all));
}

// The same figure with a video behind it: the frame at 1 s replaces the white ground.
void TestFigure::overFrame()
{
    ScratchDir dir;
    QVERIFY(dir.write("curves.csv", kCurves));
    QVERIFY(testsupport::writeIndexVideo(dir.file("test.mp4"), 50));
    const auto run =
        runRender({"--data", "curves.csv", "--video", "test.mp4", "--still-at", "1", "--still", "over.png"},
                  dir.path());
    QCOMPARE(run.exitCode, 0);
    const QImage image(dir.file("over.png"));
    // No size was asked for, so the figure has the default one. The pixel read next lies 10 and 5
    // pixels in from the bottom right corner.
    QCOMPARE(image.size(), QSize(1920, 1080));
    // Where the chart draws nothing, the frame shows.
    const QColor ground = image.pixelColor(1910, 1075);
    // The fixture's colour is stored blue first, so the indices run backwards to give red, green,
    // blue.
    const QColor want(testsupport::kFixtureGround[2], testsupport::kFixtureGround[1],
                      testsupport::kFixtureGround[0]);
    // The frame has been through video encoding, which shifts colours a little; each channel may
    // be off by up to 11.
    QVERIFY2(qAbs(ground.red() - want.red()) < 12 && qAbs(ground.green() - want.green()) < 12 &&
                 qAbs(ground.blue() - want.blue()) < 12,
             qPrintable(ground.name()));

    // A video that cannot be read writes nothing.
    const auto missing = runRender(
        {"--data", "curves.csv", "--video", "none.mp4", "--still-at", "1", "--still", "missing.png"},
        dir.path());
    // A run that fails on its files ends with 1, while refusedOptions expects 2 for a command line
    // that is turned down.
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains("none.mp4"), qPrintable(missing.err));
    QVERIFY(!QFile::exists(dir.file("missing.png")));
}

// The 50 frames run at 25 a second, and a time picks the frame on show at that moment: 0.5 s is
// 12.5 frames in, so frame 12, and 1.99 s is 49.75, so frame 49. A time past the end gives the
// last frame, not an error. The 1.2 s row guards against rounding, since 1.2 has no exact binary
// form and must still give 30, not 29.
void TestFigure::frameAt_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0.0 << 0;
    QTest::newRow("between frames") << 0.5 << 12;
    QTest::newRow("on a frame") << 1.2 << 30;
    QTest::newRow("last") << 1.99 << 49;
    QTest::newRow("after the end") << 30.0 << 49;
}

void TestFigure::frameAt()
{
    QFETCH(double, seconds);
    QFETCH(int, index);
    ScratchDir dir;
    QVERIFY(testsupport::writeIndexVideo(dir.file("test.mp4"), 50));
    QString error;
    const QImage frame = velastra::frame_at(dir.file("test.mp4"), seconds, &error);
    QVERIFY2(!frame.isNull(), qPrintable(error));
    QCOMPARE(frame.size(), QSize(1920, 1080));
    // The fixture's frames carry their own number in the picture, so this checks which frame was
    // really decoded.
    QCOMPARE(testsupport::readIndex(frame), index);
}

void TestFigure::previewIsWhatIsWritten()
{
    ScratchDir dir;
    QVERIFY(dir.write("curves.csv", kCurves));
    const auto read = velastra::read_lab_file(dir.file("curves.csv"), {});
    QVERIFY(read.data);
    velastra::RenderOptions o;
    o.still_size = QSize(800, 450);
    const velastra::Figure figure = velastra::figure_for(o, *read.data);
    // With no range set in the options, the x axis ends at the last time in the data, 40 s.
    QCOMPARE(figure.settings.x_range, QStringLiteral("40"));
    const QImage written =
        QImage::fromData(velastra::figure_bytes(figure, velastra::FigureFormat::Png), "PNG");
    // QImage's equality takes the pixel format into account, so the decoded PNG is brought to
    // RGB32 before the two are compared pixel for pixel.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), velastra::figure_image(figure));
}

void TestFigure::curveResults_data()
{
    QTest::addColumn<QByteArray>("curves");
    QTest::addColumn<double>("xOrigin");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("whole test") << kCurves << 0.0 << kValues;
    // The largest HRR before x = 0 (a burner before t0) is not the test's; its time counts from there.
    QTest::newRow("from the x origin") << QByteArray("Time,HRR,THR\n0,900,0\n10,50,0.5\n20,60,1\n30,10,1.5\n")
                                       << 10.0 << QStringList{"60.0 kW", "10 s", "1.50 MJ"};
    // The units come from the column headings. 250.25 is exact in binary, a true tie at one
    // decimal, and has to go up to 250.3. The final THR is the last row's, at 7.5 s, not the one
    // at the peak.
    QTest::newRow("per area") << QByteArray("Time,HRR (kW/m2),THR (MJ/m2)\n0,0,0\n5,250.25,1.25\n7.5,100,3\n")
                              << 0.0 << QStringList{"250.3 kW/m2", "5 s", "3.00 MJ/m2"};
    QTest::newRow("half seconds") << QByteArray("Time,HRR,THR\n0,1,0\n0.5,2,0.1\n") << 0.0
                                  << QStringList{"2.0 kW", "0.5 s", "0.10 MJ"};
    // The origin of 100 s lies past the last point at 40 s, so no rows are expected, rather than
    // rows of zeros.
    QTest::newRow("all before the origin") << kCurves << 100.0 << QStringList();
}

void TestFigure::curveResults()
{
    QFETCH(QByteArray, curves);
    QFETCH(double, xOrigin);
    QFETCH(QStringList, values);
    const auto read = velastra::read_lab_bytes(curves, {});
    // data is dereferenced next; QVERIFY2 leaves the test here if the read failed.
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::FigureResults results = velastra::curve_results(*read.data, xOrigin);
    // Only the values are compared; the rows' names are left to writesFigure.
    QStringList got;
    for (const auto &row : results.rows)
        got << row.second;
    QCOMPARE(got, values);
}

// A test's data give the closing card's table, the export's own figures beside ours, and the
// indicative class; the figure holds them as text.
void TestFigure::testResultsBox()
{
    ScratchDir dir;
    QVERIFY(dir.write("sbi.csv", labfixtures::sbiStepExport()));
    const auto run = runRender({"--data", "sbi.csv", "--still", "sbi.svg"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QString error;
    QSize size;
    const QString all = svgTexts(testsupport::fileBytes(dir.file("sbi.svg")), &error, &size).join(QString());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The figures worked by hand in tests/results, to the digits the card prints.
    for (const char *text : {"FIGRA_0.2MJ", "31.45", "THR600s", "3.030", "SMOGRA", "B-s2"})
        QVERIFY2(all.contains(QLatin1String(text)), text);

    // The same export again, read directly, to look at single rows that are awkward to pick out of
    // the SVG's joined text.
    const auto read = velastra::read_lab_bytes(labfixtures::sbiStepExport(), {});
    QVERIFY2(read.data, qPrintable(read.error));
    const velastra::FigureResults results = velastra::test_results(velastra::RenderOptions(), *read.data);
    QStringList names;
    for (const auto &row : results.rows)
        names << row.first;
    QVERIFY(names.contains(QStringLiteral("FIGRA_0.4MJ")));
    QVERIFY(!results.footnote.isEmpty());
    // The file's THR600s of 3.5 MJ is not ours: said beside it.
    const auto thr = std::find_if(results.rows.begin(), results.rows.end(),
                                  [](const auto &row) { return row.first == QLatin1String("THR600s"); });
    // Has to come before the row is used, as find_if gives end() where no row has that name.
    QVERIFY(thr != results.rows.end());
    QVERIFY2(thr->second.contains(QStringLiteral("3.5")) && thr->second.contains(QStringLiteral("≠")),
             qPrintable(thr->second));
}

void TestFigure::resultsBoxLeavesTheCurves_data()
{
    // A chart's inside of 1000 x 600 and a box of 300 x 200, 20 px from the edges: where does it go?
    QTest::addColumn<QVector<QPolygonF>>("curves");
    QTest::addColumn<QRectF>("inside");
    QTest::addColumn<bool>("right");
    // x runs from 100 to 1100 and y from 50 to 650, with y growing downwards, so a point at y = 60
    // is near the top. The box would cover x 120 to 420 on the left or 780 to 1080 on the right,
    // and y 70 to 270 in both places.
    const QRectF inside(100, 50, 1000, 600);
    // THR, high at the right; a test that starts burning at once; an early, high peak.
    const QPolygonF rising(QVector<QPointF>{QPointF(100, 650), QPointF(600, 500), QPointF(1100, 60)});
    const QPolygonF falling(QVector<QPointF>{QPointF(100, 60), QPointF(400, 400), QPointF(1100, 640)});
    const QPolygonF peak(
        QVector<QPointF>{QPointF(100, 650), QPointF(250, 80), QPointF(400, 650), QPointF(1100, 640)});
    QTest::newRow("no curves") << QVector<QPolygonF>{} << inside << false;
    QTest::newRow("rising to the top right") << QVector<QPolygonF>{rising} << inside << false;
    QTest::newRow("falling from the top left") << QVector<QPolygonF>{falling} << inside << true;
    // Both places are crossed here: peak goes up and down again through the left one, rising
    // passes once through the right one. The right is expected.
    QTest::newRow("an early peak and a rising total") << QVector<QPolygonF>{peak, rising} << inside << true;
    // In a width of 500 the right place would start at 600 - 320 = 280, inside the left one, which
    // ends at 420. The box then stays on the left even though the curve runs through it.
    QTest::newRow("no room for two corners")
        << QVector<QPolygonF>{falling} << QRectF(100, 50, 500, 600) << false;
}

void TestFigure::resultsBoxLeavesTheCurves()
{
    QFETCH(QVector<QPolygonF>, curves);
    QFETCH(QRectF, inside);
    QFETCH(bool, right);
    const QRectF box = velastra::results_box_place(QSizeF(300, 200), inside, 20, curves);
    QCOMPARE(box.size(), QSizeF(300, 200));
    QCOMPARE(box.top(), inside.top() + 20);
    // 320 is the box's width of 300 and the margin of 20.
    QCOMPARE(box.left(), right ? inside.right() - 320 : inside.left() + 20);
}

// Each row is a command line to be turned down, with a part of the message it must give. A size
// out of range gets the same message as one that is badly written.
void TestFigure::refusedOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("other format") << QStringList{"--still", "f.jpg"} << "does not end in .png, .svg or .pdf";
    QTest::newRow("no extension") << QStringList{"--still", "figure"} << "does not end in";
    QTest::newRow("at without still") << QStringList{"--still-at", "3"} << "--still-at goes with --still";
    QTest::newRow("size without still") << QStringList{"--still-size", "800x600"} << "goes with --still";
    QTest::newRow("bad time") << QStringList{"--still", "f.png", "--still-at", "soon"}
                              << "is not a video time";
    QTest::newRow("bad size") << QStringList{"--still", "f.png", "--still-size", "800"} << "is not WxH";
    QTest::newRow("too small") << QStringList{"--still", "f.png", "--still-size", "99x600"} << "is not WxH";
    QTest::newRow("too large") << QStringList{"--still", "f.png", "--still-size", "800x10001"}
                               << "is not WxH";
    QTest::newRow("as window") << QStringList{"--still", "f.png", "--as-window"} << "--as-window";
}

void TestFigure::refusedOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    ScratchDir dir;
    QVERIFY(dir.write("data.csv", kCurves));
    const auto run = runRender(args, dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    // The data file is the only one left, so a refused command line wrote nothing, not even an
    // empty figure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"data.csv"});
}

// An existing file is kept unless --overwrite is given. No --data is passed: the run takes
// data.csv from the folder it runs in.
void TestFigure::keepsExistingFile()
{
    ScratchDir dir;
    QVERIFY(dir.write("data.csv", kCurves));
    QVERIFY(dir.write("f.svg", "mine"));
    const auto refused = runRender({"--still", "f.svg"}, dir.path());
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("--overwrite"), qPrintable(refused.err));
    QCOMPARE(testsupport::fileBytes(dir.file("f.svg")), QByteArray("mine"));
    QCOMPARE(runRender({"--still", "f.svg", "--overwrite"}, dir.path()).exitCode, 0);
    // An exit code of 0 alone would not show that the file was replaced; the XML heading does.
    QVERIFY(testsupport::fileBytes(dir.file("f.svg")).startsWith("<?xml"));
}

// Takes a job to JSON, back again, and on to the command line's options. Only names are handled,
// so neither the data file nor the figures folder has to exist.
void TestFigure::jobRoundTrip()
{
    ScratchDir dir;
    velastra::RenderJob job;
    job.data = dir.file("data.csv");
    job.still = dir.file("figures/sbi.pdf");
    job.still_at = QStringLiteral("05:12.4");
    job.still_size = QStringLiteral("1600x900");
    job.still_no_results = true;
    const QJsonObject json = velastra::job_to_json(job, dir.path());
    // Paths are written relative to the folder given to job_to_json, and job_from_json needs the
    // same folder to make them whole again.
    QCOMPARE(json.value("still").toString(), QStringLiteral("figures/sbi.pdf"));
    QCOMPARE(json.value("still_at").toString(), QStringLiteral("05:12.4"));
    QCOMPARE(json.value("still_size").toString(), QStringLiteral("1600x900"));
    QCOMPARE(json.value("still_no_results").toBool(), true);
    const velastra::JobRead read = velastra::job_from_json(json, dir.path());
    QVERIFY2(read.ok() && read.warnings.isEmpty(), qPrintable(read.error + read.warnings.join(' ')));
    QCOMPARE(read.job, job);
    // Flipping one field must make the jobs unequal; otherwise the comparison above would pass
    // even if that key were lost. read.job keeps the old value for the checks below.
    job.still_no_results = false;
    QVERIFY(read.job != job);

    // The options it stands for, as velastra-render --job reads them.
    const auto parsed =
        velastra::parse_render_options(QStringList{"velastra-render"} + velastra::job_arguments(read.job));
    QVERIFY2(parsed.action == velastra::ParsedRenderOptions::Action::Render, qPrintable(parsed.text));
    QCOMPARE(parsed.options.still, dir.file("figures/sbi.pdf"));
    // 05:12.4 is 5 * 60 + 12.4 = 312.4 s. The job holds the time as text, and it becomes a number
    // only when the options are parsed.
    QCOMPARE(parsed.options.still_at, std::optional<double>(312.4));
    QCOMPARE(parsed.options.still_size, QSize(1600, 900));
    // The sense turns round between the two: the job says still_no_results, the options say
    // still_results.
    QCOMPARE(parsed.options.still_results, false);
}

// QTEST_MAIN also sets up the Qt application object, which drawing text needs. The .moc file is
// included because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestFigure)
#include "tst_figure.moc"
