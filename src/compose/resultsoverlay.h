#pragma once

// The test results on the rendered picture: a line under the readouts with each value as it stands
// at the frame's data time, and a closing card with the whole test's table. Painted with a QPainter
// into a given picture, so that any composition can call them.

#include "compose/overlay.h"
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

// The results line as a layer of the output picture on the test's clock: painted again only where
// the line's text changes, at the data times a new sample enters.
class ResultsLayer : public OverlayLayer {
public:
    ResultsLayer(ResultsTimeline timeline, QSize picture, bool outline);
    // The data time of the frames that follow.
    void set_data_time(double data_time);
    QRect area() const override { return results_line_rect(picture); }
    unsigned long long revision() const override { return changes; }
    QImage paint() override { return results_line_layer(picture, items, outline); }
    const ResultsTimeline &results() const { return timeline; }
    // The closing card of the whole test, in the picture's language.
    ResultsCard card() const { return results_card(timeline.whole(), results_picture_language()); }

private:
    ResultsTimeline timeline;
    QSize picture;
    bool outline;
    QVector<ResultsLineItem> items;
    unsigned long long changes = 0;
};

// The closing card painted on transparency over a picture of size picture, as a 4:2:0 layer.
YuvaOverlay results_card_overlay(QSize picture, const ResultsCard &card, bool outline);

// A FrameSink in front of the encoder that keeps the last frame and, when asked, holds it with the
// closing card for card_frames frames.
class ResultsSink : public FrameSink {
public:
    ResultsSink(std::unique_ptr<FrameSink> next, ResultsCard card, bool outline, int card_frames);
    bool open(const QString &path, QSize size, double fps) override
    {
        frame_size = size;
        return next->open(path, size, fps);
    }
    bool is_open() const override { return next->is_open(); }
    bool write_picture(const QImage &picture) override;
    bool write_frame(const ComposedFrame &frame) override;
    QString error() const override { return next->error(); }
    SinkReport finish() override { return next->finish(); }
    // Writes the closing card after the last frame; returns the frames written.
    int write_card();

private:
    std::unique_ptr<FrameSink> next;
    ResultsCard card;
    bool outline;
    int card_frames;
    QSize frame_size;
    QImage last_picture;      // as a picture sink's last frame
    ComposedFrame last_frame; // as a 4:2:0 sink's last frame
};

} // namespace velastra
