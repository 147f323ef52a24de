/*
 * Does calendar arithmetic on a single count of milliseconds since 1970 and supplies the current
 * time. DateTime stores only that count and its kind; each field is worked out on request by floor
 * division and the civil-date functions. WallClock takes the time from the system, a fixed value
 * or a caller's function, and the local offset from the system or an override. These settings
 * share one mutex-guarded state, and the Utc/Local conversions use the same offset lookup.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// Floor division and its remainder, so times before 1970 fall on the right day.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // C++ division truncates toward zero, so one is subtracted when there is a remainder and the
  // signs differ. For -1 ms and a day this gives day -1, and FloorMod gives 86399999, the last
  // millisecond of 1969-12-31.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

std::int64_t RoundedMs(double ms) { return static_cast<std::int64_t>(std::llround(ms)); }

enum class SourceKind { System, Fixed, Function };

// The mutex guards all the other fields. fixedMs counts only for Fixed and source only for
// Function; the offset override is independent of the kind.
struct ClockState {
  std::mutex mutex;
  SourceKind kind = SourceKind::System;
  std::int64_t fixedMs = 0;
  std::shared_ptr<const std::function<std::int64_t()>> source;
  std::optional<int> offsetMinutes;  // empty: the system's
};

ClockState& Clock() {
  static ClockState state;
  return state;
}

std::int64_t SystemUnixMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemOffsetMinutesAt(std::int64_t unixMillis) {
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMillis, kMsPerSecond));
  std::tm local{};
  // tm_gmtoff is in seconds east of UTC. A time that cannot be converted is treated as UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

// ---- civil arithmetic (days since 1970-01-01, 400-year eras of 146097 days, years starting in
// March)

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Normalise the month first so any field value carries over.
  year += FloorDiv(month - 1, 12);
  // Month 13 gives one more year and month 1; month 0 gives one year less and month 12.
  const int m = static_cast<int>(FloorMod(month - 1, 12)) + 1;
  // January and February count toward the year before, which puts the leap day at the very end of
  // the shifted year.
  const std::int64_t y = year - (m <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  // From March on, month lengths repeat in groups of five that total 153 days, which this integer
  // formula reproduces: for April 1 it gives (153 + 2) / 5 + 1 - 1 = 31, the days in March.
  const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // The constant moves day zero from 0000-03-01 to 1970-01-01. For that date era is 4 and dayOfEra
  // 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on the era's final day,
  // 146096: without it the result would be year 400 instead of 399.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula above: dayOfYear 31 gives (155 + 2) / 153 = 1, April, and the next
  // line gives day 1.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // Undoes the March-based shift, so January and February return to the following calendar year.
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// ---- TimeSpan

TimeSpan TimeSpan::FromSeconds(double seconds) { return {RoundedMs(seconds * kMsPerSecond)}; }
TimeSpan TimeSpan::FromMinutes(double minutes) { return {RoundedMs(minutes * kMsPerMinute)}; }
TimeSpan TimeSpan::FromHours(double hours) { return {RoundedMs(hours * kMsPerHour)}; }
TimeSpan TimeSpan::FromDays(double days) { return {RoundedMs(days * kMsPerDay)}; }

// ---- DateTime

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, DateTimeKind kind) {
  const std::int64_t days = DaysFromCivil(year, month, day);
  // Fields are summed without range checks, which is how excess hours, minutes or negative values
  // carry into neighbouring days.
  const std::int64_t ms = days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute +
                          second * kMsPerSecond + millisecond;
  return {ms, kind};
}

int DateTime::year() const {
  return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).year);
}
int DateTime::month() const { return CivilFromDays(FloorDiv(ms_, kMsPerDay)).month; }
int DateTime::day() const { return CivilFromDays(FloorDiv(ms_, kMsPerDay)).day; }
int DateTime::hour() const { return static_cast<int>(FloorMod(ms_, kMsPerDay) / kMsPerHour); }
// The remainder within the next larger unit is enough, since days are whole numbers of hours and
// hours of minutes.
int DateTime::minute() const { return static_cast<int>(FloorMod(ms_, kMsPerHour) / kMsPerMinute); }
int DateTime::second() const {
  return static_cast<int>(FloorMod(ms_, kMsPerMinute) / kMsPerSecond);
}
int DateTime::millisecond() const { return static_cast<int>(FloorMod(ms_, kMsPerSecond)); }

int DateTime::dayOfWeek() const {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(FloorMod(FloorDiv(ms_, kMsPerDay) + 4, 7));
}

int DateTime::dayOfYear() const {
  const std::int64_t days = FloorDiv(ms_, kMsPerDay);
  const std::int64_t year = CivilFromDays(days).year;
  return static_cast<int>(days - DaysFromCivil(year, 1, 1) + 1);
}

// Flooring finds the preceding midnight for times before 1970 too.
DateTime DateTime::Date() const { return {FloorDiv(ms_, kMsPerDay) * kMsPerDay, kind_}; }

DateTime DateTime::AddSeconds(double seconds) const {
  return *this + TimeSpan::FromSeconds(seconds);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return *this + TimeSpan::FromMinutes(minutes);
}
DateTime DateTime::AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
DateTime DateTime::AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset is taken at the instant this local time roughly names; exact outside offset changes.
  const std::int64_t guess =
      ms_ - std::int64_t{WallClock::LocalOffsetMinutesAt(ms_)} * kMsPerMinute;
  return {ms_ - std::int64_t{WallClock::LocalOffsetMinutesAt(guess)} * kMsPerMinute,
          DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return {ms_ + std::int64_t{WallClock::LocalOffsetMinutesAt(ms_)} * kMsPerMinute,
          DateTimeKind::Local};
}

std::string DateTime::ToString() const {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(),
                minute(), second());
  return text;
}

// ---- WallClock

DateTime WallClock::UtcNow() { return DateTime::FromUnixMilliseconds(UnixMilliseconds()); }

DateTime WallClock::Now() {
  // One reading serves both the time and the offset lookup, so the two belong to the same instant.
  const std::int64_t utc = UnixMilliseconds();
  return {utc + std::int64_t{LocalOffsetMinutesAt(utc)} * kMsPerMinute, DateTimeKind::Local};
}

std::int64_t WallClock::UnixMilliseconds() {
  ClockState& clock = Clock();
  // Copied under the lock and called after its release, so the function may itself use WallClock
  // without deadlocking, and it stays alive if another thread replaces the source meanwhile.
  std::shared_ptr<const std::function<std::int64_t()>> source;
  {
    std::lock_guard lock(clock.mutex);
    if (clock.kind == SourceKind::Fixed) return clock.fixedMs;
    if (clock.kind == SourceKind::Function) source = clock.source;
  }
  return source ? (*source)() : SystemUnixMillis();
}

// Rounds down before 1970 as well: -1 ms is second -1.
std::int64_t WallClock::UnixSeconds() { return FloorDiv(UnixMilliseconds(), kMsPerSecond); }

void WallClock::SetFixed(std::int64_t unixMillis) {
  ClockState& clock = Clock();
  std::lock_guard lock(clock.mutex);
  clock.kind = SourceKind::Fixed;
  clock.fixedMs = unixMillis;
  clock.source.reset();
}

void WallClock::Advance(std::int64_t milliseconds) {
  ClockState& clock = Clock();
  {
    std::lock_guard lock(clock.mutex);
    if (clock.kind == SourceKind::Fixed) {
      clock.fixedMs += milliseconds;
      return;
    }
  }
  // Reached only after the lock is released, so logging does not run while the clock's mutex is
  // held.
  Debug::LogWarning("WallClock.Advance: the clock is not fixed; call SetFixed first");
}

void WallClock::SetSource(std::function<std::int64_t()> unixMillisSource) {
  // An empty function would throw when called, so it selects the system clock instead.
  if (!unixMillisSource) {
    UseSystem();
    return;
  }
  auto source = std::make_shared<const std::function<std::int64_t()>>(std::move(unixMillisSource));
  ClockState& clock = Clock();
  std::lock_guard lock(clock.mutex);
  clock.kind = SourceKind::Function;
  clock.source = std::move(source);
}

void WallClock::UseSystem() {
  ClockState& clock = Clock();
  std::lock_guard lock(clock.mutex);
  clock.kind = SourceKind::System;
  clock.source.reset();
}

int WallClock::LocalOffsetMinutes() { return LocalOffsetMinutesAt(UnixMilliseconds()); }

int WallClock::LocalOffsetMinutesAt(std::int64_t unixMillis) {
  ClockState& clock = Clock();
  {
    std::lock_guard lock(clock.mutex);
    // An override applies to every instant; only the system offset depends on unixMillis.
    if (clock.offsetMinutes) return *clock.offsetMinutes;
  }
  return SystemOffsetMinutesAt(unixMillis);
}

void WallClock::SetLocalOffsetMinutes(int minutes) {
  ClockState& clock = Clock();
  std::lock_guard lock(clock.mutex);
  clock.offsetMinutes = minutes;
}

void WallClock::UseSystemLocalOffset() {
  ClockState& clock = Clock();
  std::lock_guard lock(clock.mutex);
  clock.offsetMinutes.reset();
}

void WallClock::Reset() {
  // The two steps lock separately, so another thread may briefly see the system clock with the old
  // offset override.
  UseSystem();
  UseSystemLocalOffset();
}

}  // namespace engine
