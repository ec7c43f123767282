/*
 * Paints test results onto the output picture, as a line of running values and as a closing card.
 * ResultsLayer asks its timeline for the values at a data time and raises its revision when their
 * text changes, which makes the overlay paint the line again. The card is first built as strings
 * by results_card(), then laid out and painted from them. ResultsSink passes frames on while
 * keeping the last one, and write_card() repeats that one with the card over it, so it has to come
 * after the frames and before finish().
 */
#include "compose/resultsoverlay.h"

#include "results/resultsoptions.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

#include <algorithm>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be global.
static void init_results_translations()
{
    // The translations are compiled into velastra_logic; its resources need registering by hand.
    Q_INIT_RESOURCE(translations);
}

namespace velastra {

namespace {

QString in_language(const char *text, const QTranslator *language)
{
    return result_text(ResultText{text, {}}, language);
}

// The window's readouts: Arial (Liberation Sans), white where ours are.
QFont picture_font(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

const QColor kText(255, 255, 255);
const QColor kOutline(20, 20, 20);

// Text at baseline point, over a dark outline (2 pixels around) where outline is set.
void draw_text(QPainter &painter, QPointF at, const QString &text, const QFont &font, bool outline,
               const QColor &color = kText)
{
    if (!outline) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(at, text);
        return;
    }
    QPainterPath path;
    path.addText(at, font, text);
    // The pen is centred on the glyph's edge, so 4 pixels of width give 2 outside it. The fill
    // comes second to cover the inner 2, which would otherwise thin the letters.
    painter.strokePath(path, QPen(kOutline, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, color);
}

constexpr int kLinePixels = 22;
constexpr int kLineGap = 36; // between two items

} // namespace

const QTranslator *results_picture_language()
{
    // Runs once, at the first call: a later change of the environment variable has no effect. A
    // translation that fails to load gives null too, and so the English texts.
    static const std::unique_ptr<QTranslator> chinese = [] {
        if (qEnvironmentVariable("VELASTRA_LANGUAGE") == QLatin1String("en"))
            return std::unique_ptr<QTranslator>();
        init_results_translations();
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/translations/velastra_zh_CN")))
            return std::unique_ptr<QTranslator>();
        return translator;
    }();
    return chinese.get();
}

QVector<ResultsLineItem> results_line_items(const TestResults &so_far, const QTranslator *language)
{
    QVector<ResultsLineItem> items;
    for (const ResultValue &v : so_far.values) {
        ResultsLineItem item;
        item.name = in_language(v.name.toUtf8().constData(), language);
        // A number alone is not enough: one that is neither complete nor running still shows as a
        // dash.
        const bool shown = v.value && (v.complete || v.running);
        item.value = shown ? format_result(*v.value) + QLatin1Char(' ') + v.unit : QStringLiteral("–");
        items << item;
    }
    return items;
}

QRect results_line_rect(QSize picture)
{
    // The readouts stand at y 162 to 193 from x 162; the legend ends near y 185 at the right.
    const double sx = picture.width() / 1920.0, sy = picture.height() / 1080.0;
    // Scaled from 1920 x 1080: a picture of 1280 x 720 gets x 108, y 133, width 920 and height 23.
    return QRect(qRound(162 * sx), qRound(200 * sy), qRound(1380 * sx), qRound(34 * sy));
}

void paint_results_line(QPainter &painter, const QRect &rect, const QVector<ResultsLineItem> &items,
                        bool outline)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QStringList texts;
    for (const ResultsLineItem &item : items)
        texts << item.name + QLatin1Char(' ') + item.value;
    // Smaller where the items do not fit (a cone's six).
    int pixels = std::min(kLinePixels, rect.height() - 8);
    // At full size the rectangle is 34 high and the text gets its 22 pixels; a height of 23 leaves
    // 15.
    QFont font = picture_font(pixels);
    auto width = [&](const QFont &f) {
        const QFontMetrics metrics(f);
        int w = 0;
        for (const QString &t : texts)
            w += metrics.horizontalAdvance(t);
        // Gaps stand between items, one fewer than there are texts; max() keeps an empty list from
        // counting -1 gaps. The gap does not shrink with the font.
        return w + kLineGap * std::max(0, static_cast<int>(texts.size()) - 1);
    };
    // Goes down a pixel at a time and stops at 12 even if the items are still too wide.
    while (pixels > 12 && width(font) > rect.width())
        font = picture_font(--pixels);
    const QFontMetrics metrics(font);
    double x = rect.left();
    // Centres the box of ascent and descent: with height 34, ascent 20 and descent 5 the baseline
    // is 24.5 below the top, leaving 4.5 free above and below.
    const double baseline = rect.top() + (rect.height() + metrics.ascent() - metrics.descent()) / 2.0;
    for (const QString &t : texts) {
        draw_text(painter, QPointF(x, baseline), t, font, outline);
        x += metrics.horizontalAdvance(t) + kLineGap;
    }
    painter.restore();
}

QImage results_line_layer(QSize picture, const QVector<ResultsLineItem> &items, bool outline)
{
    const QRect rect = results_line_rect(picture);
    QImage layer(rect.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    // The layer covers just the line's rectangle, so painting starts at its own origin;
    // draw_results_line() or the layer's area() supplies the place in the frame.
    paint_results_line(painter, QRect(QPoint(0, 0), rect.size()), items, outline);
    return layer;
}

void draw_results_line(QImage &frame, const QImage &layer)
{
    QPainter painter(&frame);
    // The place is worked out from the frame's size, so layer has to be made for a picture of that
    // same size.
    painter.drawImage(results_line_rect(frame.size()).topLeft(), layer);
}

ResultsCard results_card(const TestResults &whole, const QTranslator *language)
{
    ResultsCard card;
    // QT_TRANSLATE_NOOP marks the text for the translation tools and leaves it as it is; the
    // lookup happens in result_text().
    card.title = result_text(
        ResultText{QT_TRANSLATE_NOOP("Results", "Test results: %1"), {test_kind_title(whole.kind, language)}},
        language);
    card.ours = in_language(QT_TRANSLATE_NOOP("Results", "from the curves"), language);
    card.file = in_language(QT_TRANSLATE_NOOP("Results", "the file states"), language);
    card.rows = result_rows(whole, language);
    // One stated value is enough to open the third column for the whole table.
    card.has_stated = std::any_of(card.rows.begin(), card.rows.end(),
                                  [](const ResultRow &row) { return !row.stated.isEmpty(); });
    card.indicative = indicative_line(whole, language);
    card.footnote =
        in_language(QT_TRANSLATE_NOOP("Results", "Computed by Velastra from the curves as read; not a "
                                                 "classification."),
                    language);
    return card;
}

namespace {

constexpr int kCardTitle = 34, kCardRow = 26, kCardSmall = 20, kRowHeight = 44;

struct CardLayout {
    QRect panel;
    int name_x, value_x, file_x, first_row; // first_row: the top of the first row
};

CardLayout card_layout(QSize picture, const ResultsCard &card)
{
    CardLayout l;
    l.panel = results_card_rect(picture, card);
    l.name_x = l.panel.left() + 50;
    l.value_x = l.panel.left() + 470;
    // Without stated values there is no third column: the position lies far off the panel, and
    // has_stated is tested before it is used as a width.
    l.file_x = l.panel.left() + (card.has_stated ? 1010 : 100000);
    l.first_row = l.panel.top() + 150;
    return l;
}

} // namespace

QRect results_card_rect(QSize picture, const ResultsCard &card)
{
    // Below the line (which ends at y 234 of 1080), as high as its rows need.
    const int w = std::min(1400, picture.width() - 40);
    const int top = results_line_rect(picture).bottom() + 30;
    // 150 for title and heads, 44 a row, 50 for an indicative line and 90 for the footnote: six
    // rows with that line need 554. The limit keeps 20 pixels free below the panel.
    const int h =
        std::min(picture.height() - top - 20, 150 + static_cast<int>(card.rows.size()) * kRowHeight +
                                                  (card.indicative.isEmpty() ? 0 : 50) + 90);
    return QRect((picture.width() - w) / 2, top, w, h);
}

// These widths have to stay equal to room in paint_results_card(), or the rectangles no longer
// match the painted values. On a panel 1400 wide they are 520 with the stated column and 909
// without.
QVector<QRect> results_card_value_rects(QSize picture, const ResultsCard &card)
{
    const CardLayout l = card_layout(picture, card);
    QVector<QRect> rects;
    for (int i = 0; i < card.rows.size(); ++i)
        rects << QRect(l.value_x, l.first_row + i * kRowHeight,
                       (card.has_stated ? l.file_x : l.panel.right()) - l.value_x - 20, kRowHeight);
    return rects;
}

void paint_results_card(QPainter &painter, QSize picture, const ResultsCard &card, bool outline)
{
    const CardLayout l = card_layout(picture, card);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    // An alpha of 190 out of 255 lets about a quarter of the video show through.
    painter.setBrush(QColor(0, 0, 0, 190));
    painter.drawRoundedRect(l.panel, 12, 12);
    const QFont title = picture_font(kCardTitle, true), row = picture_font(kCardRow),
                small = picture_font(kCardSmall);
    const QColor dim(190, 190, 190), warm(255, 200, 90);
    draw_text(painter, QPointF(l.name_x, l.panel.top() + 70), card.title, title, outline);
    const int head = l.first_row - 14;
    draw_text(painter, QPointF(l.value_x, head), card.ours, small, outline, dim);
    if (card.has_stated)
        draw_text(painter, QPointF(l.file_x, head), card.file, small, outline, dim);
    const QFontMetrics metrics(row);
    for (int i = 0; i < card.rows.size(); ++i) {
        const ResultRow &r = card.rows[i];
        // Centres by the ascent alone: with an ascent of 24 the baseline is 34 below the top of
        // the 44 pixel row.
        const double baseline = l.first_row + i * kRowHeight + (kRowHeight + metrics.ascent()) / 2.0;
        draw_text(painter, QPointF(l.name_x, baseline), r.name, row, outline);
        const int room = (card.has_stated ? l.file_x : l.panel.right()) - l.value_x - 20;
        // Cut with an ellipsis so that a long value cannot run into the stated column or past the
        // panel.
        draw_text(painter, QPointF(l.value_x, baseline), metrics.elidedText(r.value, Qt::ElideRight, room),
                  row, outline);
        if (!r.stated.isEmpty())
            draw_text(painter, QPointF(l.file_x, baseline),
                      r.stated + (r.differs ? QStringLiteral("  ≠") : QString()), row, outline,
                      r.differs ? warm : kText);
    }
    int y = l.first_row + static_cast<int>(card.rows.size()) * kRowHeight + 50;
    if (!card.indicative.isEmpty()) {
        draw_text(painter, QPointF(l.name_x, y), card.indicative, row, outline, warm);
        y += 50;
    }
    // Measured from the panel's bottom, not from y, so it keeps its place with or without an
    // indicative line.
    draw_text(painter, QPointF(l.name_x, l.panel.bottom() - 30), card.footnote, small, outline, dim);
    painter.restore();
}

ResultsLayer::ResultsLayer(ResultsTimeline results, QSize size, bool outlined) :
    timeline(std::move(results)), picture(size), outline(outlined)
{
}

// Call this before the overlay collects its layers for a frame, or that frame shows the line of
// the time before.
void ResultsLayer::set_data_time(double data_time)
{
    QVector<ResultsLineItem> now = results_line_items(timeline.at(data_time), results_picture_language());
    // The first call counts as a change even with no items. Sizes are compared first because
    // std::equal takes its length from now alone and could read past the end of items.
    const bool changed = changes == 0 || now.size() != items.size() ||
                         !std::equal(now.begin(), now.end(), items.begin(), [](const auto &a, const auto &b) {
                             return a.name == b.name && a.value == b.value;
                         });
    if (changed) {
        items = std::move(now);
        ++changes;
    }
}

YuvaOverlay results_card_overlay(QSize picture, const ResultsCard &card, bool outline)
{
    QImage layer(picture, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which would be blended over the video.
    layer.fill(Qt::transparent);
    {
        // The block ends the painter before the layer is converted.
        QPainter painter(&layer);
        paint_results_card(painter, picture, card, outline);
    }
    return yuva_overlay(layer);
}

ResultsSink::ResultsSink(std::unique_ptr<FrameSink> next_sink, ResultsCard results, bool outlined,
                         int frames) :
    next(std::move(next_sink)), card(std::move(results)), outline(outlined), card_frames(frames)
{
}

bool ResultsSink::write_picture(const QImage &picture)
{
    // QImage shares its pixels, so keeping each picture costs no copy of them.
    last_picture = picture;
    return next->write_picture(picture);
}

bool ResultsSink::write_frame(const ComposedFrame &frame)
{
    last_frame = frame;
    return next->write_frame(frame);
}

int ResultsSink::write_card()
{
    if (card_frames <= 0)
        return 0;
    int written = 0;
    if (last_frame.video) {
        // The card goes onto a copy; last_frame stays without it, so a second call would not stack
        // two cards.
        ComposedFrame held = last_frame;
        // frame_size is set by open(), which therefore has to come first.
        held.overlays.push_back(
            std::make_shared<const YuvaOverlay>(results_card_overlay(frame_size, card, outline)));
        // Stops at the first frame the next sink refuses, so the count returned can be below
        // card_frames.
        while (written < card_frames && next->write_frame(held))
            ++written;
    } else if (!last_picture.isNull()) {
        // Painting detaches this copy, which leaves last_picture without the card.
        QImage held = last_picture;
        {
            QPainter painter(&held);
            paint_results_card(painter, held.size(), card, outline);
        }
        while (written < card_frames && next->write_picture(held))
            ++written;
    }
    return written;
}

} // namespace velastra
