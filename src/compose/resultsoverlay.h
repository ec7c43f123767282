#pragma once

// The test results on the rendered picture: a line under the readouts with each value as it stands
// at the frame's data time, and a closing card with the whole test's table. Painted with a QPainter
// into a given picture, so that any composition can call them.

#include "results/testresults.h"
#include "video/framesink.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>

class QPainter;
class QTranslator;

namespace velastra {

// The language of the picture's results: Chinese unless VELASTRA_LANGUAGE is "en" (then null: the
// texts' own English), as the picture's default axis names.
const QTranslator *results_picture_language();

struct ResultsLineItem {
    QString name, value; // value "–" where it is not known yet
};
// The line at a data time: running values (sums, peaks, largest rates) as they stand, the others
// once they are known.
QVector<ResultsLineItem> results_line_items(const TestResults &so_far, const QTranslator *language);
// Where the line stands in a picture of the window's size: under the readouts, clear of them and
// of the legend.
QRect results_line_rect(QSize picture);
// Paints items into rect of painter's device, white, over a dark outline where outline is set.
void paint_results_line(QPainter &painter, const QRect &rect, const QVector<ResultsLineItem> &items,
                        bool outline);

// The line painted on transparency, of results_line_rect's size, and drawn into a frame there:
// what the render and the studio's preview both do, so that their pixels are the same.
QImage results_line_layer(QSize picture, const QVector<ResultsLineItem> &items, bool outline);
void draw_results_line(QImage &frame, const QImage &layer);

// The closing card's content: the table in rows of formatted strings, as a report figure may draw
// it too.
struct ResultsCard {
    QString title;      // "Test results: SBI (EN 13823)"
    QString ours, file; // the column heads
    QVector<ResultRow> rows;
    QString indicative; // the indicative-class line; empty for a test without one
    QString footnote;
    bool has_stated = false; // some row has the export's own value
};
ResultsCard results_card(const TestResults &whole, const QTranslator *language);
// The card's panel in a picture of size picture, under the readouts and the results line, and the
// rectangle of each row's value in it.
QRect results_card_rect(QSize picture, const ResultsCard &card);
QVector<QRect> results_card_value_rects(QSize picture, const ResultsCard &card);
void paint_results_card(QPainter &painter, QSize picture, const ResultsCard &card, bool outline);

// A FrameSink in front of the encoder that paints the results line into each frame at the data
// time set before it, redrawing the line only where the results change, and holds the last frame
// with the card for card_frames frames when asked.
class ResultsSink : public FrameSink {
public:
    ResultsSink(std::unique_ptr<FrameSink> next, ResultsTimeline timeline, bool outline, int card_frames);
    bool open(const QString &path, QSize size, double fps) override { return next->open(path, size, fps); }
    bool is_open() const override { return next->is_open(); }
    bool write_picture(const QImage &picture) override;
    QString error() const override { return next->error(); }
    SinkReport finish() override { return next->finish(); }

    // The data time of the frames that follow.
    void set_data_time(double data_time) { time = data_time; }
    // Writes the closing card after the last frame; returns the frames written.
    int write_card();
    const ResultsTimeline &results() const { return timeline; }

private:
    std::unique_ptr<FrameSink> next;
    ResultsTimeline timeline;
    bool outline;
    int card_frames;
    double time = 0;
    const TestResults *shown = nullptr;
    QVector<ResultsLineItem> items;
    QImage line;       // the line painted on transparency, redrawn where it changes
    QImage last_frame; // with the line, for the card
};

} // namespace velastra
