/*
 * Copies a saved window's half-width and centre into a fresh ChartWindow. The centralize flag is
 * not carried over.
 */
#include "project.h"

namespace dewvane {

ChartWindow RestoredChartWindow(const ProjectWindow& window)
{
    ChartWindow restored;
    restored.ZoomHalfWidth = window.halfWidth;
    restored.WinCentre = window.centre;
    return restored;
}

} // namespace dewvane
