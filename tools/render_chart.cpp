// Renders the chart for a given state to a PNG, the way the main window draws it.
//
//   render_chart [--tdb C] [--rh %] [--patm kPa] [--half-width N] [--centre C | --centralize]
//                [--families T,RH,AH,Pw,H,SV] [--scale N] out.png
//
// The state is derived from Tdb and RH with the pressure chain (as at start-up). --centre turns
// centring off and puts the window's centre at that whole °C. --scale renders at a device pixel
// ratio above 1 (the chart keeps its 577 x 497 chart pixels).
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "errors.h"
#include "number_text.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"

namespace {

using namespace dewvane;

// Prints the message and the usage to stderr and exits with status 2, apart from the status 1 used
// for a failed write or a thrown error; it never returns, so the code after each call may assume
// the check passed.
[[noreturn]] void Usage(const char* message)
{
    std::fprintf(stderr,
                 "render_chart: %s\n"
                 "usage: render_chart [--tdb C] [--rh %%] [--patm kPa] [--half-width N]\n"
                 "                    [--centre C | --centralize] [--families T,RH,AH,Pw,H,SV]\n"
                 "                    [--scale N] out.png\n",
                 message);
    std::exit(2);
}

Families ParseFamilies(const std::string& list)
{
    // Every family starts off, so the list names exactly the families drawn: "T,RH" draws two,
    // while "none" or empty entries such as those in "T,,RH" add nothing, so "--families none"
    // draws no family at all.
    Families f{false, false, false, false, false, false};
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name == "T") f.T = true;
        else if (name == "RH") f.RH = true;
        else if (name == "AH") f.AH = true;
        else if (name == "Pw") f.Pw = true;
        else if (name == "H") f.H = true;
        else if (name == "SV") f.SV = true;
        else if (name == "none" || name.empty()) continue;
        else Usage(("unknown family " + name).c_str());
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is chosen only when the caller has set none, so the tool runs without
    // a display; it must come before QGuiApplication is built, which reads the variable.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Defaults when no option is given: 20 °C, 50 %, 101.325 kPa, a half-width of 10, scale 1,
    // with centring on.
    float tdb = 20, rh = 50, patm = 101.325f;
    int halfWidth = 10, scale = 1;
    bool centralize = true;
    int centre = 0;
    Families families;
    std::string out;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Takes the argument after the option and advances i past it, so the loop does not
            // read the value again as an option or as the output; after the last argument it exits
            // through Usage.
            const auto value = [&]() -> std::string {
                if (i + 1 >= argc) Usage((arg + " needs a value").c_str());
                return argv[++i];
            };
            if (arg == "--tdb") tdb = ParseSingle(value());
            else if (arg == "--rh") rh = ParseSingle(value());
            else if (arg == "--patm") patm = ParseSingle(value());
            else if (arg == "--half-width") halfWidth = static_cast<int>(ParseNumber(value()));
            else if (arg == "--centre") {
                // A later --centralize turns centring back on, so whichever of the two options
                // comes last decides.
                centre = static_cast<int>(ParseNumber(value()));
                centralize = false;
            } else if (arg == "--centralize") centralize = true;
            else if (arg == "--families") families = ParseFamilies(value());
            else if (arg == "--scale") scale = static_cast<int>(ParseNumber(value()));
            else if (!arg.empty() && arg[0] == '-') Usage(("unknown option " + arg).c_str());
            else out = arg;
        }
        if (out.empty()) Usage("no output file");
        // For example 25 passes, 12 fails because it is no multiple of 5, and 65 fails because it
        // is above 60.
        if (halfWidth < 5 || halfWidth > 60 || halfWidth % 5 != 0)
            Usage("the half-width is 5 to 60 in steps of 5");
        if (!PatmAccepted(patm, Calculation::Fitted)) Usage("pressure outside the accepted range");
        if (scale < 1 || scale > 4) Usage("the scale is 1 to 4");

        AirState state;
        state.Patm = patm;
        state.Tdb = tdb;
        state.RH = rh;
        DerivePressureChain(state, Calculation::Fitted);

        ChartTables tables;
        BuildPressureTables(tables, state.Patm, Calculation::Fitted);
        ChartWindow window;
        window.ZoomHalfWidth = halfWidth;
        window.WinCentre = centre;
        ZoomState zoom;

        // The image holds scale device pixels per chart pixel, and its ratio lets drawing stay in
        // chart pixels: at --scale 2 it is 1154 x 994 pixels.
        QImage image(kImageWidth * scale, kImageHeight * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        {
            // The canvas lives only inside this block, so it is gone before the image is saved.
            QtImageCanvas canvas(image);
            PsyChart(canvas, tables, window, zoom, state, centralize, families);
        }
        if (!image.save(QString::fromStdString(out), "PNG")) {
            std::fprintf(stderr, "render_chart: cannot write %s\n", out.c_str());
            return 1;
        }
        // Reports the window's limits and scales as they stand after drawing.
        std::printf("window %d..%d C, XScale %s, YScale %s\n", window.WinLeft - 40,
                    window.WinRight - 40, FormatGeneral(window.XScale).c_str(),
                    FormatGeneral(window.YScale).c_str());
    } catch (const std::exception& e) {
        // Any std::exception thrown while parsing, deriving the state or drawing ends the run with
        // status 1.
        std::fprintf(stderr, "render_chart: %s\n", e.what());
        return 1;
    }
    return 0;
}
