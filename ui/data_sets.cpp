/*
 * Turns loaded data sets and project zones into chart layers, splices them into a scene and hashes
 * files. DataLayersOf gives one data layer per readable set, in input order, then a single zone
 * layer holding every zone's outline polygons. ReplaceDataLayers removes the scene's old data and
 * zone layers and puts the new ones first.
 */
#include "data_sets.h"

#include <QCryptographicHash>
#include <QFile>

#include "zone_outline.h"

namespace dewvane {

std::vector<ChartLayer> DataLayersOf(const std::vector<LoadedDataSet>& sets,
                                     const std::vector<ProjectZone>& zones,
                                     const Relations& relations)
{
    std::vector<ChartLayer> layers;
    for (const LoadedDataSet& set : sets) {
        // A set whose file failed to read has no records and gets no layer, so layer positions
        // need not match set positions.
        if (!set.records) continue;
        layers.emplace_back(DataLayer{.name = set.ref.name,
                                      .records = set.records,
                                      .filter = set.ref.filter,
                                      .style = set.ref.style,
                                      .color = kTeal});
    }
    if (!zones.empty()) {
        ZoneLayer zoneLayer;
        for (const ProjectZone& zone : zones) {
            // The zone is outlined across -40 to 70, the chart's whole dry-bulb range.
            const ZoneOutline outline = Outline(zone.zone, relations, -40.0f, 70.0f);
            bool named = false;
            for (const std::vector<ChartVertex>& polygon : outline.polygons) {
                // Only a zone's first polygon carries its name, so a zone outlined as several
                // pieces is labelled once. All of its pieces share the same label anchor.
                ChartZone drawn{.name = named ? std::string() : zone.zone.name,
                                .color = Rgb{zone.zone.colour.r, zone.zone.colour.g, zone.zone.colour.b},
                                .outline = {},
                                .anchor = ChartPoint{.tdb = outline.label.tdb, .w = outline.label.w}};
                for (const ChartVertex& v : polygon) drawn.outline.push_back(ChartPoint{.tdb = v.tdb, .w = v.w});
                zoneLayer.zones.push_back(std::move(drawn));
                named = true;
            }
        }
        layers.emplace_back(std::move(zoneLayer));
    }
    return layers;
}

void ReplaceDataLayers(ChartScene& scene, std::vector<ChartLayer> layers)
{
    std::erase_if(scene.layers, [](const ChartLayer& layer) {
        return std::holds_alternative<DataLayer>(layer) || std::holds_alternative<ZoneLayer>(layer);
    });
    // The new layers are inserted at the front, so they come before, and sit under, the layers
    // that remain.
    scene.layers.insert(scene.layers.begin(), std::make_move_iterator(layers.begin()),
                        std::make_move_iterator(layers.end()));
}

std::string FileDigest(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, or a read that fails while hashing, yields an empty string
    // rather than a partial digest.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result().toHex().toStdString();
}

} // namespace dewvane
