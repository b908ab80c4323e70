// The demo's download host: the folder the loopback file server serves, with the files that the
// dictionary update and the sample data fetch, and the setting that names the server.
#pragma once

#include <string>

// Fills "<demo>download/" (demo ends in '/') after MakeDemoFolder: "data/issue/" with the shipped
// dictionary files and the link database, "data/sample/DD0<code>" with the price file of every
// shipped issue of market 0 below code 2000; and writes host ("127.0.0.1:<port>") as
// "Receive"/"DownloadHost". False after the first step that failed (a message on stderr).
bool MakeDemoDownloads(const std::string& demo, const std::string& host);
