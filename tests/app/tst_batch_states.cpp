// The batch's rows against the entries typed one by one: for a few thousand varied rows of each
// humidity column, unit system and calculation, each output row must be the input row followed
// by the texts the panel shows after typing its dry bulb and then its humidity into the
// start-up state (the window's and --state's path), or by empty fields where that typing is
// refused. The rows repeat dry bulbs, retype the texts the fields already show, and mix number
// forms, quotes and bad values, so that every short cut of the batch meets its plain case.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "batch.h"
#include "errors.h"
#include "property_entry.h"
#include "units.h"

using namespace dewvane;

namespace {

struct Row {
    std::string tdb;      // as written in the CSV, quotes included
    std::string humidity; // as written in the CSV
};

// The value of a field as the batch reads it: the text between a field's quotes.
std::string Unquoted(const std::string& field)
{
    if (field.size() >= 2 && field.front() == '"') return field.substr(1, field.size() - 2);
    return field;
}

// Typing the row's two texts into the base state, or nothing when an entry is refused.
std::optional<AirState> Typed(const AirState& base, const Row& row, EntryField humidity,
                              UnitSystem units, Calculation calc)
{
    AirState state = base;
    try {
        for (const auto& [field, text] : {std::pair{EntryField::Tdb, Unquoted(row.tdb)},
                                          std::pair{humidity, Unquoted(row.humidity)}}) {
            // A text without a digit is no number for the batch, though the panel reads "." as 0.
            if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
            if (ApplyEntryIn(units, field, state, text, calc).message == EntryOutcome::Message::Set)
                return std::nullopt;
        }
    } catch (const DewvaneError&) {
        return std::nullopt;
    }
    return state;
}

std::string Written(const std::string& line, const std::optional<AirState>& state, UnitSystem units)
{
    std::string out = line;
    for (const PanelProperty& p : PanelProperties())
        out += ',' + (state ? PanelTextIn(units, *state, p.field) : std::string());
    return out;
}

// A decimal text of v with 0 to `most` decimals, in the forms a log or a person writes.
std::string NumberText(std::mt19937& random, double v, int most)
{
    const int decimals = static_cast<int>(random() % static_cast<unsigned>(most + 1));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string text = buffer;
    switch (random() % 20) {
    case 0: return text + "0"; // a trailing zero: a new text for the same value
    case 1: return "+" + text;
    case 2: return " " + text + " ";
    case 3: return "\"" + text + "\"";
    case 4: {
        std::snprintf(buffer, sizeof buffer, "%.3e", v);
        return buffer;
    }
    default: return text;
    }
}

std::string BadText(std::mt19937& random)
{
    static const char* const kBad[] = {"abc", "", "1e999", "-", "1.2.3", "12x", "\"\"", "--5"};
    return kBad[random() % std::size(kBad)];
}

// The humidity field's range in the unit system: around the dry bulb for the temperatures.
double HumidityValue(std::mt19937& random, EntryField humidity, double tdb, UnitSystem units)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const double degree = units == UnitSystem::IP ? 1.8 : 1.0;
    switch (humidity) {
    case EntryField::RH: return unit(random) < 0.05 ? 100.0 * (random() % 2) : 105 * unit(random);
    case EntryField::AH: return (unit(random) < 0.9 ? 0.01 : 0.035) * unit(random);
    default: return tdb - degree * (16 * unit(random) - 1); // a few above the dry bulb
    }
}

// `count` rows whose dry bulbs mostly come from `distinct` values with 3 decimals.
std::vector<Row> Rows(std::mt19937& random, const AirState& base, EntryField humidity,
                      UnitSystem units, Calculation calc, int count, int distinct)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const bool ip = units == UnitSystem::IP;
    // Logs repeat their dry bulbs: most rows draw from a small pool.
    std::vector<double> pool;
    for (int i = 0; i < distinct; ++i)
        pool.push_back(ip ? -40 + 200 * unit(random) : -40 + 110 * unit(random));
    const std::string baseTdb = PanelTextIn(units, base, PanelField::Tdb);

    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        const int kind = static_cast<int>(random() % 100);
        Row row;
        double tdb = 0;
        if (kind < 3) {
            row.tdb = BadText(random);
        } else if (kind < 6) {
            row.tdb = baseTdb; // the text the field shows: no new entry
            tdb = ip ? 68 : 20;
        } else if (kind < 10) {
            tdb = ip ? -60 + 240 * unit(random) : -50 + 130 * unit(random); // some out of range
            row.tdb = NumberText(random, tdb, 3);
        } else {
            tdb = pool[random() % pool.size()];
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.3f", tdb);
            row.tdb = buffer;
        }
        const int humidityKind = static_cast<int>(random() % 100);
        if (humidityKind < 3) {
            row.humidity = BadText(random);
        } else if (humidityKind < 8) {
            // The text the humidity field shows after the dry bulb's entry.
            row.humidity = "50";
            try {
                AirState afterTdb = base;
                const std::string text = Unquoted(row.tdb);
                if (text.find_first_of("0123456789") != std::string::npos &&
                    ApplyEntryIn(units, EntryField::Tdb, afterTdb, text, calc).message !=
                        EntryOutcome::Message::Set)
                    row.humidity = PanelTextIn(units, afterTdb, PropertyOf(humidity).field);
            } catch (const DewvaneError&) {
            }
        } else {
            row.humidity = NumberText(random, HumidityValue(random, humidity, tdb, units),
                                      humidity == EntryField::AH ? 6 : 2);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

} // namespace

Q_DECLARE_METATYPE(EntryField)
Q_DECLARE_METATYPE(UnitSystem)
Q_DECLARE_METATYPE(Calculation)

class BatchStatesTest : public QObject {
    Q_OBJECT

private slots:
    void rows_match_the_typed_entries_data()
    {
        QTest::addColumn<EntryField>("humidity");
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<Calculation>("calc");
        QTest::addColumn<QString>("patm"); // kPa
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("distinct"); // dry bulbs
        const std::pair<const char*, EntryField> fields[] = {
            {"rh", EntryField::RH}, {"twb", EntryField::Twb}, {"tdp", EntryField::Tdp},
            {"ah", EntryField::AH}};
        // More dry bulbs than the batch keeps the states of.
        QTest::newRow("rh_si_fitted_40000_dry_bulbs") << EntryField::RH << UnitSystem::SI
                                                      << Calculation::Fitted << QString("101.325")
                                                      << 60000 << 40000;
        for (const auto& [name, field] : fields) {
            for (const UnitSystem units : {UnitSystem::SI, UnitSystem::IP}) {
                for (const Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
                    const QByteArray row = QByteArray(name) + (units == UnitSystem::SI ? "_si" : "_ip") +
                                           (calc == Calculation::Fitted ? "_fitted" : "_exact");
                    QTest::newRow(row.constData())
                        << field << units << calc << QString("101.325") << 3000 << 40;
                    if (units == UnitSystem::SI) {
                        QTest::newRow((row + "_at_80_kPa").constData())
                            << field << units << calc << QString("80") << 3000 << 40;
                    }
                }
            }
        }
    }

    void rows_match_the_typed_entries()
    {
        QFETCH(EntryField, humidity);
        QFETCH(UnitSystem, units);
        QFETCH(Calculation, calc);
        QFETCH(QString, patm);
        QFETCH(int, count);
        QFETCH(int, distinct);
        AirState base = StartupState();
        if (calc != Calculation::Fitted) DerivePressureChain(base, calc);
        if (patm != "101.325") base = WithPressureText(base, patm.toStdString(), calc);

        std::mt19937 random(static_cast<unsigned>(qHash(QTest::currentDataTag())));
        const std::vector<Row> rows = Rows(random, base, humidity, units, calc, count, distinct);
        std::string input = "n,tdb,humidity\n";
        for (std::size_t i = 0; i < rows.size(); ++i)
            input += std::to_string(i) + ',' + rows[i].tdb + ',' + rows[i].humidity + '\n';

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string in = dir.filePath("in.csv").toStdString();
        const std::string out = dir.filePath("out.csv").toStdString();
        std::FILE* file = std::fopen(in.c_str(), "w");
        QVERIFY(file);
        std::fputs(input.c_str(), file);
        std::fclose(file);
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        std::FILE* errors = std::tmpfile();
        QVERIFY(inFd >= 0 && outFd >= 0 && errors);
        const BatchCounts counts = RunBatch(
            inFd, outFd, errors,
            BatchSetup{.tdbColumn = "tdb", .humidity = humidity, .humidityColumn = "humidity",
                       .humidityOption = "--h", .header = true, .base = base, .units = units,
                       .calc = calc});
        const std::string written = ReadAll(outFd);
        ::close(inFd);
        ::close(outFd);
        std::fseek(errors, 0, SEEK_SET);
        std::string errorText;
        for (int c; (c = std::fgetc(errors)) != EOF;) errorText += static_cast<char>(c);
        std::fclose(errors);

        QCOMPARE(counts.rows, static_cast<long long>(rows.size()));
        const QList<QByteArray> lines = QByteArray::fromStdString(written).split('\n');
        QCOMPARE(lines.size(), static_cast<qsizetype>(rows.size()) + 2); // header, rows, ""
        long long bad = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::optional<AirState> state = Typed(base, rows[i], humidity, units, calc);
            const std::string line = std::to_string(i) + ',' + rows[i].tdb + ',' + rows[i].humidity;
            if (!state) {
                ++bad;
                const std::string named = "dewvane: line " + std::to_string(i + 2) + ": ";
                QVERIFY2(errorText.find(named) != std::string::npos, named.c_str());
            }
            QCOMPARE(lines[static_cast<qsizetype>(i) + 1],
                     QByteArray::fromStdString(Written(line, state, units)));
        }
        QCOMPARE(counts.bad, bad);
        QVERIFY2(bad > counts.rows / 20 && bad < counts.rows * 2 / 3, "the rows mix good and bad values");
        QCOMPARE(static_cast<long long>(std::count(errorText.begin(), errorText.end(), '\n')), bad);
    }
};

QTEST_GUILESS_MAIN(BatchStatesTest)
#include "tst_batch_states.moc"
