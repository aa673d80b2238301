/*
 * Reads a CSV sensor log into DataRecords. ReadLog opens a RecordReader and hands each raw record
 * to a LogRows. LogRows skips the header rows, splits each remaining row with the chosen
 * separator, and converts the dry bulb to Celsius and the humidity to its entry's unit. A
 * RecordDerivation then computes the state at the given pressure. A row that fails at any step is
 * counted in the log's ImportReport under a SkipReason, and a row that passes is appended to the
 * log's records. A pressure column is only summed for its mean, which ReadLog stores after the
 * last row.
 */
#include "log_import.h"

#include <algorithm>

#include "record_derivation.h"
#include "record_reader.h"
#include "units.h"

namespace dewvane {
namespace {

long double CelsiusOf(long double v, TemperatureUnit unit)
{
    switch (unit) {
    case TemperatureUnit::Celsius: return v;
    case TemperatureUnit::Fahrenheit: return CelsiusFromFahrenheit(v);
    // 300 K gives 26.85 °C.
    case TemperatureUnit::Kelvin: return v - 273.15L;
    }
    return v;
}

long double KPaOf(long double v, PressureUnit unit)
{
    switch (unit) {
    case PressureUnit::KPa: return v;
    case PressureUnit::Pa: return v / 1000;
    case PressureUnit::HPa: return v / 10;
    case PressureUnit::Psi: return KPaFromPsia(v);
    case PressureUnit::InHg: return KPaFromInHg(v);
    }
    return v;
}

// The entry a humidity column is typed into, and its value in that entry's unit.
EntryField EntryOf(HumidityKind kind)
{
    switch (kind) {
    case HumidityKind::RHPercent:
    case HumidityKind::RHFraction: return EntryField::RH;
    case HumidityKind::DewPoint: return EntryField::Tdp;
    case HumidityKind::WetBulb: return EntryField::Twb;
    case HumidityKind::HumidityRatio: return EntryField::AH;
    }
    return EntryField::RH;
}

long double EntryValueOf(long double v, const LogImportSettings& s)
{
    switch (s.humidityKind) {
    case HumidityKind::RHPercent: return v;
    // A fraction of 0.45 is entered as 45 %.
    case HumidityKind::RHFraction: return v * 100;
    case HumidityKind::DewPoint:
    case HumidityKind::WetBulb: return CelsiusOf(v, s.humidityTemperatureUnit);
    case HumidityKind::HumidityRatio:
        switch (s.humidityRatioUnit) {
        case HumidityRatioUnit::KgPerKg: return v;
        // 8 g/kg gives 0.008 kg/kg.
        case HumidityRatioUnit::GramsPerKg: return v / 1000;
        case HumidityRatioUnit::GrainsPerLb: return HumidityRatioFromGrains(v);
        }
    }
    return v;
}

class LogRows {
public:
    LogRows(LogImport& log, const LogImportSettings& settings, float patm, Calculation calc)
        : log_(log), s_(settings), derivation_(patm, calc), entry_(EntryOf(settings.humidityKind)),
          neededColumns_(static_cast<std::size_t>(
              std::max({settings.dryBulbColumn, settings.humidityColumn, settings.timeColumn})) + 1)
    {
    }

    void operator()(const RawRecord& raw)
    {
        // recordsSeen_ counts every record, so with headerRows 1 the first record is dropped
        // before report.rows counts it. A negative headerRows is read as 0.
        if (recordsSeen_++ < static_cast<std::size_t>(std::max(s_.headerRows, 0))) return;
        ImportReport& report = log_.report;
        ++report.rows;
        // Too long is tested before blank, so an over-long row is never trimmed or split.
        if (raw.tooLong) return report.Skip(SkipReason::TooLong, raw.line);
        if (Trimmed(raw.text).empty()) return report.Skip(SkipReason::Empty, raw.line);
        SplitFields(raw.text, s_.separator, fields_, scratch_);
        if (const auto reason = ReadRow()) report.Skip(*reason, raw.line);
    }

    PressureFound Pressure() const
    {
        if (pressureCount_ == 0) return {};
        return {.meanKPa = static_cast<double>(pressureSum_ / pressureCount_),
                .count = pressureCount_};
    }

private:
    std::optional<SkipReason> ReadRow()
    {
        // A row with too few fields counts as NotANumber, the reason the report gives for a row
        // without the column.
        if (fields_.size() < neededColumns_) return SkipReason::NotANumber;
        // Pressure is read before any test that may skip the row, so a row refused later still
        // adds its pressure to the mean.
        ReadPressure();
        double tdb = 0, humidity = 0;
        switch (ReadNumber(fields_[static_cast<std::size_t>(s_.dryBulbColumn)], s_.decimalComma, tdb)) {
        // The dry bulb is tested first, so a row missing both values counts once, as
        // MissingDryBulb.
        case NumberRead::Empty: return SkipReason::MissingDryBulb;
        case NumberRead::NotANumber: return SkipReason::NotANumber;
        case NumberRead::Ok: break;
        }
        switch (ReadNumber(fields_[static_cast<std::size_t>(s_.humidityColumn)], s_.decimalComma,
                           humidity)) {
        case NumberRead::Empty: return SkipReason::MissingHumidity;
        case NumberRead::NotANumber: return SkipReason::NotANumber;
        case NumberRead::Ok: break;
        }
        DataRecord record;
        // Without a time column the record keeps its default time.
        if (s_.timeColumn >= 0 &&
            !ReadRecordTime(fields_[static_cast<std::size_t>(s_.timeColumn)], s_.timeFormat,
                            record.time))
            return SkipReason::BadTime;
        const auto reason = derivation_.Derive(
            static_cast<float>(CelsiusOf(tdb, s_.dryBulbUnit)), entry_,
            static_cast<float>(EntryValueOf(humidity, s_)), record);
        if (reason) return reason;
        log_.records.push_back(record);
        ++log_.report.imported;
        return std::nullopt;
    }

    void ReadPressure()
    {
        const auto column = static_cast<std::size_t>(s_.pressureColumn);
        double p = 0;
        if (s_.pressureColumn < 0 || column >= fields_.size() ||
            ReadNumber(fields_[column], s_.decimalComma, p) != NumberRead::Ok)
            return;
        const long double kPa = KPaOf(p, s_.pressureUnit);
        // Refuses zero, negative and NaN pressures. 1013.25 hPa adds 101.325 kPa.
        if (!(kPa > 0)) return;
        pressureSum_ += kPa;
        ++pressureCount_;
    }

    LogImport& log_;
    const LogImportSettings& s_;
    RecordDerivation derivation_;
    EntryField entry_;
    std::size_t neededColumns_;
    std::size_t recordsSeen_ = 0;
    std::vector<std::string_view> fields_;
    std::string scratch_;
    // Kept in long double and divided only in Pressure.
    long double pressureSum_ = 0; // kPa
    std::size_t pressureCount_ = 0;
};

} // namespace

std::optional<LogImport> ReadLog(const QString& path, const LogImportSettings& settings,
                                 float patm, Calculation calc, const ImportProgress& progress)
{
    return WithinMemory(path, [&]() -> std::optional<LogImport> {
        RecordReader reader(path);
        LogImport log;
        // Set before the CanImport test, so even a report of nothing names the humidity column's
        // kind.
        log.report.humidityName = HumidityKindName(settings.humidityKind);
        // Settings without both columns give an empty log, and no row is read.
        if (!CanImport(settings)) return log;
        log.records.reserve(reader.EstimatedRecords());
        LogRows rows(log, settings, patm, calc);
        // A false from ForEach is taken as cancellation, and no partial log is returned.
        if (!reader.ForEach(true, progress, rows)) return std::nullopt;
        log.records.shrink_to_fit();
        log.pressure = rows.Pressure();
        return log;
    });
}

} // namespace dewvane
