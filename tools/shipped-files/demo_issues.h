// The issues of a demo: the shipped ones, and for a demo at the size of the real market, made-up
// issues beside them.
#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "tools/shipped-files/shipped_issues.h"

// The most issues a demo is made with: about one for every code from 1300 to 9999.
inline constexpr std::size_t kMaxDemoIssues = 8700;

class DemoIssueList {
 public:
  // Every shipped issue and, up to count issues in all, made-up ones with codes of their own
  // spread over 1300 to 9999, on every managed market, each with a made-up name and reading; the
  // same list for the same count. A count up to the shipped ones gives those alone.
  explicit DemoIssueList(std::size_t count = 0);

  // By market (0, 1, 2, 3, 5) and ascending code within a market, as ShippedIssues.
  std::span<const ShippedIssue> Issues() const { return issues_; }

 private:
  std::deque<std::string> texts_;  // the made-up names and readings; a deque keeps them in place
  std::vector<ShippedIssue> issues_;
};
