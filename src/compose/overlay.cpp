#include "compose/overlay.h"

namespace velastra {

void FrameOverlay::add(OverlayLayer &layer)
{
    layers.push_back({&layer, 0, nullptr});
}

std::vector<std::shared_ptr<const YuvaOverlay>> FrameOverlay::current()
{
    std::vector<std::shared_ptr<const YuvaOverlay>> tiles;
    for (Kept &kept : layers) {
        const unsigned long long revision = kept.layer->revision();
        if (!kept.converted || revision != kept.revision) {
            const QRect area = kept.layer->area();
            const QImage picture = kept.layer->paint();
            // The frames still queued keep the tile they were given; this one is new.
            kept.converted = std::make_shared<const YuvaOverlay>(yuva_overlay(picture, area.topLeft()));
            kept.revision = revision;
            ++painted;
        }
        tiles.push_back(kept.converted);
    }
    return tiles;
}

} // namespace velastra
