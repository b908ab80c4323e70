// A ready demo: the data folders of a demo root with the shipped system files and made-up
// history, and the settings that point the program at them, in the demo's own settings folder.
#pragma once

#include <cstddef>
#include <string>

#include "tools/shipped-files/demo_progress.h"

// Builds "<demo>data/price/" and "<demo>data/margin/" with their trees, the shipped system files
// with the dictionaries of about issueCount issues (DemoIssueList), the history of every issue,
// and writes the first-start settings (so no first-run dialog
// comes) into the registry in use, the alarm sounds from programFolder, and the demo's data
// service in "<demo>service" (demo_service.h), and a few trades in the journal (demo_journal.h).
// demo and programFolder end in '/'. False after the first step that failed (a message on stderr).
// progress hears how far the long steps have come.
bool MakeDemoFolder(const std::string& demo, const std::string& programFolder, std::size_t issueCount = 0,
                    const DemoProgress& progress = {});
