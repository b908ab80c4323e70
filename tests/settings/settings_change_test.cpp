/*
 * Tests that listeners hear an announcement in subscription order and that the list may change
 * while one is running. Listeners append letters to heard_, so the string records who was called
 * and when.
 */
#include "settings/settings_change.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Each case's subscriptions end with it: the announcement is program-wide.
class SettingsChangeTest : public ::testing::Test {
 protected:
  ~SettingsChangeTest() override {
    // Listeners capture the fixture, so they must be gone before its members are; ids a test
    // already unsubscribed come through here again.
    for (int s : subscriptions_) UnsubscribeSettingsChange(s);
  }
  int Subscribe(std::function<void()> listener) {
    subscriptions_.push_back(SubscribeSettingsChange(SettingsChange::kCalcPeriods, std::move(listener)));
    return subscriptions_.back();
  }

  std::vector<int> subscriptions_;
  std::string heard_;
};

TEST_F(SettingsChangeTest, ListenersHearInTheOrderTheySubscribedUntilTheyUnsubscribe) {
  Subscribe([&] { heard_ += "a"; });
  const int second = Subscribe([&] { heard_ += "b"; });
  Subscribe([&] { heard_ += "c"; });
  AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  UnsubscribeSettingsChange(second);
  // Id 0 must not disturb the remaining listeners.
  UnsubscribeSettingsChange(0);
  AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  EXPECT_EQ(heard_, "abcac");
}

TEST_F(SettingsChangeTest, AListenerThatUnsubscribesAnotherDuringTheAnnouncementSilencesIt) {
  int later = 0;
  Subscribe([&] {
    heard_ += "a";
    // Runs in the second announcement too, with an id already gone; the listener added then is not
    // yet heard, hence a single n.
    UnsubscribeSettingsChange(later);
    Subscribe([&] { heard_ += "n"; });  // heard from the next announcement on
  });
  later = Subscribe([&] { heard_ += "b"; });
  AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  EXPECT_EQ(heard_, "a");
  AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  EXPECT_EQ(heard_, "aan");
}

}  // namespace
