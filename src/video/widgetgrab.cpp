#include "video/widgetgrab.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <atomic>

namespace velastra {

namespace {

// Pictures in flight at once: the encoder's queue and its converter, with one to spare.
constexpr std::size_t kKeptPictures = 8;

} // namespace

QImage &WidgetGrabber::free_picture(QSize size)
{
    for (QImage &picture : kept) {
        if (picture.size() == size && picture.isDetached()) {
            // Pairs with the release of the last other holder, so that its reads come first.
            std::atomic_thread_fence(std::memory_order_acquire);
            return picture;
        }
    }
    QImage fresh(size, QImage::Format_ARGB32_Premultiplied);
    if (kept.size() >= kKeptPictures)
        kept.erase(kept.begin());
    kept.push_back(std::move(fresh));
    return kept.back();
}

QImage WidgetGrabber::grab(QWidget &widget, const QRect &area)
{
    QRect r = area;
    if (r.width() < 0 || r.height() < 0)
        r.setSize(widget.size() - QSize(area.x(), area.y()));
    if (fill != Fill::Transparent || widget.devicePixelRatioF() != 1.0 || !r.intersects(widget.rect())) {
        QImage image = widget.grab(area).toImage();
        if (fill == Fill::Unknown && !image.isNull())
            fill = image.format() == QImage::Format_ARGB32_Premultiplied ? Fill::Transparent : Fill::Other;
        if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return image;
    }
    QImage &picture = free_picture(r.size());
    picture.fill(Qt::transparent);
    widget.render(&picture, QPoint(), QRegion(r),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return picture;
}

} // namespace velastra
