/*
 * Reads an EPW weather file into one data record per usable hour. ReadWeatherFile runs a
 * RecordReader over the file and feeds each line to a RowReader. Lines before the first data row
 * are headers that fill the location and design conditions. Each later line is counted, checked
 * and, when usable, turned into a record whose humidity is derived from the dew point or the
 * relative humidity. Station pressures of readable rows are averaged on their own, and skipped
 * rows are tallied by reason in the file's import report.
 */
#include "weather_file.h"

#include <charconv>

#include "record_derivation.h"
#include "record_reader.h"

namespace dewvane {
namespace {

// The columns of a data row.
enum Column : std::size_t {
    kYear = 0, kMonth = 1, kDay = 2, kHour = 3, kMinute = 4,
    kDryBulb = 6, kDewPoint = 7, kRH = 8, kPressure = 9,
};

// The format's markers of a missing value: a value at or above them is missing.
constexpr double kMissingTemperature = 99.9; // °C
constexpr double kMissingRH = 999;           // %
constexpr double kMissingPressure = 999999;  // Pa

std::optional<int> ReadInt(std::string_view field)
{
    field = Trimmed(field);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole trimmed field must parse as an int. "12 " reads as 12, while "12a", an empty field
    // or a value beyond int's range give nothing.
    if (ec != std::errc() || ptr != field.data() + field.size() || field.empty()) return std::nullopt;
    return value;
}

QString Text(std::string_view field)
{
    return QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())).trimmed();
}

void ReadLocation(const std::vector<std::string_view>& f, WeatherLocation& location)
{
    // A LOCATION line needs ten fields: its name and nine values. A shorter one leaves the
    // location untouched and found false.
    if (f.size() < 10) return;
    location.city = Text(f[1]);
    location.region = Text(f[2]);
    location.country = Text(f[3]);
    location.source = Text(f[4]);
    location.wmoStation = Text(f[5]);
    double* numbers[] = {&location.latitude, &location.longitude, &location.timeZone,
                         &location.elevation};
    // The numbers are read in order: latitude, longitude, time zone, elevation. The first that
    // fails to read stops there, leaving found false even though earlier fields are already set.
    for (std::size_t i = 0; i < 4; ++i)
        if (ReadNumber(f[6 + i], false, *numbers[i]) != NumberRead::Ok) return;
    location.found = true;
}

// A header line starts with its name; a data row with its year.
bool IsDataRow(std::string_view text)
{
    text = Trimmed(text);
    return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '-');
}

bool IsCalendarDay(int year, int month, int day)
{
    // February is given 29 days here. The leap test below rejects the 29th outside leap years,
    // e.g. 1900 (divisible by 100 but not by 400), while 2000 passes.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day <= 28 || leap;
}

class RowReader {
public:
    RowReader(WeatherFile& file, float patm, Calculation calc)
        : file_(file), derivation_(patm, calc) {}

    void operator()(const RawRecord& raw)
    {
        // Once a data row has been seen, every following line is handled as data, so a header-like
        // line after it is counted and checked as a row. A line that is too long is never read as
        // a header.
        if (!inData_ && !raw.tooLong && !IsDataRow(raw.text)) {
            ReadHeader(raw.text);
            return;
        }
        inData_ = true;
        ImportReport& report = file_.report;
        ++report.rows;
        if (raw.tooLong) return report.Skip(SkipReason::TooLong, raw.line);
        if (Trimmed(raw.text).empty()) return report.Skip(SkipReason::Empty, raw.line);
        SplitFields(raw.text, ',', fields_, scratch_, kPressure + 1);
        // A row too short to reach the pressure column is skipped as not a number.
        if (fields_.size() <= kPressure) return report.Skip(SkipReason::NotANumber, raw.line);
        // The station pressure counts for its mean whether or not the row's state can be made.
        double pressure = 0;
        // Only positive pressures below the missing marker count, e.g. 101325 Pa is added and
        // 999999 is not.
        if (ReadNumber(fields_[kPressure], false, pressure) == NumberRead::Ok && pressure > 0 &&
            pressure < kMissingPressure) {
            pressureSum_ += pressure;
            ++file_.stationPressure.count;
        }
        if (const auto reason = ReadRow()) report.Skip(*reason, raw.line);
    }

    double MeanPressureKPa() const
    {
        const std::size_t n = file_.stationPressure.count;
        // The sum is in Pa, so dividing by the count and by 1000 gives kPa: rows of 101000 and
        // 102000 Pa give 101.5. With no readable pressure the mean is 0.
        return n ? static_cast<double>(pressureSum_ / n / 1000) : 0.0;
    }

private:
    void ReadHeader(std::string_view text)
    {
        if (text.starts_with("LOCATION")) {
            SplitFields(text, ',', fields_, scratch_);
            ReadLocation(fields_, file_.location);
        } else if (text.starts_with("DESIGN CONDITIONS")) {
            file_.designConditions = std::string(text);
        }
    }

    std::optional<SkipReason> ReadRow()
    {
        double tdb = 0, tdp = 0, rh = 0;
        const NumberRead tdbRead = ReadNumber(fields_[kDryBulb], false, tdb);
        if (tdbRead == NumberRead::NotANumber) return SkipReason::NotANumber;
        // An empty dry bulb, or one at or above 99.9 °C, counts as missing; text that does not
        // parse is reported separately as not a number.
        if (tdbRead == NumberRead::Empty || tdb >= kMissingTemperature)
            return SkipReason::MissingDryBulb;
        const NumberRead tdpRead = ReadNumber(fields_[kDewPoint], false, tdp);
        const NumberRead rhRead = ReadNumber(fields_[kRH], false, rh);
        // A malformed entry in either humidity column skips the row, even when the other column is
        // usable.
        if (tdpRead == NumberRead::NotANumber || rhRead == NumberRead::NotANumber)
            return SkipReason::NotANumber;
        const bool hasTdp = tdpRead == NumberRead::Ok && tdp < kMissingTemperature;
        const bool hasRH = rhRead == NumberRead::Ok && rh < kMissingRH;
        if (!hasTdp && !hasRH) return SkipReason::MissingHumidity;

        const auto year = ReadInt(fields_[kYear]);
        const auto month = ReadInt(fields_[kMonth]);
        const auto day = ReadInt(fields_[kDay]);
        const auto hour = ReadInt(fields_[kHour]);
        // The year must be 0 to 9999 and the date a real calendar day. The hour runs 1 to 24 and
        // is stored as 0 to 23, so hour 24 becomes 23; the minute is always stored as 0.
        if (!year || !month || !day || !hour || *year < 0 || *year > 9999 ||
            !IsCalendarDay(*year, *month, *day) || *hour < 1 || *hour > 24)
            return SkipReason::BadTime;

        DataRecord record{.tdb = 0, .w = 0,
                          .time = RecordTime{.year = static_cast<std::int16_t>(*year),
                                             .month = static_cast<std::uint8_t>(*month),
                                             .day = static_cast<std::uint8_t>(*day),
                                             .hour = static_cast<std::uint8_t>(*hour - 1),
                                             .minute = 0}};
        const auto reason =
            hasTdp ? derivation_.Derive(static_cast<float>(tdb), EntryField::Tdp,
                                        static_cast<float>(tdp), record)
                   : derivation_.Derive(static_cast<float>(tdb), EntryField::RH,
                                        static_cast<float>(rh), record);
        // A derivation that returns a reason skips the row with that reason. Only rows that derive
        // are stored and counted as imported.
        if (reason) return reason;
        file_.records.push_back(record);
        ++file_.report.imported;
        return std::nullopt;
    }

    WeatherFile& file_;
    RecordDerivation derivation_;
    std::vector<std::string_view> fields_;
    std::string scratch_;
    bool inData_ = false;
    long double pressureSum_ = 0; // Pa
};

} // namespace

std::optional<WeatherFile> ReadWeatherFile(const QString& path, float patm, Calculation calc,
                                           const ImportProgress& progress)
{
    return WithinMemory(path, [&]() -> std::optional<WeatherFile> {
        RecordReader reader(path);
        WeatherFile file;
        file.report.humidityName = "dew point and relative humidity";
        // The vector is reserved for the estimated count up front and shrunk after the read, so it
        // ends sized to the rows actually imported.
        file.records.reserve(reader.EstimatedRecords());
        RowReader rows(file, patm, calc);
        // A false return from ForEach yields no file at all, not a partial one.
        if (!reader.ForEach(false, progress, rows)) return std::nullopt;
        file.records.shrink_to_fit();
        file.stationPressure.meanKPa = rows.MeanPressureKPa();
        return file;
    });
}

} // namespace dewvane
