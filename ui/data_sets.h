// The data sets and zones a window shows: each data set's records as read, beside the project's
// reference to its file.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "chart_scene.h"
#include "data_record.h"
#include "project_data.h"
#include "relations.h"

namespace dewvane {

struct LoadedDataSet {
    ProjectDataSet ref;
    std::shared_ptr<const std::vector<DataRecord>> records; // empty when the file could not be read
    QString report;                                         // the import's report, or why it failed
};

// The chart layers of the data sets (in order) and of the zones, outlined at these relations
// over the chart's whole dry-bulb range.
std::vector<ChartLayer> DataLayersOf(const std::vector<LoadedDataSet>& sets,
                                     const std::vector<ProjectZone>& zones,
                                     const Relations& relations);

// The scene's layers with its data and zone layers replaced by these, under the points.
void ReplaceDataLayers(ChartScene& scene, std::vector<ChartLayer> layers);

// A file's SHA-256, hex; empty when it cannot be read.
std::string FileDigest(const QString& path);

} // namespace dewvane
