// The demo's trading journal: a commission form and a few trades of shipped issues, written
// through the journal engine into the journal folder of the demo's price data, and named as the
// journal to open at the start.
#pragma once

#include <string>

class ApplicationProfile;

// journalFolder ends with a separator. false when a file or the setting cannot be written.
bool WriteDemoJournal(const std::string& journalFolder, ApplicationProfile& profile);
