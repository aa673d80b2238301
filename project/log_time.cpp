/*
 * Parses a log's time field into a RecordTime. ReadRecordTime trims the field and, when the format
 * is Automatic, picks a form from the field's separators. It then reads the date and clock digits
 * for that form, and keeps the result only for a real calendar date with hour 0..23 and minute
 * 0..59. Seconds are checked to be 0..59 but not kept. Each helper moves one shared position
 * forward and returns false at the first mismatch, so a field is taken only when its whole text
 * fits the form.
 */
#include <cstdint>

#include "log_import.h"
#include "record_reader.h"

namespace dewvane {
namespace {

// Reads between minDigits and maxDigits digits at pos.
bool Digits(std::string_view s, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits,
            int& value)
{
    // The value restarts at 0. Reading stops at maxDigits even if more digits follow: "2024" with
    // at most 2 gives 20 and leaves pos at 2, so the caller's next Expect fails. On failure, value
    // may hold a partial number.
    value = 0;
    std::size_t n = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos++] - '0');
        ++n;
    }
    return n >= minDigits;
}

bool Expect(std::string_view s, std::size_t& pos, char c)
{
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// HH:MM with optional :SS, up to the end of the field.
bool ClockAtEnd(std::string_view s, std::size_t pos, std::size_t minHourDigits, int& hour,
                int& minute)
{
    int second = 0;
    if (!Digits(s, pos, minHourDigits, 2, hour) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, 2, minute))
        return false;
    // Seconds are read only when characters remain after the minute. "12:30" passes with second 0,
    // but "12:30:" fails because Digits needs two digits there.
    if (pos < s.size() && (!Expect(s, pos, ':') || !Digits(s, pos, 2, 2, second))) return false;
    // Comparing pos with the size rejects trailing text, such as "12:30:45Z".
    return pos == s.size() && hour <= 23 && minute <= 59 && second <= 59;
}

bool IsCalendarDate(int year, int month, int day)
{
    // February is listed with 29 days and cut to 28 below unless the year is a leap year.
    // 1900-02-29 fails because 1900 divides by 100 but not by 400, while 2000-02-29 passes.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day <= 28 || leap;
}

bool ReadFields(std::string_view s, TimeFormat format, int& y, int& mo, int& d, int& h, int& mi)
{
    std::size_t pos = 0;
    switch (format) {
    case TimeFormat::Iso8601:
    case TimeFormat::YmdHm:
        // Both forms need a four-digit year and two-digit month, day and hour. Iso8601 puts 'T'
        // between date and clock, and YmdHm puts a space.
        if (!Digits(s, pos, 4, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, 2, mo) ||
            !Expect(s, pos, '-') || !Digits(s, pos, 2, 2, d) ||
            !Expect(s, pos, format == TimeFormat::Iso8601 ? 'T' : ' '))
            return false;
        return ClockAtEnd(s, pos, 2, h, mi);
    case TimeFormat::DmyDotted:
        // The dotted and slashed forms allow one- or two-digit day, month and hour, so "5.3.2021
        // 7:05" reads as day 5, month 3.
        if (!Digits(s, pos, 1, 2, d) || !Expect(s, pos, '.') || !Digits(s, pos, 1, 2, mo) ||
            !Expect(s, pos, '.') || !Digits(s, pos, 4, 4, y) || !Expect(s, pos, ' '))
            return false;
        return ClockAtEnd(s, pos, 1, h, mi);
    case TimeFormat::MdySlashed:
        if (!Digits(s, pos, 1, 2, mo) || !Expect(s, pos, '/') || !Digits(s, pos, 1, 2, d) ||
            !Expect(s, pos, '/') || !Digits(s, pos, 4, 4, y) || !Expect(s, pos, ' '))
            return false;
        return ClockAtEnd(s, pos, 1, h, mi);
    // Automatic reaches here only when FormOf found no form, so the field is refused.
    case TimeFormat::Automatic: break;
    }
    return false;
}

// The form a field is written in, told by its separators.
TimeFormat FormOf(std::string_view s)
{
    // A field longer than 10 characters with '-' at index 4 is taken as year first. Index 10 is
    // where the 'T' or space falls in "2021-03-05T07:05".
    if (s.size() > 10 && s[4] == '-') return s[10] == 'T' ? TimeFormat::Iso8601 : TimeFormat::YmdHm;
    // When there is no space, dateEnd is npos and the whole field is searched for '.' or '/'.
    const std::size_t dateEnd = s.find(' ');
    const std::string_view date = s.substr(0, dateEnd);
    if (date.find('.') != std::string_view::npos) return TimeFormat::DmyDotted;
    if (date.find('/') != std::string_view::npos) return TimeFormat::MdySlashed;
    return TimeFormat::Automatic;
}

} // namespace

bool ReadRecordTime(std::string_view field, TimeFormat format, RecordTime& time)
{
    field = Trimmed(field);
    if (format == TimeFormat::Automatic) format = FormOf(field);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!ReadFields(field, format, y, mo, d, h, mi) || !IsCalendarDate(y, mo, d)) return false;
    // All the narrowing casts fit. The year has at most four digits, so at most 9999. The month,
    // day, hour and minute were range-checked above.
    time = RecordTime{.year = static_cast<std::int16_t>(y),
                      .month = static_cast<std::uint8_t>(mo),
                      .day = static_cast<std::uint8_t>(d),
                      .hour = static_cast<std::uint8_t>(h),
                      .minute = static_cast<std::uint8_t>(mi)};
    return true;
}

} // namespace dewvane
