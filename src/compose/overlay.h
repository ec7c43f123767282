#pragma once

#include "media/overlayblend.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

namespace velastra {

// A painted part of the output picture over the video. It is painted again, and converted to 4:2:0
// again, only when its revision changes; between those moments every frame blends what it painted
// last. A part that changes every frame (a clock) keeps its area small: only that tile is redrawn.
class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    // Where the layer may paint, in the picture's pixels.
    virtual QRect area() const = 0;
    // Changes whenever what paint() would paint changes.
    virtual unsigned long long revision() const = 0;
    // What the layer shows: a picture of area()'s size (ARGB32 premultiplied, or converted to it),
    // transparent where it shows nothing; a layer that paints with a QPainter paints into one.
    virtual QImage paint() = 0;
};

// The layers of an output picture, in order, bottom first, as they are blended onto each frame.
class FrameOverlay {
public:
    // layer must outlive this overlay.
    void add(OverlayLayer &layer);
    // The layers as they stand, each painted and converted again where its revision changed.
    std::vector<std::shared_ptr<const YuvaOverlay>> current();
    // How often a layer has been painted, over all layers: for tests.
    int paintings() const { return painted; }

private:
    struct Kept {
        OverlayLayer *layer;
        unsigned long long revision = 0;
        std::shared_ptr<const YuvaOverlay> converted;
    };
    std::vector<Kept> layers;
    int painted = 0;
};

} // namespace velastra
