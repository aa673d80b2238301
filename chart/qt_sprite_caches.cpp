/*
 * Hands out label and marker sprite sets, keyed by font and ratio, building each set on its first
 * request and keeping it for later redraws; a ratio whose period is zero gets none.
 */
#include "qt_sprite_caches.h"

namespace dewvane {

LabelSprites* SpriteCaches::Labels(const QFont& font, double ratio)
{
    const int period = SpritePeriodOf(ratio);
    if (period == 0) return nullptr;
    auto& slot = labels_[{font.key().toStdString(), ratio}];
    if (!slot) slot = std::make_unique<LabelSprites>(font, ratio, period);
    return slot.get();
}

MarkerSprites* SpriteCaches::Markers(double ratio)
{
    const int period = SpritePeriodOf(ratio);
    if (period == 0) return nullptr;
    auto& slot = markers_[ratio];
    if (!slot) slot = std::make_unique<MarkerSprites>(ratio, period);
    return slot.get();
}

} // namespace dewvane
