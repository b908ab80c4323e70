#include "companion/engine/http_file.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include "platform/win/clock.h"
#include "platform/win/cp932_chars.h"
#include "platform/win/paths.h"
#include "platform/win/temp_file.h"

namespace {

// What the download server has always been sent: the agent, and a header block that replaces the
// agent's User-Agent and the default Accept.
constexpr const char* kAgent = "Lumex_Browser";
constexpr char kHeaderBlock[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, application/msword, */*\r\n"
    "Accept-Language: ja\r\n"
    "User-Agent: LUMEX_Browser\r\n"
    "Connection: Keep-Alive\r\n";
static_assert(sizeof kHeaderBlock - 1 == 184);

constexpr long kConnectMs = 5000;
constexpr int kConnectRetries = 2;
constexpr ULONGLONG kSilenceMs = 5000;  // this long without a byte, once connected, ends the file
constexpr long kMaxRedirects = 5;
constexpr long kReadBuffer = 8192;

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// True for a name that stays one file inside the local folder.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A backslash byte inside a double-byte character is its trail byte, not a separator.
    if ((name[i] == '/' || name[i] == '\\') && IsCharBoundary(name, i)) return false;
  }
  return true;
}

// The URL path with every byte outside the plain characters escaped, so no byte of a name can
// change the request (a blank, '?', '#', a double-byte character).
std::string EscapedPath(std::string_view path) {
  std::string out;
  for (const char c : path) {
    if (IsHostChar(c) || c == '_' || c == '~' || c == '/') {
      out += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
      out += escape;
    }
  }
  return out;
}

std::size_t WriteChunk(char* data, std::size_t size, std::size_t count, void* temporary) {
  // A short count makes the transfer fail with a write error.
  return static_cast<TempFileBeside*>(temporary)->Write(data, size * count) ? size * count : 0;
}

// The time of the last byte received; from the connection on, a silence ends the transfer.
struct Silence {
  CURL* curl;
  bool connected = false;
  curl_off_t received = 0;
  ULONGLONG last = 0;  // real milliseconds: the transfer runs on the real clock
};

int WatchSilence(void* watch, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
  Silence& s = *static_cast<Silence*>(watch);
  const ULONGLONG now = RealTickCount64();
  if (!s.connected) {
    curl_off_t connectedAfter = 0;
    curl_easy_getinfo(s.curl, CURLINFO_PRETRANSFER_TIME_T, &connectedAfter);
    if (connectedAfter == 0) return 0;
    s.connected = true;
    s.last = now;
  }
  if (received != s.received) {
    s.received = received;
    s.last = now;
  }
  return now - s.last >= kSilenceMs ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The request headers, one entry per line of the block.
std::unique_ptr<curl_slist, CurlDeleter> HeaderList() {
  curl_slist* list = nullptr;
  const std::string_view block(kHeaderBlock, sizeof kHeaderBlock - 1);
  for (std::size_t start = 0; start < block.size();) {
    const std::size_t end = block.find("\r\n", start);
    list = curl_slist_append(list, std::string(block.substr(start, end - start)).c_str());
    start = end + 2;
  }
  return std::unique_ptr<curl_slist, CurlDeleter>(list);
}

// One transfer into the temporary; retried while no connection could be made.
bool Transfer(const std::string& url, TempFileBeside& temporary) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) return false;
  const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  const std::unique_ptr<curl_slist, CurlDeleter> headers = HeaderList();
  if (!curl || !headers) return false;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_PROXY, "");  // never one from the environment
  curl_easy_setopt(c, CURLOPT_USERAGENT, kAgent);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConnectMs);
  Silence silence{c};
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &WatchSilence);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &silence);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);  // a status of 400 or more writes nothing
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kReadBuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteChunk);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &temporary);
  for (int attempt = 0;; ++attempt) {
    silence = Silence{c};
    const CURLcode result = curl_easy_perform(c);
    // Only a 200 carries the file: a 204 or 304, or a redirect without a place, is no file.
    long status = 0;
    if (result == CURLE_OK) return curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    const bool noConnection =
        result == CURLE_COULDNT_CONNECT || (result == CURLE_OPERATION_TIMEDOUT && !silence.connected);
    if (!noConnection || attempt == kConnectRetries) return false;
  }
}

}  // namespace

bool ParseDownloadHost(std::string_view host, std::string& name, long& port) {
  const std::size_t colon = host.find(':');
  const std::string_view hostName = host.substr(0, colon);
  if (hostName.empty()) return false;
  for (const char c : hostName) {
    if (!IsHostChar(c)) return false;
  }
  port = 80;
  if (colon != std::string_view::npos) {
    const std::string_view digits = host.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    port = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return false;
  }
  name = hostName;
  return true;
}

int HttpGetToFile(std::string_view host, std::string_view urlPath, std::string_view localFolder,
                  std::string_view name) {
  std::string hostName;
  long port = 0;
  if (!ParseDownloadHost(host, hostName, port) || !IsPlainName(name) || urlPath.size() > kDownloadPathChars)
    return 1;
  std::string target(localFolder);
  if (!target.empty() && target.back() != '/') target += '/';
  target += name;
  TempFileBeside temporary;
  // The target in the letter case it already has on disk, so the new file replaces it.
  if (!temporary.Create(ResolvePath(target))) return 1;
  const std::string url = "http://" + hostName + ":" + std::to_string(port) + (urlPath.starts_with('/') ? "" : "/") +
                          EscapedPath(urlPath);
  if (!Transfer(url, temporary)) return 1;
  return temporary.Commit(false, false) ? 0 : 1;
}
