#include "command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include "air_state.h"
#include "chart_export.h"
#include "errors.h"
#include "number_text.h"
#include "pressure_argument.h"
#include "project_io.h"
#include "property_entry.h"
#include "report.h"
#include "units.h"

namespace dewvane {

namespace {

inline constexpr int kBadInput = 2;

// A refused argument or file: its message is the one line on standard error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    QCommandLineOption help{{"h", "help"}, "Shows this help and exits."};
    QCommandLineOption version{{"v", "version"}, "Shows the version and exits."};
    QCommandLineOption report{"report", "Prints the points and processes of FILE as CSV."};
    QCommandLineOption exportChart{"export-chart",
                                   "Writes the chart of FILE to OUT (.png, .svg or .pdf)."};
    QCommandLineOption scale{"scale", "PNG pixels per chart pixel: 1, 2 or 4 (default 1).", "N",
                             "1"};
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
    QCommandLineOption exact{"exact", "--state and --report derive with the exact (ASHRAE) "
                                      "relations instead of the design correlations."};
    QCommandLineOption units{"units", "Units of --state and --report: si or ip (default si). "
                                      "Units in parentheses are those of ip.",
                             "si|ip", "si"};
};

void Print(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// The mode's output: a write that fails (a full disk, a closed pipe) is the mode's error.
void PrintOutput(const std::string& text)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written) {
        throw UsageError(std::string("Cannot write the output: ") +
                         (errno != 0 ? std::strerror(errno) : "the write failed") + ".");
    }
}

// The text of a number option. Text without a digit ("." or "-.") is no number here, although
// the panel reads a lone point as 0; a number that does not convert names its option.
std::string NumberText(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    const std::string text = parser.value(option).toStdString();
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ConvertError(text);
    return text;
}

// Runs the entry of one option's value; a number that does not convert (or overflows) is
// refused with the option's name.
template <class Entry>
void ForOption(const QCommandLineOption& option, Entry&& entry)
{
    const auto named = [&option](const std::exception& e) {
        return UsageError("--" + option.names().constLast().toStdString() + ": " + e.what());
    };
    try {
        entry();
    } catch (const ConvertError& e) {
        throw named(e);
    } catch (const FloatFault& e) {
        throw named(e);
    } catch (const PressureUnitError& e) {
        throw named(e);
    }
}

UnitSystem UnitsOf(const QCommandLineParser& parser, const Options& o)
{
    const QString units = parser.value(o.units).toLower();
    if (units == QLatin1String("si")) return UnitSystem::SI;
    if (units == QLatin1String("ip")) return UnitSystem::IP;
    throw UsageError("--units must be si or ip, not \"" + parser.value(o.units).toStdString() +
                     "\".");
}

// The calculation every windowless mode derives with.
Calculation CalculationOf(const QCommandLineParser& parser, const Options& o)
{
    return parser.isSet(o.exact) ? Calculation::Exact : Calculation::Fitted;
}

// A project read with its own relations, derived again with --exact's as the Calculation menu
// would: every state from its dry bulb and relative humidity at the project's pressure.
Project WithCalculation(Project project, Calculation calc)
{
    if (calc == project.calculation) return project;
    const auto derive = [&](AirState& s) {
        s.Patm = project.pressure;
        DerivePressureChain(s, calc);
    };
    try {
        derive(project.state);
        for (ProjectPoint& p : project.points) derive(p.state);
    } catch (const DewvaneError& e) {
        throw UsageError(e.what());
    }
    project.calculation = calc;
    return project;
}

QString OneFile(const QCommandLineParser& parser, const char* mode, qsizetype count)
{
    if (parser.positionalArguments().size() != count) {
        throw UsageError(std::string(mode) + (count == 1 ? " takes one project file."
                                                         : " takes a project file and an output file."));
    }
    return parser.positionalArguments().first();
}

Project Open(const QString& path)
{
    try {
        return OpenProject(path);
    } catch (const ProjectFileError& e) {
        throw UsageError(e.what());
    }
}

// Applies one option's value as the panel takes it; a refusal is the mode's error.
void Type(AirState& state, EntryField field, const QCommandLineParser& parser,
          const QCommandLineOption& option, UnitSystem units, Calculation calc)
{
    EntryOutcome outcome;
    ForOption(option, [&] {
        outcome = ApplyEntryIn(units, field, state, NumberText(parser, option), calc);
    });
    if (outcome.message == EntryOutcome::Message::Set) throw UsageError(outcome.text);
}

std::string StateText(const QCommandLineParser& parser, const Options& o)
{
    const UnitSystem units = UnitsOf(parser, o);
    const Calculation calc = CalculationOf(parser, o);
    if (!parser.positionalArguments().isEmpty()) throw UsageError("--state takes no file.");
    if (!parser.isSet(o.tdb)) throw UsageError("--state needs --tdb.");
    const std::pair<const QCommandLineOption*, EntryField> others[] = {
        {&o.rh, EntryField::RH},   {&o.twb, EntryField::Twb}, {&o.tdp, EntryField::Tdp},
        {&o.ah, EntryField::AH},   {&o.dos, EntryField::DOS}, {&o.pw, EntryField::Pw}};
    const std::pair<const QCommandLineOption*, EntryField>* second = nullptr;
    for (const auto& other : others) {
        if (!parser.isSet(*other.first)) continue;
        if (second) throw UsageError("--state takes one of --rh, --twb, --tdp, --ah, --dos, --pw.");
        second = &other;
    }
    if (!second) throw UsageError("--state needs one of --rh, --twb, --tdp, --ah, --dos, --pw.");

    // The window's start-up state, derived with the chosen relations as a switch would.
    AirState state = StartupState();
    if (calc != Calculation::Fitted) DerivePressureChain(state, calc);
    if (parser.isSet(o.patm)) {
        ForOption(o.patm, [&] {
            state = WithPressureArgument(state, NumberText(parser, o.patm), units, calc);
        });
    }
    Type(state, EntryField::Tdb, parser, o.tdb, units, calc);
    Type(state, second->second, parser, *second->first, units, calc);
    return StateCsvText(state, units);
}

int RunWindowless(const QCommandLineParser& parser, const Options& o)
{
    if (parser.isSet(o.report)) {
        const UnitSystem units = UnitsOf(parser, o);
        const Project opened = Open(OneFile(parser, "--report", 1));
        const Calculation calc = parser.isSet(o.exact) ? Calculation::Exact : opened.calculation;
        const Project project = WithCalculation(opened, calc);
        PrintOutput(ReportCsv(project, calc, units));
        return 0;
    }
    if (parser.isSet(o.exportChart)) {
        const QString scaleText = parser.value(o.scale);
        const int scale = scaleText.toInt();
        if (scaleText != QLatin1String("1") && scaleText != QLatin1String("2") &&
            scaleText != QLatin1String("4")) {
            throw UsageError("--scale must be 1, 2 or 4, not \"" + scaleText.toStdString() + "\".");
        }
        OneFile(parser, "--export-chart", 2);
        const QStringList files = parser.positionalArguments();
        const Project project = Open(files[0]);
        WriteSceneFile(SceneOf(project), files[1], scale);
        return 0;
    }
    PrintOutput(StateText(parser, o));
    return 0;
}

StartUp Exit(int code)
{
    return StartUp{.exitCode = code, .projectPath = {}};
}

} // namespace

StartUp RunCommandLine(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("dewvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DEWVANE_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Moist-air calculator and psychrometric chart.\n"
        "Without options it opens the window, with FILE when one is given."));
    parser.addOptions({o.help, o.version, o.report, o.exportChart, o.scale, o.state, o.tdb, o.rh,
                       o.twb, o.tdp, o.ah, o.dos, o.pw, o.patm, o.exact, o.units});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A project (.dewvane)."),
                                 QStringLiteral("[FILE]"));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("The chart file of --export-chart."),
                                 QStringLiteral("[OUT]"));

    const auto refuse = [](const std::string& message) {
        Print(stderr, "dewvane: " + message + "\n");
        return Exit(kBadInput);
    };
    if (!parser.parse(arguments)) return refuse(parser.errorText().toStdString());

    if (parser.isSet(o.help) || parser.isSet(o.version)) {
        // The help text reads the program's name from the application object.
        QCoreApplication app(argc, argv);
        try {
            PrintOutput((parser.isSet(o.help) ? parser.helpText()
                                              : QStringLiteral("dewvane %1\n").arg(DEWVANE_VERSION))
                            .toStdString());
        } catch (const UsageError& e) {
            return refuse(e.what());
        }
        return Exit(0);
    }

    const int modes = int(parser.isSet(o.report)) + int(parser.isSet(o.exportChart)) +
                      int(parser.isSet(o.state));
    if (modes > 1) return refuse("--report, --export-chart and --state exclude each other.");
    if (modes == 0) {
        for (const QCommandLineOption* option : {&o.scale, &o.tdb, &o.rh, &o.twb, &o.tdp, &o.ah,
                                                 &o.dos, &o.pw, &o.patm, &o.exact, &o.units}) {
            if (parser.isSet(*option)) {
                return refuse("--" + option->names().constLast().toStdString() +
                              " belongs to --report, --export-chart or --state.");
            }
        }
        if (parser.positionalArguments().size() > 1) return refuse("Give at most one project file.");
        return StartUp{.exitCode = std::nullopt, .projectPath = parser.positionalArguments().value(0)};
    }

    // Only the mode's own output and its one error line are written: Qt's diagnostics (about
    // a missing runtime folder, say) are dropped.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    try {
        if (parser.isSet(o.exportChart)) {
            // The chart is drawn with fonts but shown nowhere: no display is needed.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return Exit(RunWindowless(parser, o));
        }
        QCoreApplication app(argc, argv);
        return Exit(RunWindowless(parser, o));
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}

} // namespace dewvane
