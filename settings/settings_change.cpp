/*
 * Keeps one program-wide list of listeners in subscription order and calls those that match an
 * announced change. The list is a function's static, so it exists as soon as the first caller
 * needs it.
 */
#include "settings/settings_change.h"

#include <algorithm>
#include <vector>

namespace {

struct Subscription {
  int number;
  SettingsChange change;
  std::function<void()> listener;
};

std::vector<Subscription>& Subscriptions() {
  static std::vector<Subscription> subscriptions;
  return subscriptions;
}

bool Subscribed(int number) {
  const auto& all = Subscriptions();
  return std::any_of(all.begin(), all.end(), [&](const Subscription& s) { return s.number == number; });
}

}  // namespace

int SubscribeSettingsChange(SettingsChange change, std::function<void()> listener) {
  static int last = 0;
  // Counting up before use makes the first number 1, and a number is not given out again after its
  // subscription ends.
  Subscriptions().push_back({++last, change, std::move(listener)});
  return last;
}

void UnsubscribeSettingsChange(int subscription) {
  std::erase_if(Subscriptions(), [&](const Subscription& s) { return s.number == subscription; });
}

void AnnounceSettingsChange(SettingsChange change) {
  // A copy: a listener may change the subscriptions while it runs.
  const std::vector<Subscription> now = Subscriptions();
  for (const Subscription& s : now) {
    // The second test skips a listener that an earlier one has just unsubscribed.
    if (s.change == change && Subscribed(s.number)) s.listener();
  }
}
