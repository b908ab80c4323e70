// The announcement of a change of the program-wide settings: whoever must follow a change
// subscribes, and whoever changes the settings announces it, so neither needs to know the other.
#pragma once

#include <functional>

// The settings whose change is announced.
enum class SettingsChange {
  kCalcPeriods,  // g_calcPeriodDay, g_calcPeriodWeek and g_calcPeriodMonth
};

// Calls listener at every announcement of change, after the listeners subscribed before it;
// returns the subscription's number for UnsubscribeSettingsChange (never 0).
int SubscribeSettingsChange(SettingsChange change, std::function<void()> listener);
// Ends a subscription; an unknown number (0 included) is ignored.
void UnsubscribeSettingsChange(int subscription);
// Calls the listeners of change in the order they subscribed. A listener may subscribe or
// unsubscribe; the announcement reaches the listeners subscribed when it began and still subscribed.
void AnnounceSettingsChange(SettingsChange change);
