/*
 * Draws two optional marks over a horizontal slider: set_marks() keeps them and asks for a
 * repaint, and paintEvent() lets QSlider draw itself, then puts the shaded span and the flags on
 * top, at the x that position_of() works out.
 */
#include "studio/markedslider.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionSlider>

MarkedSlider::MarkedSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) {}

void MarkedSlider::set_marks(std::optional<int> from, std::optional<int> to)
{
    if (from == start && to == end)
        return;
    start = from;
    end = to;
    update();
}

int MarkedSlider::position_of(int value) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = width() - handle.width();
    // The handle's centre can't reach the widget's edges, so half a handle is added: 210 wide with
    // a handle of 10, value 50 of 0 to 100 gives 5 + 100 = 105.
    return handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), value, std::max(0, span), option.upsideDown);
}

void MarkedSlider::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    if (!start && !end)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = height();
    // An unset mark stands for that end of the slider's range, so a single mark still shades a
    // span.
    const int from = start ? position_of(*start) : position_of(minimum());
    const int to = end ? position_of(*end) : position_of(maximum());
    // The span rendered, under the handle.
    // In the in and out points' orange of video editors, apart from the groove's own colour.
    painter.fillRect(QRect(QPoint(std::min(from, to), h - 5), QPoint(std::max(from, to), h - 1)),
                     QColor(255, 140, 0, 170));
    const QColor mark(230, 110, 0);
    // towards is 1 or -1: the start's flag points right, the end's left.
    auto flag = [&](int x, int towards) {
        painter.fillRect(QRect(x - 1, 0, 2, h), mark);
        QPainterPath tip;
        tip.moveTo(x, 0);
        tip.lineTo(x + towards * 9, 0);
        tip.lineTo(x, 9);
        tip.closeSubpath();
        painter.fillPath(tip, mark);
    };
    if (start)
        flag(from, 1);
    if (end)
        flag(to, -1);
}
