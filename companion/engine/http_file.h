// One file of a download order fetched over HTTP into a local folder: a blocking GET with the
// request headers the download server expects, written to a temporary beside the target and
// renamed over it (in whatever letter case it exists) only when the whole answer arrived, so a
// failed, short or unwritable transfer leaves the previous file as it was.
#pragma once

#include <string>
#include <string_view>

// The most characters of the order's host that are used, and of a URL path.
constexpr std::size_t kDownloadHostChars = 79;
constexpr std::size_t kDownloadPathChars = 511;

// The host part of a download host: a name or address of letters, digits, '-' and '.', and the
// port (80 unless ":port" follows, 1 to 65535). False for anything else (a scheme, a path, a user,
// blanks, an empty name).
bool ParseDownloadHost(std::string_view host, std::string& name, long& port);

// Fetches http://host/urlPath into localFolder/name (CP932 paths). 0 when the file was written, 1
// when it was not: a host that does not parse, an empty name, a name with a separator or "..", a
// URL path over 511 characters, no connection (5 s each, two retries), 5 s without a byte, a
// final status other than 200 (after at most a few redirects, HTTP only), a body shorter than
// announced, or a file that cannot be written. What the body holds is the caller's to check. No proxy is used, whatever the environment says.
int HttpGetToFile(std::string_view host, std::string_view urlPath, std::string_view localFolder,
                  std::string_view name);
