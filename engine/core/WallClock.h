#pragma once
// Calendar time: the DateTime value type, a TimeSpan between two of them, and the injectable wall
// clock
// ("now" in UTC and local time, Unix seconds). Game code reads the clock only through WallClock, so
// tests pin it with SetFixed/Advance or a source of their own and never depend on the real time.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A length of time in whole milliseconds.
struct TimeSpan {
  std::int64_t milliseconds = 0;

  static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return {ms}; }
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr double TotalMilliseconds() const { return static_cast<double>(milliseconds); }
  constexpr double TotalSeconds() const { return static_cast<double>(milliseconds) / 1000.0; }
  constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
  constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
  constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }

  constexpr TimeSpan operator+(TimeSpan other) const { return {milliseconds + other.milliseconds}; }
  constexpr TimeSpan operator-(TimeSpan other) const { return {milliseconds - other.milliseconds}; }
  constexpr TimeSpan operator-() const { return {-milliseconds}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Utc, Local };

// A calendar date and time to the millisecond in the proleptic Gregorian calendar. It holds the
// milliseconds since 1970-01-01 00:00:00 of its own calendar: for a Utc value that is Unix time,
// for a Local value it is the local wall time read as if it were UTC. Arithmetic, differences and
// comparisons use that count and ignore the kind, so compare values of one kind.
class DateTime {
 public:
  constexpr DateTime() = default;  // 1970-01-01 00:00:00 UTC
  constexpr DateTime(std::int64_t milliseconds, DateTimeKind kind)
      : ms_(milliseconds), kind_(kind) {}

  static constexpr DateTime FromUnixMilliseconds(std::int64_t ms) {
    return {ms, DateTimeKind::Utc};
  }
  // Fields past their range carry over (month 13 is January of the next year, day 0 the last day of
  // the previous month, hour 24 the next day), so date arithmetic on fields is safe.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0,
                            DateTimeKind kind = DateTimeKind::Utc);

  constexpr std::int64_t milliseconds() const { return ms_; }
  constexpr DateTimeKind kind() const { return kind_; }

  int year() const;
  int month() const;  // 1-12
  int day() const;    // 1-31
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int dayOfWeek() const;  // 0 Sunday ... 6 Saturday
  int dayOfYear() const;  // 1-366
  DateTime Date() const;  // midnight of the same day, same kind

  DateTime AddMilliseconds(std::int64_t ms) const { return {ms_ + ms, kind_}; }
  // Fractions are rounded to the nearest millisecond.
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // Conversions through WallClock's local offset at that moment.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  constexpr TimeSpan operator-(const DateTime& other) const { return {ms_ - other.ms_}; }
  constexpr DateTime operator+(TimeSpan span) const { return {ms_ + span.milliseconds, kind_}; }
  constexpr DateTime operator-(TimeSpan span) const { return {ms_ - span.milliseconds, kind_}; }
  constexpr bool operator==(const DateTime& other) const { return ms_ == other.ms_; }
  constexpr auto operator<=>(const DateTime& other) const { return ms_ <=> other.ms_; }

  // "yyyy-MM-dd HH:mm:ss"
  std::string ToString() const;

 private:
  std::int64_t ms_ = 0;
  DateTimeKind kind_ = DateTimeKind::Utc;
};

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12), and back.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};
CivilDate CivilFromDays(std::int64_t days);

// The process's wall clock. Reads and changes are safe from any thread.
class WallClock {
 public:
  static DateTime UtcNow();
  // UTC plus the local offset.
  static DateTime Now();
  static std::int64_t UnixMilliseconds();
  static std::int64_t UnixSeconds();  // rounded down

  // Stops the clock at the given Unix time; Advance moves it.
  static void SetFixed(std::int64_t unixMillis);
  // Moves a fixed clock; on any other source it is logged as a warning and ignored.
  static void Advance(std::int64_t milliseconds);
  // Reads Unix milliseconds from the given function (called outside the clock's lock).
  static void SetSource(std::function<std::int64_t()> unixMillisSource);
  static void UseSystem();

  // The local offset from UTC in minutes at the current time. By default the system's (which
  // follows daylight saving), or the one set here.
  static int LocalOffsetMinutes();
  static int LocalOffsetMinutesAt(std::int64_t unixMillis);
  static void SetLocalOffsetMinutes(int minutes);
  static void UseSystemLocalOffset();

  // The system clock and the system offset.
  static void Reset();
};

}  // namespace engine
