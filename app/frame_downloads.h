// What the frame's download commands and the handlers of the companion's reports share.
#pragma once

// The issue-dictionary files that the dictionary update downloads into the system folder, in the
// order of download.
inline constexpr const char* kDictionaryFiles[] = {"MCode0.dat", "MCode1.dat", "MCode2.dat",
                                                   "MCode3.dat", "MCode5.dat", "UrlData.udb"};
inline constexpr int kDictionaryFileCount = 6;

// True while the companion's window exists (a request can get out).
bool CompanionWindowExists();
