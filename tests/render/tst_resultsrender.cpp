// The test's results as velastra-render draws them: read back from the frames of a rendered SBI
// video, the line and the closing card show what velastra-import --results prints.
//
// The frames are compared with references painted here, from velastra-import's JSON, over the
// frames of the same render without results: the same fonts on both sides, so the comparison does
// not depend on which fonts are installed, only on the numbers.

#include "common/testsupport.h"
#include "compose/resultsoverlay.h"
#include "job/progress.h"
#include "lab/labfixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>

#include <opencv2/imgproc.hpp>

using namespace testsupport;

namespace {

QImage toImage(const cv::Mat &bgr)
{
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    return QImage(rgb.data, rgb.cols, rgb.rows, static_cast<int>(rgb.step), QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

cv::Mat grey(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    cv::Mat mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                static_cast<size_t>(rgb.bytesPerLine()));
    cv::Mat g;
    cv::cvtColor(mat, g, cv::COLOR_RGB2GRAY);
    return g;
}

// The largest mean grey difference of the 16 x 16 blocks of area: a digit that differs stands out
// of the coding's rounding however large the area.
double worstBlock(const QImage &a, const QImage &b, const QRect &area)
{
    const cv::Mat ga = grey(a), gb = grey(b);
    double worst = 0;
    for (int y = area.top(); y + 16 <= area.bottom(); y += 8) {
        for (int x = area.left(); x + 16 <= area.right(); x += 8) {
            const cv::Rect block(x, y, 16, 16);
            cv::Mat diff;
            cv::absdiff(ga(block), gb(block), diff);
            worst = std::max(worst, cv::mean(diff)[0]);
        }
    }
    return worst;
}

QVector<velastra::ResultsLineItem> lineItems(const QJsonObject &results, const QString &replace = {},
                                             const QString &with = {})
{
    QVector<velastra::ResultsLineItem> items;
    for (const QJsonValue &v : results.value("values").toArray()) {
        QString text = v.toObject().value("text").toString();
        if (!replace.isEmpty())
            text.replace(replace, with);
        items << velastra::ResultsLineItem{v.toObject().value("name").toString(), text};
    }
    return items;
}

velastra::ResultsCard card(const QJsonObject &results, const QString &replace = {}, const QString &with = {})
{
    velastra::TestResults labels;
    labels.kind = velastra::TestKind::Sbi;
    velastra::ResultsCard card = velastra::results_card(labels, nullptr);
    card.rows.clear();
    for (const QJsonValue &v : results.value("values").toArray()) {
        const QJsonObject o = v.toObject();
        velastra::ResultRow row;
        row.name = o.value("name").toString();
        row.value = o.value("text").toString();
        if (!replace.isEmpty())
            row.value.replace(replace, with);
        if (!o.value("stated").isNull())
            row.stated =
                velastra::format_result(o.value("stated").toDouble()) + ' ' + o.value("unit").toString();
        row.differs = o.value("differs").toBool();
        card.has_stated = card.has_stated || !row.stated.isEmpty();
        card.rows << row;
    }
    card.indicative = results.value("indicative_line").toString();
    return card;
}

} // namespace

class TestResultsRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("VELASTRA_LANGUAGE", "en"); }
    void lineAndCardReadBack();
};

void TestResultsRender::lineAndCardReadBack()
{
    ScratchDir scratch;
    QVERIFY(writeIndexVideo(scratch.file("test.mp4"), 50));
    scratch.write(QStringLiteral("sbi.csv"), labfixtures::sbiStepExport());
    const RenderRun imported = runProgram(QStringLiteral("velastra-import"),
                                          {"sbi.csv", "--results-json", "--quiet"}, scratch.path());
    QCOMPARE(imported.exitCode, 0);
    const QJsonObject results = QJsonDocument::fromJson(imported.out).object();
    QCOMPARE(results.value("indicative").toString(), QStringLiteral("B-s2"));

    // Data time 1540 s at the first frame: every result is the whole test's from there on. Lossless,
    // so that what differs is the coding's rounding of colours alone.
    const QStringList common{"--data", "sbi.csv", "--sync", "1540=0", "--speed", "1",           "--codec",
                             "h264",   "--crf",   "0",      "--card", "1",       "--overwrite", "--quiet"};
    const QStringList en{"VELASTRA_LANGUAGE=en"};
    const RenderRun rendered =
        runRender(common + QStringList{"--out", "with.mp4", "--progress", "100"}, scratch.path(), en);
    QCOMPARE(rendered.exitCode, 0);
    // The done line carries the same results.
    const QByteArray doneLine = rendered.out.trimmed().split('\n').last();
    const auto done = velastra::read_progress_line(doneLine);
    QVERIFY2(done && done->type == velastra::ProgressEvent::Type::Done, doneLine.constData());
    QCOMPARE(done->results, results);
    QCOMPARE(runRender(common + QStringList{"--out", "without.mp4", "--test", "none"}, scratch.path(), en)
                 .exitCode,
             0);
    std::vector<cv::Mat> with, without;
    readVideo(scratch.file("with.mp4"), &with);
    readVideo(scratch.file("without.mp4"), &without);
    QCOMPARE(int(without.size()), 50);
    QCOMPARE(int(with.size()), 50 + 25); // and a second of card at 25 fps

    const QSize size(1920, 1080);
    const QRect line = velastra::results_line_rect(size);
    auto paintedLine = [&](const QImage &under, const QVector<velastra::ResultsLineItem> &items) {
        QImage picture = under;
        QPainter painter(&picture);
        painter.drawImage(line.topLeft(), [&] {
            QImage layer(line.size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            QPainter p(&layer);
            velastra::paint_results_line(p, QRect(QPoint(), line.size()), items, false);
            return layer;
        }());
        return picture;
    };
    const QImage last = toImage(with[49]), plain = toImage(without[49]);
    const QImage expected = paintedLine(plain, lineItems(results));
    const QImage wrong = paintedLine(plain, lineItems(results, "31.45", "31.46"));
    const double right = worstBlock(last, expected, line), off = worstBlock(last, wrong, line);
    QVERIFY2(right < 6, qPrintable(QString::number(right)));
    QVERIFY2(off > 2 * right + 8, qPrintable(QStringLiteral("%1 against %2").arg(off).arg(right)));
    // The readouts above stay as they were.
    QCOMPARE(worstBlock(last, plain, QRect(162, 162, 873, 31)), 0.0);

    // The card: the last frame held, with the table of the numbers velastra-import printed.
    const velastra::ResultsCard table = card(results);
    auto paintedCard = [&](const velastra::ResultsCard &c) {
        QImage picture = expected;
        QPainter painter(&picture);
        velastra::paint_results_card(painter, size, c, false);
        return picture;
    };
    const QRect panel = velastra::results_card_rect(size, table);
    const QImage held = toImage(with.back());
    const double cardRight = worstBlock(held, paintedCard(table), panel);
    QVERIFY2(cardRight < 6, qPrintable(QString::number(cardRight)));
    const QRect thr600 = velastra::results_card_value_rects(size, table).at(2);
    QVERIFY(worstBlock(held, paintedCard(card(results, "3.030", "3.031")), thr600) > 2 * cardRight + 8);
    QCOMPARE(worstBlock(toImage(with[50]), held, panel), 0.0); // the same frame throughout
}

QTEST_MAIN(TestResultsRender)
#include "tst_resultsrender.moc"
