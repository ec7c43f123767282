/*
 * Paints the last picture given to it, scaled into the rectangle fit_rect() works out for the
 * widget's size; with no picture, only the dark grey background.
 */
#include "studio/previewview.h"

#include "media/picturefit.h"

#include <QPainter>

namespace velastra {

PreviewView::PreviewView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(320, 180);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt then doesn't clear the widget before painting, so paintEvent() must fill the whole of it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicked, it takes the keys that step through the video.
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewView::set_picture(const QImage &picture)
{
    shown = picture;
    update();
}

void PreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    if (shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fit_rect(shown.size(), size()), shown);
}

} // namespace velastra
