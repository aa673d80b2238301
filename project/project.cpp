#include "project.h"

namespace dewvane {

bool operator==(const ProjectWindow& a, const ProjectWindow& b)
{
    return a.halfWidth == b.halfWidth && a.centre == b.centre && a.centralize == b.centralize;
}

bool operator==(const Project& a, const Project& b)
{
    const Families& f = a.families;
    const Families& g = b.families;
    return a.pressure == b.pressure && a.state == b.state && a.window == b.window &&
           f.T == g.T && f.RH == g.RH && f.AH == g.AH && f.Pw == g.Pw && f.H == g.H &&
           f.SV == g.SV && a.step == b.step && a.calculation == b.calculation &&
           a.units == b.units && a.points == b.points && a.processes == b.processes;
}

ChartWindow RestoredChartWindow(const ProjectWindow& window)
{
    ChartWindow restored;
    restored.ZoomHalfWidth = window.halfWidth;
    restored.WinCentre = window.centre;
    return restored;
}

} // namespace dewvane
