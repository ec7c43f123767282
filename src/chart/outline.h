#pragma once

#include <QColor>
#include <QGraphicsEffect>

namespace velastra {

// Draws what a widget paints over a thin dark outline of its own shape, so that red and green lines
// and texts stay readable over flames and foliage.
class OutlineEffect : public QGraphicsEffect {
public:
    explicit OutlineEffect(QObject *parent = nullptr) : QGraphicsEffect(parent) {}
    QRectF boundingRectFor(const QRectF &rect) const override;

    // Pixels the outline reaches beyond what is drawn.
    static constexpr int kWidth = 2;

protected:
    void draw(QPainter *painter) override;
};

} // namespace velastra
