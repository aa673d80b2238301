// The painted labels and markers the image canvas copies instead of painting again. The owner
// of a chart (the main window, an export, a benchmark) holds one and gives it to each canvas
// it draws with, so that a redraw finds the sprites of the one before.
#pragma once

#include <QFont>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "qt_label_sprites.h"
#include "qt_marker_sprites.h"

namespace dewvane {

class SpriteCaches {
public:
    // Nothing when the ratio has no period of up to 16 chart pixels (QPainter draws those).
    LabelSprites* Labels(const QFont& font, double ratio);
    MarkerSprites* Markers(double ratio);

private:
    std::map<std::pair<std::string, double>, std::unique_ptr<LabelSprites>> labels_;
    std::map<double, std::unique_ptr<MarkerSprites>> markers_;
};

} // namespace dewvane
