// Made-up history for the demo: daily, weekly and monthly bars filling every ring of the price
// files, and the weekly margin balances, of every issue of the demo.
#pragma once

#include <span>
#include <string>

#include "platform/win/types.h"
#include "tools/shipped-files/demo_progress.h"
#include "tools/shipped-files/shipped_issues.h"

// Writes the price files under priceRoot and the margin files under marginRoot (both ending in
// '/') of the issues given, the newest day being the last weekday before today (YYYYMMDD in lastDay when given).
// The same run of random numbers for every call, so a demo looks the same each time. 0, or the
// first failing library code. progress hears of each issue written.
SHORT WriteDemoHistory(const std::string& priceRoot, const std::string& marginRoot, LONG lastDay = 0,
                       std::span<const ShippedIssue> issues = ShippedIssues(), const DemoProgress& progress = {});
