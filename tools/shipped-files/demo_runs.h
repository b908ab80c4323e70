// The demo from one run to the next: made once, then kept as the user leaves it (trades booked,
// settings changed, data fetched), unless a run asks to start afresh; each run chooses only the
// view the program opens on.
#pragma once

#include <cstddef>
#include <string>

#include "tools/shipped-files/demo_progress.h"

struct DemoRun {
  bool journalView = false;  // open on the asset-management view
  bool afresh = false;       // throw away the kept demo and make it anew
  std::size_t issues = 0;    // the issues of a demo made by this run (DemoIssueList); 0 the shipped ones
  DemoProgress progress;     // hears how far making the demo has come
};

// Makes the demo under demo (ending in '/', CP932) on its first run, or on any run with afresh
// after removing the kept one's settings, data and service folders; a demo made before is left
// as it is. Then sets the view the program opens on: the asset-management view with journalView;
// otherwise the view saved last, unless that is the asset-management view, which gives way to
// the stock board. False after the first step that failed (a message on stderr).
bool PrepareDemo(const std::string& demo, const std::string& programFolder, const DemoRun& run);
