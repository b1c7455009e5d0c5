/*
 * Checks how the service settings are read from JSON: the game's own file loads without a
 * complaint, a partial one leaves the other values at their defaults, and a wrong one gives no
 * settings at all. Problems are collected in the list of lines the caller passes in, each with the
 * file name and a JSON pointer to the spot.
 */
#include <gtest/gtest.h>

#include "engine/platform/services/ServiceSettings.h"

using engine::ServiceSettings;
using Lines = std::vector<std::string>;

TEST(ServiceSettingsFile, TheGamesSettingsLoadCleanAndNameEveryAdUnit) {
  Lines errors;
  auto settings = ServiceSettings::LoadFile(std::filesystem::path(PLATFORMER_CONTENT_DIR) / "settings.json", errors);
  // Stops here on failure, since the lines below dereference the result.
  ASSERT_TRUE(settings) << testing::PrintToString(errors);
  const auto& ads = settings->ads;
  EXPECT_FALSE(ads.bannerUnitId.empty());
  EXPECT_FALSE(ads.interstitialUnitId.empty());
  EXPECT_FALSE(ads.rewardedInterstitialUnitId.empty());
  // One id pasted into both places would pass the checks for emptiness.
  EXPECT_NE(ads.interstitialUnitId, ads.rewardedInterstitialUnitId);
  EXPECT_FALSE(ads.bannerKeyword.empty());
}

TEST(ServiceSettingsFile, AbsentValuesKeepTheirDefaults) {
  Lines errors;
  auto settings = ServiceSettings::FromJson(
      nlohmann::json::parse(R"({"ads": {"loads": {"interstitial": {"outcome": "noFill"}}}})"), "settings.json", errors);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ads.interstitial.outcome, engine::AdLoadOutcome::NoFill);
  // The delay sits beside the given outcome in the same object, so defaults hold for single values
  // and not just for whole sections. Comparing with a default-made ServiceSettings keeps the test
  // right when a default changes.
  EXPECT_EQ(settings->ads.interstitial.delay, ServiceSettings{}.ads.interstitial.delay);
  EXPECT_EQ(settings->consent.statusAfterUpdate, ServiceSettings{}.consent.statusAfterUpdate);
}

TEST(ServiceSettingsFile, EveryProblemIsOneLineWithFileAndPointer) {
  struct Case {
    const char* text;
    Lines expected;  // the start of each line
  };
  // The last case has two mistakes and expects two lines, so reading goes on after the first
  // problem.
  const std::vector<Case> cases = {
      {R"([])", {"settings.json: /: expected an object"}},
      {R"({"adverts": {}})", {"settings.json: /adverts: unknown section \"adverts\""}},
      {R"({"ads": []})", {"settings.json: /ads: expected an object, got []"}},
      {R"({"ads": {"unitId": "x"}})", {"settings.json: /ads/unitId: unknown setting \"unitId\"; known: \"unitIds\""}},
      {R"({"ads": {"unitIds": {"banner": 5}}})",
       {"settings.json: /ads/unitIds/banner: expected a text in quotes, got 5"}},
      {R"({"ads": {"loads": {"interstitial": {"outcome": "maybe"}}}})",
       {"settings.json: /ads/loads/interstitial/outcome: expected one of \"fill\", \"error\", \"noFill\", \"neither\", "
        "got \"maybe\""}},
      {R"({"ads": {"loads": {"banner": {"delay": -1}}}})",
       {"settings.json: /ads/loads/banner/delay: expected a number of seconds (0 or more), got -1"}},
      {R"({"ads": {"showFails": "no"}})", {"settings.json: /ads/showFails: expected true or false"}},
      {R"({"consent": {"status": 2}})", {"settings.json: /consent/status: expected one of"}},
      {R"({"update": {"checkError": "Oops", "availableVersionCode": 1.5}})",
       {"settings.json: /update/checkError: expected one of",
        "settings.json: /update/availableVersionCode: expected a whole number"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Lines errors;
    EXPECT_FALSE(ServiceSettings::FromJson(nlohmann::json::parse(c.text), "settings.json", errors));
    // The counts must agree before the loop, which indexes the expected lines by the position of
    // the actual ones.
    ASSERT_EQ(errors.size(), c.expected.size()) << testing::PrintToString(errors);
    // rfind from position 0 can match only at the start, so this asks whether the line begins with
    // the expected text; what follows may be worded freely.
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.expected[i], 0), 0u) << errors[i];
  }
}
