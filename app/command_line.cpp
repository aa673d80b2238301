/*
 * Parses the program's arguments and either starts the window or runs one windowless mode and
 * returns its exit code. RunCommandLine parses with Qt, answers --help and --version, then picks
 * at most one mode from the WindowlessModes table and refuses options that belong to a mode not
 * chosen; with no mode it hands back the project path for the window. Each mode's run function
 * reads its options, builds states or requests with the panel's entry rules and prints. Every
 * refusal becomes a UsageError or other std::exception whose message is printed after "dewvane: "
 * with exit code 2.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "air_state.h"
#include "climate_modes.h"
#include "command_options.h"
#include "batch.h"
#include "errors.h"
#include "export_options.h"
#include "number_text.h"
#include "pressure_argument.h"
#include "project_io.h"
#include "property_entry.h"
#include "report.h"
#include "units.h"
#include "window_library.h"

namespace dewvane {

namespace {

// The exit code of any refused argument, file or failed mode.
inline constexpr int kBadInput = 2;
// --batch: some rows could not be derived (each is reported and written with empty fields).
inline constexpr int kBadRows = 1;

// A refused argument or file: its message is the one line on standard error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Options = CommandLineOptions;

void Print(std::FILE* stream, const std::string& text)
{
    // Flushed at once so the line appears before the program exits, even on a buffered stream.
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// The mode's output: a write that fails (a full disk, a closed pipe) is the mode's error.
void PrintOutput(const std::string& text)
{
    // Cleared first so a failed write that sets no errno is not reported with a stale reason.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush is checked as well: buffered bytes may fail only when they are pushed out.
    if (std::fflush(stdout) != 0 || !written) {
        throw UsageError(std::string("Cannot write the output: ") +
                         (errno != 0 ? std::strerror(errno) : "the write failed") + ".");
    }
}

// The text of a number option. Text without a digit ("." or "-.") is no number here, although
// the panel reads a lone point as 0; a number that does not convert names its option.
std::string NumberText(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // The value as typed; conversion is left to the entry, which may still throw ConvertError or
    // FloatFault.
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
    // The message starts with the option's last name, as in "--patm: ...".
    const auto named = [&option](const std::exception& e) {
        return UsageError("--" + option.names().constLast().toStdString() + ": " + e.what());
    };
    // Only conversion, float and pressure-unit errors are renamed; any other exception passes
    // through unchanged.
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
    // Lowered first, so "SI" and "Ip" are taken as well.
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
    // A project already in the asked calculation is returned unchanged.
    if (calc == project.calculation) return project;
    const auto derive = [&](AirState& s) {
        // Each state is set to the project's pressure before the chain is derived again.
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
    // The count must match exactly; with two files the caller reads both from positionalArguments
    // itself.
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
    // Filled by the lambda; stays default when the entry throws.
    EntryOutcome outcome;
    ForOption(option, [&] {
        outcome = ApplyEntryIn(units, field, state, NumberText(parser, option), calc);
    });
    // A Set message is the panel's refusal text, so it becomes the mode's error.
    if (outcome.message == EntryOutcome::Message::Set) throw UsageError(outcome.text);
}

using EntryOption = std::pair<const QCommandLineOption*, EntryField>;

// The one humidity option of a mode among those it takes.
const EntryOption& SecondOption(const QCommandLineParser& parser, const char* mode,
                                std::span<const EntryOption> taken)
{
    // Builds "--rh, --twb, ..." for both messages below.
    std::string names;
    for (const EntryOption& option : taken)
        names += (names.empty() ? "--" : ", --") + option.first->names().constLast().toStdString();
    const EntryOption* second = nullptr;
    // Exactly one must be set: two give "takes one of", none gives "needs one of".
    for (const EntryOption& other : taken) {
        if (!parser.isSet(*other.first)) continue;
        if (second) throw UsageError(std::string(mode) + " takes one of " + names + ".");
        second = &other;
    }
    if (!second) throw UsageError(std::string(mode) + " needs one of " + names + ".");
    // Points into the caller's array, which must outlive the returned reference.
    return *second;
}

// The window's start-up state, derived with the chosen relations as a switch would, at the
// pressure of --patm.
AirState BaseState(const QCommandLineParser& parser, const Options& o, UnitSystem units,
                   Calculation calc)
{
    AirState state = StartupState();
    // The start-up state is already fitted; other relations derive it again, as a switch of
    // calculation would.
    if (calc != Calculation::Fitted) DerivePressureChain(state, calc);
    // The two are checked before either is applied, so the order below never mixes them.
    if (parser.isSet(o.patm) && parser.isSet(o.elevation))
        throw UsageError("--patm and --elevation exclude each other.");
    if (parser.isSet(o.elevation)) {
        ForOption(o.elevation, [&] {
            state = WithElevationArgument(state, NumberText(parser, o.elevation), units, calc);
        });
    }
    if (parser.isSet(o.patm)) {
        ForOption(o.patm, [&] {
            state = WithPressureArgument(state, NumberText(parser, o.patm), units, calc);
        });
    }
    return state;
}

std::string StateText(const QCommandLineParser& parser, const Options& o)
{
    const UnitSystem units = UnitsOf(parser, o);
    const Calculation calc = CalculationOf(parser, o);
    // --state reads only options; any positional argument is refused rather than ignored.
    if (!parser.positionalArguments().isEmpty()) throw UsageError("--state takes no file.");
    if (!parser.isSet(o.tdb)) throw UsageError("--state needs --tdb.");
    const EntryOption others[] = {
        {&o.rh, EntryField::RH},   {&o.twb, EntryField::Twb}, {&o.tdp, EntryField::Tdp},
        {&o.ah, EntryField::AH},   {&o.dos, EntryField::DOS}, {&o.pw, EntryField::Pw}};
    const EntryOption& second = SecondOption(parser, "--state", others);

    // The pressure is set first, so the entries below derive at it.
    AirState state = BaseState(parser, o, units, calc);
    // The dry bulb is entered before the humidity option; the second entry starts from the state
    // the first left.
    Type(state, EntryField::Tdb, parser, o.tdb, units, calc);
    Type(state, second.second, parser, *second.first, units, calc);
    return StateCsvText(state, units);
}

// The input of --batch, closed when the mode ends.
class BatchInput {
public:
    explicit BatchInput(const QString& path)
    {
        // "-" keeps standard input, which the destructor leaves open.
        if (path == QLatin1String("-")) return;
        const std::string name = path.toLocal8Bit().toStdString();
        // O_CLOEXEC keeps the descriptor out of any program started later.
        fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            throw UsageError("Cannot open \"" + path.toStdString() + "\": " + std::strerror(errno));
        }
    }
    ~BatchInput()
    {
        // Standard input is never closed; only a descriptor opened here is.
        if (fd_ != STDIN_FILENO) ::close(fd_);
    }
    BatchInput(const BatchInput&) = delete;
    BatchInput& operator=(const BatchInput&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_ = STDIN_FILENO;
};

int BatchRun(const QCommandLineParser& parser, const Options& o, int, char*[])
{
    const UnitSystem units = UnitsOf(parser, o);
    const Calculation calc = CalculationOf(parser, o);
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("--batch takes its input as its value (a CSV file, or - for standard input) and no other file.");
    if (!parser.isSet(o.tdb)) throw UsageError("--batch needs --tdb.");
    const EntryOption others[] = {{&o.rh, EntryField::RH},
                                  {&o.twb, EntryField::Twb},
                                  {&o.tdp, EntryField::Tdp},
                                  {&o.ah, EntryField::AH}};
    // --dos and --pw are refused here although --state takes them.
    for (const QCommandLineOption* refused : {&o.dos, &o.pw}) {
        if (parser.isSet(*refused)) {
            throw UsageError("--batch takes one of --rh, --twb, --tdp, --ah, not --" +
                             refused->names().constLast().toStdString() + ".");
        }
    }
    const EntryOption& second = SecondOption(parser, "--batch", others);
    // The values of --tdb and the humidity option are column names or numbers here, not values.
    const BatchSetup setup{.tdbColumn = parser.value(o.tdb).toStdString(),
                           .humidity = second.second,
                           .humidityColumn = parser.value(*second.first).toStdString(),
                           .humidityOption = "--" + second.first->names().constLast().toStdString(),
                           .header = !parser.isSet(o.noHeader),
                           .base = BaseState(parser, o, units, calc),
                           .units = units,
                           .calc = calc};
    // Opened after the setup, so a bad argument is reported before the file is touched.
    const BatchInput input(parser.value(o.batch));
    try {
        const BatchCounts counts = RunBatch(input.Fd(), STDOUT_FILENO, stderr, setup);
        // Exit code 1 when any row was written with empty fields, 0 when none was.
        return counts.bad > 0 ? kBadRows : 0;
    } catch (const BatchError& e) {
        // A failure of the whole run is reported like any other refusal, with exit code 2.
        throw UsageError(e.what());
    }
}

int ReportRun(const QCommandLineParser& parser, const Options& o, int, char*[])
{
    const UnitSystem units = UnitsOf(parser, o);
    const Project opened = Open(OneFile(parser, "--report", 1));
    // --exact overrides the project's own calculation; without it the project is kept as saved.
    const Calculation calc = parser.isSet(o.exact) ? Calculation::Exact : opened.calculation;
    const Project project = WithCalculation(opened, calc);
    PrintOutput(ReportCsv(project, calc, units));
    return 0;
}

int ExportChartRun(const QCommandLineParser& parser, const Options& o, int argc, char* argv[])
{
    // Present only when the option was given, so ExportOptionsOf can tell an absent option from an
    // empty value.
    const auto given = [&parser](const QCommandLineOption& option) -> std::optional<QString> {
        if (!parser.isSet(option)) return std::nullopt;
        return parser.value(option);
    };
    const ChartExportOptions options = ExportOptionsOf({.scale = parser.value(o.scale),
                                                        .scaleSet = parser.isSet(o.scale),
                                                        .frame = given(o.frame),
                                                        .title = given(o.title),
                                                        .size = given(o.size),
                                                        .sizeMm = given(o.sizeMm),
                                                        .dpi = given(o.dpi),
                                                        .noState = parser.isSet(o.noState)});
    // Used only for its check that exactly two files are given.
    OneFile(parser, "--export-chart", 2);
    const QStringList files = parser.positionalArguments();
    ExportChart(argc, argv, files[0].toStdString(), files[1].toStdString(), options);
    return 0;
}

int PrintReportRun(const QCommandLineParser& parser, const Options& o, int argc, char* argv[])
{
    // These options would change the output, which is fixed by the project itself.
    for (const QCommandLineOption* option : {&o.units, &o.exact, &o.scale}) {
        if (parser.isSet(*option)) {
            throw UsageError("--print-report writes the project in its own units and calculation at "
                             "print size: --" + option->names().constLast().toStdString() +
                             " does not apply.");
        }
    }
    OneFile(parser, "--print-report", 2);
    const QStringList files = parser.positionalArguments();
    // Checked without case, so ".PDF" is taken too.
    if (!files[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw UsageError("--print-report writes PDF: the output file's name must end in .pdf.");
    PrintReport(argc, argv, files[0].toStdString(), files[1].toStdString(), parser.isSet(o.landscape));
    return 0;
}

ClimateRequest RequestOf(const QCommandLineParser& parser, const Options& o, const char* mode,
                         const QCommandLineOption& data)
{
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(std::string(mode) + " takes its data file as its value and no other file.");
    // Every field but zoneNames and patmText is filled from the options here; --units only sets
    // the unit of a bare --patm.
    ClimateRequest request{.dataPath = parser.value(data),
                           .zoneNames = {},
                           .projectPath = parser.value(o.project),
                           .patmText = std::nullopt,
                           .exact = parser.isSet(o.exact),
                           .units = UnitsOf(parser, o)};
    for (const QString& name : parser.values(o.zone)) request.zoneNames.push_back(name.toStdString());
    // Only checked for a digit here; the pressure is converted later, in the climate mode.
    if (parser.isSet(o.patm)) request.patmText = NumberText(parser, o.patm);
    return request;
}

int HoursRun(const QCommandLineParser& parser, const Options& o, int, char*[])
{
    PrintOutput(HoursText(RequestOf(parser, o, "--hours", o.hours)));
    return 0;
}

int DesignConditionsRun(const QCommandLineParser& parser, const Options& o, int, char*[])
{
    PrintOutput(DesignConditionsText(RequestOf(parser, o, "--design-conditions", o.designConditions)));
    return 0;
}

int StateRun(const QCommandLineParser& parser, const Options& o, int, char*[])
{
    PrintOutput(StateText(parser, o));
    return 0;
}

// The windowless modes, one row each. A mode that draws runs in the window library with a GUI
// application of its own (on no display); the others need Qt Core alone.
struct WindowlessMode {
    // The option that selects the mode.
    const QCommandLineOption* option;
    // True when the mode needs a GUI application: RunCommandLine then creates no QCoreApplication
    // itself.
    bool draws;
    // Runs the mode and returns its exit code; argc and argv are passed for modes that make an
    // application of their own.
    int (*run)(const QCommandLineParser& parser, const Options& o, int argc, char* argv[]);
};

std::array<WindowlessMode, 7> WindowlessModes(const Options& o)
{
    // The table's order is the order ModeNames lists and the order RunCommandLine scans.
    return {{{.option = &o.report, .draws = false, .run = ReportRun},
             {.option = &o.exportChart, .draws = true, .run = ExportChartRun},
             {.option = &o.state, .draws = false, .run = StateRun},
             {.option = &o.batch, .draws = false, .run = BatchRun},
             {.option = &o.hours, .draws = false, .run = HoursRun},
             {.option = &o.designConditions, .draws = false, .run = DesignConditionsRun},
             {.option = &o.printReport, .draws = true, .run = PrintReportRun}}};
}

// "--report, --export-chart, --state and --batch", joined by `last` before the last name.
std::string ModeNames(const Options& o, const char* last)
{
    const auto modes = WindowlessModes(o);
    std::string names;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Joins with commas and puts `last` before the final name: with the seven modes,
        // "--report, --export-chart, ..., --design-conditions and --print-report".
        if (i > 0) names += i + 1 == modes.size() ? std::string(" ") + last + " " : ", ";
        names += "--" + modes[i].option->names().constLast().toStdString();
    }
    return names;
}

StartUp Exit(int code)
{
    // A set exit code means a mode ran (or was refused) and no window opens.
    return StartUp{.exitCode = code, .projectPath = {}};
}

} // namespace

StartUp RunCommandLine(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("dewvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DEWVANE_VERSION));
    QStringList arguments;
    // Converted from the local 8-bit encoding, as the system passes them.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Moist-air calculator and psychrometric chart.\n"
        "Without options it opens the window, with FILE when one is given."));
    parser.addOptions({o.help, o.version, o.report, o.exportChart, o.scale, o.state, o.tdb, o.rh,
                       o.twb, o.tdp, o.ah, o.dos, o.pw, o.patm, o.elevation, o.exact, o.units,
                       o.batch, o.noHeader, o.hours, o.zone, o.project, o.designConditions,
                       o.printReport, o.landscape, o.frame, o.noState, o.title, o.size, o.sizeMm,
                       o.dpi});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A project (.dewvane)."),
                                 QStringLiteral("[FILE]"));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("The chart file of --export-chart, the PDF file of "
                                                "--print-report."),
                                 QStringLiteral("[OUT]"));

    const auto refuse = [](const std::string& message) {
        Print(stderr, "dewvane: " + message + "\n");
        return Exit(kBadInput);
    };
    // Qt's own message for an unknown option or a missing value, with exit code 2.
    if (!parser.parse(arguments)) return refuse(parser.errorText().toStdString());

    // Help and version are answered before any mode is sought, so they win over every other
    // option.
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

    // The chosen mode is kept by address: the table must outlive the run below.
    const std::array<WindowlessMode, 7> modes = WindowlessModes(o);
    // Filled by the scan below; two modes set at once are refused.
    const WindowlessMode* mode = nullptr;
    for (const WindowlessMode& m : modes) {
        if (!parser.isSet(*m.option)) continue;
        if (mode) return refuse(ModeNames(o, "and") + " exclude each other.");
        mode = &m;
    }
    if (!mode) {
        // With no mode, any mode's option is refused rather than ignored.
        for (const QCommandLineOption* option :
             {&o.scale, &o.frame, &o.noState, &o.title, &o.size, &o.sizeMm, &o.dpi, &o.tdb, &o.rh,
              &o.twb, &o.tdp, &o.ah, &o.dos, &o.pw, &o.patm, &o.elevation,
              &o.exact, &o.units, &o.noHeader, &o.zone, &o.project, &o.landscape}) {
            if (parser.isSet(*option)) {
                return refuse("--" + option->names().constLast().toStdString() + " belongs to " +
                              ModeNames(o, "or") + ".");
            }
        }
        // The window opens at most one project.
        if (parser.positionalArguments().size() > 1) return refuse("Give at most one project file.");
        // No exit code: the caller opens the window, with the path when one was given (empty
        // otherwise).
        return StartUp{.exitCode = std::nullopt, .projectPath = parser.positionalArguments().value(0)};
    }
    // --zone and --project belong to --hours: elsewhere they would be ignored without a word.
    if (mode->option != &o.hours) {
        for (const QCommandLineOption* option : {&o.zone, &o.project}) {
            if (parser.isSet(*option))
                return refuse("--" + option->names().constLast().toStdString() + " belongs to --hours.");
        }
    }
    // Only --state and --batch build a start state from elevation.
    if (parser.isSet(o.elevation) && mode->option != &o.state && mode->option != &o.batch)
        return refuse("--elevation belongs to --state and --batch.");
    if (parser.isSet(o.landscape) && mode->option != &o.printReport)
        return refuse("--landscape belongs to --print-report.");
    // The chart options apply only to --export-chart.
    for (const QCommandLineOption* option : {&o.frame, &o.noState, &o.title, &o.size, &o.sizeMm, &o.dpi}) {
        if (parser.isSet(*option) && mode->option != &o.exportChart)
            return refuse("--" + option->names().constLast().toStdString() + " belongs to --export-chart.");
    }

    // Only the mode's own output and its one error line are written: Qt's diagnostics (about
    // a missing runtime folder, say) are dropped.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    try {
        // A drawing mode makes its own GUI application, so no QCoreApplication is created here.
        if (mode->draws) {
            // The chart is drawn with fonts but shown nowhere: no display is needed.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return Exit(mode->run(parser, o, argc, argv));
        }
        // Kept alive for the whole run of a non-drawing mode.
        QCoreApplication app(argc, argv);
        return Exit(mode->run(parser, o, argc, argv));
    } catch (const std::exception& e) {
        // Any exception a mode throws becomes its one error line with exit code 2; a mode's own
        // return code (such as 1 for bad rows) passes through Exit above.
        return refuse(e.what());
    }
}

} // namespace dewvane
