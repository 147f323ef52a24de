/*
 * Checks the calendar arithmetic of DateTime and TimeSpan and the replaceable clock that supplies
 * the current time. Civil fields are derived from milliseconds since 1970 and converted back, with
 * leap years, dates before the epoch and out-of-range fields as the hard cases. The clock can be
 * fixed or read from a function, and local time is UTC plus a set offset. Both settings are
 * global, so the fixture fixes them before each test and resets them afterwards.
 */
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/LogCapture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

class WallClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WallClock::SetFixed(0);
    WallClock::SetLocalOffsetMinutes(0);
  }
  void TearDown() override { WallClock::Reset(); }
};

// Expected values computed independently (Python's datetime, proleptic Gregorian).
struct CivilCase {
  std::int64_t unixMillis;
  int year, month, day, hour, minute, second, millisecond;
  // Counts from Sunday as 0: 1 January 1970 was a Thursday, hence 4.
  int dayOfWeek;
  // Starts at 1, so 29 February is 31 + 29 = 60. In a year without a leap day 1 March has that
  // number.
  int dayOfYear;
};

// The rows sit on the edges: one millisecond before the epoch must fall on the previous day at
// 23:59:59.999 instead of rounding towards zero, and the last two cover the first moment of year 1
// and the last of year 9999.
const CivilCase kCivilCases[] = {
    {0, 1970, 1, 1, 0, 0, 0, 0, 4, 1},
    {-1, 1969, 12, 31, 23, 59, 59, 999, 3, 365},
    {68169600000, 1972, 2, 29, 0, 0, 0, 0, 2, 60},
    {951782400000, 2000, 2, 29, 0, 0, 0, 0, 2, 60},  // divisible by 400: leap
    {1709210096789, 2024, 2, 29, 12, 34, 56, 789, 4, 60},
    {-2203891200001, 1900, 2, 28, 23, 59, 59, 999, 3, 59},  // divisible by 100: not leap
    {-2203891200000, 1900, 3, 1, 0, 0, 0, 0, 4, 60},
    {4107542400000, 2100, 3, 1, 0, 0, 0, 0, 1, 60},
    {-11670976800000, 1600, 2, 29, 6, 0, 0, 0, 2, 60},
    {-62135596800000, 1, 1, 1, 0, 0, 0, 0, 1, 1},
    {253402300799999, 9999, 12, 31, 23, 59, 59, 999, 5, 365},
};

TEST_F(WallClockTest, CivilFieldsFromMilliseconds) {
  for (const CivilCase& c : kCivilCases) {
    const DateTime t = DateTime::FromUnixMilliseconds(c.unixMillis);
    SCOPED_TRACE(c.unixMillis);
    EXPECT_EQ(t.year(), c.year);
    EXPECT_EQ(t.month(), c.month);
    EXPECT_EQ(t.day(), c.day);
    EXPECT_EQ(t.hour(), c.hour);
    EXPECT_EQ(t.minute(), c.minute);
    EXPECT_EQ(t.second(), c.second);
    EXPECT_EQ(t.millisecond(), c.millisecond);
    EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
    // The same row is run backwards, so both directions are held to the table and not merely to
    // each other.
    EXPECT_EQ(DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond)
                  .milliseconds(),
              c.unixMillis);
  }
}

TEST_F(WallClockTest, DaysAndCivilDatesRoundTrip) {
  // About 2,200 years either side of the epoch, in steps that visit every day of the month and
  // year.
  for (std::int64_t days = -800000; days <= 800000; days += 37) {
    const engine::CivilDate date = engine::CivilFromDays(days);
    ASSERT_EQ(engine::DaysFromCivil(date.year, date.month, date.day), days);
    // The following day must be either the next day of the same month or the first of the next
    // month. December wraps through 12 % 12 + 1 = 1.
    const engine::CivilDate next = engine::CivilFromDays(days + 1);
    ASSERT_TRUE(next.day == date.day + 1 || (next.day == 1 && (next.month == date.month % 12 + 1)))
        << date.year << "-" << date.month << "-" << date.day;
  }
}

TEST_F(WallClockTest, OutOfRangeFieldsCarryOver) {
  // Day 0 is the day before the first, so it gives the last day of the previous month and finds
  // out whether February has 29 days.
  EXPECT_EQ(DateTime::FromCivil(2024, 3, 0).ToString(), "2024-02-29 00:00:00");
  EXPECT_EQ(DateTime::FromCivil(2023, 3, 0).ToString(), "2023-02-28 00:00:00");
  EXPECT_EQ(DateTime::FromCivil(2023, 13, 1).ToString(), "2024-01-01 00:00:00");
  EXPECT_EQ(DateTime::FromCivil(2024, 0, 1).ToString(), "2023-12-01 00:00:00");
  // Hour 24 carries into 1 January 2025, and second 60 then adds a minute.
  EXPECT_EQ(DateTime::FromCivil(2024, 12, 31, 24, 0, 60).ToString(), "2025-01-01 00:01:00");
}

TEST_F(WallClockTest, ArithmeticAcrossLeapDaysAndTheEpoch) {
  const DateTime feb28 = DateTime::FromCivil(2024, 2, 28, 12);
  EXPECT_EQ(feb28.AddDays(1).ToString(), "2024-02-29 12:00:00");
  EXPECT_EQ(feb28.AddDays(2).ToString(), "2024-03-01 12:00:00");
  EXPECT_EQ(DateTime::FromCivil(2023, 2, 28, 12).AddHours(24).ToString(), "2023-03-01 12:00:00");

  const DateTime leapYear = DateTime::FromCivil(2024, 1, 1);
  // 2024 has a leap day, so the span up to 2025 is 366 days; the one from 2023 to 2024 is 365.
  EXPECT_EQ((DateTime::FromCivil(2025, 1, 1) - leapYear).TotalSeconds(), 366.0 * 86400);
  EXPECT_EQ((DateTime::FromCivil(2024, 1, 1) - DateTime::FromCivil(2023, 1, 1)).TotalDays(), 365.0);

  const DateTime beforeEpoch = DateTime::FromCivil(1969, 12, 31, 23, 59, 59, 500);
  // A default DateTime is the epoch itself, which 500 ms added to 23:59:59.500 reaches exactly.
  EXPECT_EQ(beforeEpoch.AddMilliseconds(500), DateTime());
  EXPECT_EQ((DateTime() - beforeEpoch).TotalMilliseconds(), 500.0);
  // The value is 23:59:59.750; ToString leaves the milliseconds out instead of rounding them up.
  EXPECT_EQ(DateTime().AddSeconds(-0.25).ToString(), "1969-12-31 23:59:59");
  // 1.0006 s is 1000.6 ms, which rounds to 1001 and leaves 1 ms beyond the full second.
  EXPECT_EQ(DateTime().AddSeconds(1.0006).millisecond(), 1);  // rounded to the nearest millisecond
  EXPECT_EQ(beforeEpoch.Date().ToString(), "1969-12-31 00:00:00");

  EXPECT_LT(beforeEpoch, DateTime());
  EXPECT_EQ(leapYear + TimeSpan::FromMinutes(90) - TimeSpan::FromHours(1.5), leapYear);
}

TEST_F(WallClockTest, FixedClockAdvancesOnlyWhenTold) {
  const std::int64_t start = 1709210096789;
  WallClock::SetFixed(start);
  EXPECT_EQ(WallClock::UtcNow().milliseconds(), start);
  EXPECT_EQ(WallClock::UtcNow().kind(), DateTimeKind::Utc);
  EXPECT_EQ(WallClock::UtcNow(), WallClock::UtcNow());
  // 1211 ms added to an instant ending in 789 ms makes a whole second, 1709210098000, so the
  // checks below involve no rounding.
  WallClock::Advance(1211);
  EXPECT_EQ(WallClock::UnixMilliseconds(), start + 1211);
  EXPECT_EQ(WallClock::UnixSeconds(), 1709210098);
  EXPECT_EQ(WallClock::UtcNow().ToString(), "2024-02-29 12:34:58");

  // Unix seconds round down, also before the epoch.
  WallClock::SetFixed(-1);
  // Dividing -1 by 1000 in C++ gives 0; rounding down gives -1, so seconds stay in step on both
  // sides of the epoch.
  EXPECT_EQ(WallClock::UnixSeconds(), -1);
}

TEST_F(WallClockTest, NowIsUtcPlusTheLocalOffset) {
  // Half an hour before midnight on a leap day, so adding 90 minutes has to change the time, the
  // day and the month.
  WallClock::SetFixed(DateTime::FromCivil(2024, 2, 29, 23, 30).milliseconds());
  WallClock::SetLocalOffsetMinutes(90);
  const DateTime now = WallClock::Now();
  EXPECT_EQ(now.kind(), DateTimeKind::Local);
  EXPECT_EQ(now.ToString(), "2024-03-01 01:00:00");
  EXPECT_EQ(now.ToUniversalTime(), WallClock::UtcNow());
  EXPECT_EQ(WallClock::UtcNow().ToLocalTime(), now);

  WallClock::SetLocalOffsetMinutes(-300);
  EXPECT_EQ(WallClock::Now().ToString(), "2024-02-29 18:30:00");
  EXPECT_EQ(WallClock::LocalOffsetMinutes(), -300);
}

TEST_F(WallClockTest, SourceFunctionIsReadEachTime) {
  std::int64_t reads = 0;
  // The time returned depends on how often it was asked for: 1000 ms on the first read, 2000 on
  // the second. A cached value would show up at once.
  WallClock::SetSource([&reads] { return 1000 * ++reads; });
  EXPECT_EQ(WallClock::UnixMilliseconds(), 1000);
  EXPECT_EQ(WallClock::UnixSeconds(), 2);

  // Advance only moves a fixed clock; on a source it warns and changes nothing.
  kart::testing::LogCapture log;
  WallClock::Advance(5000);
  EXPECT_EQ(log.CountContaining("WallClock.Advance"), 1);
  // The third read. That it gives 3000 shows that Advance neither added its 5000 nor read the
  // source itself.
  EXPECT_EQ(WallClock::UnixMilliseconds(), 3000);

  WallClock::SetFixed(42);
  EXPECT_EQ(WallClock::UnixMilliseconds(), 42);
  // Once the clock is fixed the function is no longer called, so the count stays at 3.
  EXPECT_EQ(reads, 3);
}

TEST_F(WallClockTest, TimeSpanConversions) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).milliseconds, 1500);
  EXPECT_EQ(TimeSpan::FromDays(1).TotalHours(), 24.0);
  EXPECT_EQ((-TimeSpan::FromMinutes(2)).TotalSeconds(), -120.0);
  // Spans compare by their length in milliseconds, 999 against 1000, whatever unit they were made
  // from.
  EXPECT_LT(TimeSpan::FromMilliseconds(999), TimeSpan::FromSeconds(1));
}

}  // namespace
