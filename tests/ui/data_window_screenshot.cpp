// Not a test: the Data window with the Chicago year (fitted, 101.325 kPa) and the built-in zones,
// drawn into a PNG. Also times the window's recount on that year repeated to a million records:
// the content set (hours and design conditions) and an unticked month (hours only).
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>

#include "data_window.h"
#include "weather_file.h"

using namespace dewvane;

namespace {

double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (argc < 2) {
        std::fprintf(stderr, "usage: data_window_screenshot OUT.png\n");
        return 2;
    }
    const Relations relations(Calculation::Fitted, 101.325f);
    const auto file = ReadWeatherFile(
        QStringLiteral(DEWVANE_TEST_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw"),
        relations.Patm(), relations.calc());
    if (!file) return 1;
    std::vector<Zone> zones;
    for (const BuiltInZone& b : BuiltInZones()) zones.push_back(b.zone);

    auto year = std::make_shared<const std::vector<DataRecord>>(file->records);
    auto million = std::make_shared<std::vector<DataRecord>>();
    while (million->size() < 1'000'000) million->insert(million->end(), year->begin(), year->end());
    million->resize(1'000'000);

    std::vector<DataWindowSet> sets{
        {.name = QStringLiteral("Chicago O'Hare TMY3"),
         .records = year,
         .report = QString::fromStdString(file->report.Text()),
         .filter = {},
         .style = DataStyle::MonthDots},
        {.name = QStringLiteral("Chicago repeated to a million"),
         .records = million,
         .report = {},
         .filter = {},
         .style = DataStyle::Density}};

    DataWindow window;
    window.resize(1500, 820);
    window.SetContent(sets, zones, relations);

    // The million records: selecting them works out the design conditions once; a month
    // unticked then counts the hours again.
    const double select = MillisecondsOf([&] { window.SelectSet(1); });
    auto* july = window.findChild<QCheckBox*>(QStringLiteral("DataMonth7"));
    const double untick = MillisecondsOf([&] { july->click(); });
    const double again = MillisecondsOf([&] { window.SetContent(sets, zones, relations); });
    std::printf("million records: select %.0f ms, untick a month %.0f ms, content again %.0f ms\n",
                select, untick, again);

    window.SelectSet(0);
    auto* zoneBox = window.findChild<QComboBox*>(QStringLiteral("ConditioningZoneBox"));
    for (int z = 0; z < zoneBox->count(); ++z) {
        zoneBox->setCurrentIndex(z);
        std::printf("%s:", qPrintable(zoneBox->currentText()));
        for (const char* need : {"Inside", "Heating", "Cooling", "Humidifying", "Dehumidifying"}) {
            const auto* label = window.findChild<QLabel*>(QStringLiteral("Conditioning") + QLatin1String(need));
            std::printf(" %s %s;", need, qPrintable(label->text()));
        }
        std::printf("\n");
    }
    std::printf("%s", qPrintable(window.DesignConditionsCsv()));
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
