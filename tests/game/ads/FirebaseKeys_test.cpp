// Remote keys as the game reads them: well-formed text, malformed text read as the key's local
// default (logged), and the sample asset holding every key.

#include "game/ads/FirebaseKeys.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "sdk/FireBaseBridge.h"
#include "tests/support/EngineTest.h"

namespace {

// Writes text into the remote and local default tables of the shared asset, reads it back through
// the key accessors, and checks both the value and the logged complaint. Asset() returns a
// reference, so a Set or Remove made here is what the next read sees. The malformed-text cases use
// a single key with three readers, because the reader called decides how the text is parsed. The
// last test instead walks the whole key list against the asset as it is supplied.
class FirebaseKeysTest : public kart::testing::EngineTest {
 protected:
  static Brix::Brix_Data& Asset() { return Brix::FireBaseBridge::Brix_Data(); }
};

enum class Reader { Boolean, Number, Count };

// One row of text and its expected reading. The expected value is a double for every reader:
// nonzero means true for Boolean, and Count casts it to int.
struct ReadCase {
  const char* text;
  Reader reader;
  std::optional<const char*> localDefault;
  double expected;
  bool malformed;
};

TEST_F(FirebaseKeysTest, ReadersTakeWellFormedTextAndFallBackToTheLocalDefaultOnMalformedText) {
  // "2" is no switch word, so it falls back: default "yes" gives true, while "maybe" is unreadable
  // too and gives false. Counts drop the fraction toward zero (3.9 gives 3, -2.7 gives -2), stop
  // at the int maximum for 1e12, and treat a default alike, so "4.5" gives 4.
  const ReadCase cases[] = {
      {"true", Reader::Boolean, std::nullopt, 1, false},
      {"OFF", Reader::Boolean, std::nullopt, 0, false},
      {"2", Reader::Boolean, std::nullopt, 0, true},
      {"2", Reader::Boolean, "yes", 1, true},
      {"2", Reader::Boolean, "maybe", 0, true},
      {"30.5", Reader::Number, std::nullopt, 30.5, false},
      {"abc", Reader::Number, std::nullopt, 0, true},
      {"abc", Reader::Number, "15", 15, true},
      {"3.9", Reader::Count, std::nullopt, 3, false},
      {"-2.7", Reader::Count, std::nullopt, -2, false},
      {"1e12", Reader::Count, std::nullopt, std::numeric_limits<int>::max(), false},
      {"three", Reader::Count, "4.5", 4, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) +
                 (c.localDefault ? std::string(" / ") + *c.localDefault : ""));
    log.Clear();
    Asset().FirebaseRemoteDatas.Set("first_time_delay", c.text);
    // Removing the default first keeps one left by an earlier row from answering for a row that
    // has none.
    Asset().RemoteDataDefault.Remove("first_time_delay");
    if (c.localDefault) Asset().RemoteDataDefault.Set("first_time_delay", *c.localDefault);
    const RemoteKeyValue value = FirebaseKeys::first_time_delay();
    EXPECT_EQ(value.key(), "first_time_delay");
    switch (c.reader) {
      case Reader::Boolean:
        EXPECT_EQ(value.BooleanValue(), c.expected != 0);
        break;
      case Reader::Number:
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.expected);
        break;
      case Reader::Count:
        EXPECT_EQ(value.CountValue(), static_cast<int>(c.expected));
        break;
    }
    // The fragment quotes the remote text, so a separate complaint about the default would not be
    // counted here.
    EXPECT_EQ(log.CountContaining("RemoteKeyValue -> first_time_delay -> '" + std::string(c.text) +
                                  "' is not"),
              c.malformed ? 1 : 0);
  }
}

TEST_F(FirebaseKeysTest, AMissingKeyReadsAsZero) {
  Asset().FirebaseRemoteDatas.Remove("level_show_rate");
  EXPECT_EQ(FirebaseKeys::level_show_rate().CountValue(), 0);
  Asset().FirebaseRemoteDatas.Remove("inter_player_dead");
  EXPECT_FALSE(FirebaseKeys::inter_player_dead().BooleanValue());
}

TEST_F(FirebaseKeysTest, TheSampleAssetHoldsAReadableDefaultForEveryKey) {
  for (std::string_view key : FirebaseKeys::kAllKeys) {
    SCOPED_TRACE(std::string(key));
    EXPECT_TRUE(Asset().FirebaseRemoteDatas.ContainsKey(std::string(key)));
    const RemoteKeyValue value = FirebaseKeys::Read(key);
    EXPECT_EQ(value.key(), key);
    const std::string text = value.value().StringValue();
    const bool isSwitch = text == "true" || text == "false";
    // Called for its side effect: text that is no number logs a line containing "is not", which
    // the count after the loop would find.
    if (!isSwitch) value.DoubleValue();
  }
  EXPECT_EQ(log.CountContaining("is not"), 0);
  EXPECT_EQ(log.CountContaining("not exist"), 0);
}

}  // namespace
