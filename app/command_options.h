// The options of `dewvane` without a window: their names, value names and help texts.
#pragma once

#include <QCommandLineOption>

namespace dewvane {

// Holds one QCommandLineOption for each flag of the windowless modes (report, chart export,
// printed report, state, batch, hours, design conditions) and of the settings that go with them.
// An option built with a third argument takes a value, named by that argument in the help. Scale
// and units also carry a default ("1" and "si"), so they have a value even when left out. Help
// texts tie the modifiers to their mode, such as --landscape to --print-report, and repeat the
// rule that --elevation stands instead of --patm.
struct CommandLineOptions {
    QCommandLineOption help{{"h", "help"}, "Shows this help and exits."};
    QCommandLineOption version{{"v", "version"}, "Shows the version and exits."};
    QCommandLineOption report{"report", "Prints the points and processes of FILE as CSV."};
    QCommandLineOption exportChart{"export-chart",
                                   "Writes the chart of FILE to OUT (.png, .svg or .pdf)."};
    QCommandLineOption scale{"scale", "PNG pixels per chart pixel: 1, 2 or 4 (default 1).", "N",
                             "1"};
    QCommandLineOption printReport{"print-report",
                                   "Writes the printed report of FILE (title block, chart, points, "
                                   "processes, made points and rooms, in the project's units and "
                                   "calculation) to OUT, a PDF file of A4 pages."};
    QCommandLineOption landscape{"landscape", "With --print-report: landscape pages."};
    QCommandLineOption state{"state", "Prints every property of the state given by --tdb and "
                                      "one of --rh, --twb, --tdp, --ah, --dos, --pw."};
    QCommandLineOption tdb{"tdb", "Dry-bulb temperature, °C (°F).", "T"};
    QCommandLineOption rh{"rh", "Relative humidity, %.", "V"};
    QCommandLineOption twb{"twb", "Wet-bulb temperature, °C (°F).", "V"};
    QCommandLineOption tdp{"tdp", "Dew-point temperature, °C (°F).", "V"};
    QCommandLineOption ah{"ah", "Humidity ratio, kg/kg (lb/lb).", "V"};
    QCommandLineOption dos{"dos", "Degree of saturation, %.", "V"};
    QCommandLineOption pw{"pw", "Vapour pressure, kPa (psia).", "V"};
    QCommandLineOption patm{"patm", "Atmospheric pressure, applied first: a bare number is kPa "
                                    "(psia); a unit may follow the number: 101.325kPa, 1013hPa, "
                                    "14.7psia, 29.92inHg.", "P"};
    QCommandLineOption elevation{"elevation", "With --state or --batch, instead of --patm: the "
                                              "elevation, m (ft), whose standard-atmosphere "
                                              "pressure applies.", "Z"};
    QCommandLineOption exact{"exact", "--state, --report and --batch derive with the exact "
                                      "(ASHRAE) relations instead of the design correlations."};
    QCommandLineOption units{"units", "Units of --state, --report and --batch: si or ip (default "
                                      "si). Units in parentheses are those of ip.",
                             "si|ip", "si"};
    QCommandLineOption batch{"batch", "Prints each row of the CSV file IN (- for standard input) "
                                      "followed by every property of its state, as CSV: --tdb and "
                                      "one of --rh, --twb, --tdp, --ah name the columns to derive "
                                      "from, by header name or number from 1. Exit status 1 when "
                                      "some rows could not be derived.", "IN"};
    QCommandLineOption noHeader{"no-header", "With --batch: the input has no header row, columns "
                                             "are given by number and no header is written."};
    QCommandLineOption hours{"hours", "Prints the hours (records) of the weather file or CSV log "
                                      "DATA inside each zone as CSV: zone,hours,percent.", "DATA"};
    QCommandLineOption zone{"zone", "With --hours: a zone to count, by the id of a built-in zone "
                                    "(recommended, A1, A2, A3, A4, comfort) or a zone's name in the "
                                    "--project; repeatable. Default: every zone.", "NAME"};
    QCommandLineOption project{"project", "With --hours: the project whose zones, pressure and "
                                          "calculation apply (--patm and --exact override).", "P"};
    QCommandLineOption frame{"frame", "With --export-chart: view (the chart as the project shows it), "
                                      "fit (every point, process, zone and data set, with a margin) or "
                                      "TDBMIN:TDBMAX:WMAX, a range in the project's units.", "F"};
    QCommandLineOption noState{"no-state", "With --export-chart: without the state's lines and markers."};
    QCommandLineOption title{"title", "With --export-chart: a title above the chart.", "TEXT"};
    QCommandLineOption size{"size", "With --export-chart: the picture's size in pixels, such as 1600x1200.", "WxH"};
    QCommandLineOption sizeMm{"size-mm", "With --export-chart: the picture's size in millimetres, such as 180x150.", "WxH"};
    QCommandLineOption dpi{"dpi", "With --size-mm (or a PDF of --size): pixels an inch (default 96).", "N"};
    QCommandLineOption designConditions{
        "design-conditions", "Prints the climatic design conditions of the weather file or CSV "
                             "log DATA as CSV: name,value,unit.", "DATA"};
};

} // namespace dewvane
