/*
 * Answers HTTP requests on one background thread, which takes a connection, reads its request
 * head, picks an answer and closes it before accepting the next. Other threads steer the answers
 * through rules, a fixed answer and a byte credit, which mutex_ guards together with the request
 * log and stopping_. Sending and polling happen without that lock, so rules can change while an
 * answer is under way. Stop has to end two kinds of waiting: a byte in the wake_ pipe ends the
 * polls, and given_ ends the wait for credit.
 */
#include "tools/loopback-server/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>

namespace {

constexpr std::size_t kMaxHead = 16384;  // a request head beyond this is dropped
constexpr int kHeadWaitMs = 10000;       // a client silent this long is dropped
constexpr int kStallLimitMs = 60000;     // a stalled answer ends by itself after this

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // Without MSG_NOSIGNAL, a client that has closed its end would raise SIGPIPE, which by default
    // ends the process. A send may take only part of the data, hence the loop.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path with its %XX escapes decoded and the query left out.
std::string Decoded(const std::string& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size() && path[i] != '?'; ++i) {
    // An incomplete or malformed escape is copied as it stands. "/a%20b?x=1" gives "/a b", while
    // %3F gives a question mark that stays in the path, as the query is cut at a literal one only.
    if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

// True for an absolute path with no ".." component and no NUL: it stays inside the folder.
bool StaysInside(const std::string& path) {
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return false;
  std::size_t start = 1;
  // Compares whole components: "/a/../b" is refused, "/a..b" is not. A start equal to the size is
  // the empty component after a trailing slash.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::string StatusLine(int status) {
  const char* reason = status == 200 ? "OK" : status == 302 ? "Found" : status == 404 ? "Not Found" : "Status";
  char line[64];
  std::snprintf(line, sizeof line, "HTTP/1.1 %d %s\r\n", status, reason);
  return line;
}

// length is what the client is told to expect, not necessarily what is sent. Each line in extra
// must bring its own "\r\n".
std::string Head(int status, std::size_t length, const std::string& extra = "") {
  return StatusLine(status) + extra + "Content-Length: " + std::to_string(length) +
         "\r\nConnection: close\r\n\r\n";
}

// Reads the request head (up to the blank line); "" when the client closed, stayed silent or sent
// too much.
std::string ReadHead(int client, int wake) {
  std::string head;
  char buffer[2048];
  while (head.find("\r\n\r\n") == std::string::npos) {
    // Checked before each read, so a head can reach 16384 + 2048 = 18432 bytes and still be
    // accepted if that read brings the blank line.
    if (head.size() > kMaxHead) return "";
    pollfd fds[2] = {{client, POLLIN, 0}, {wake, POLLIN, 0}};
    // The wait starts anew after each read, so it limits silence, not the time for the whole head.
    if (poll(fds, 2, kHeadWaitMs) <= 0 || fds[1].revents != 0) return "";
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return "";
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

// Needs a head with at least one "\r\n", as ReadHead returns it when not empty; lineEnd is used
// unchecked.
ServedRequest ParseHead(const std::string& head) {
  ServedRequest request;
  std::size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const std::size_t space1 = first.find(' ');
  const std::size_t space2 = first.find(' ', space1 == std::string::npos ? 0 : space1 + 1);
  if (space1 != std::string::npos) {
    request.method = first.substr(0, space1);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
    // from 4 on. Without a second space it runs to the end of the line.
    request.path = first.substr(space1 + 1, space2 == std::string::npos ? std::string::npos : space2 - space1 - 1);
  }
  for (std::size_t start = lineEnd + 2; start < head.size();) {
    const std::size_t end = head.find("\r\n", start);
    if (end == std::string::npos || end == start) break;
    const std::string line = head.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      const std::size_t value = line.find_first_not_of(' ', colon + 1);
      request.headers.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
    }
    start = end + 2;
  }
  return request;
}

}  // namespace

std::string ServedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return "";
}

LoopbackFileServer::LoopbackFileServer(std::string folder) : folder_(std::move(folder)) {}

LoopbackFileServer::~LoopbackFileServer() { Stop(); }

bool LoopbackFileServer::Start(std::uint16_t port) {
  if (thread_.joinable()) return false;
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  const int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // getsockname tells which port the system picked when port is 0. The socket listens before the
  // thread exists, so a client may connect as soon as Start returns. On failure Stop closes
  // whatever was opened.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
    Stop();
    return false;
  }
  port_ = ntohs(address.sin_port);
  stopping_ = false;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void LoopbackFileServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that TrickleRest cannot test it, miss the notify and then sleep on.
    stopping_ = true;
  }
  given_.notify_all();
  if (wake_[1] >= 0) {
    const char byte = 0;
    // Nobody reads this byte, so the pipe stays readable and every later poll on it returns at
    // once too.
    [[maybe_unused]] const ssize_t written = write(wake_[1], &byte, 1);
  }
  // The thread still uses the descriptors, so it must end before they are closed. Setting them to
  // -1 makes a second Stop harmless, such as the destructor's, and lets Start run again.
  if (thread_.joinable()) thread_.join();
  for (int* fd : {&listener_, &wake_[0], &wake_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

std::string LoopbackFileServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

void LoopbackFileServer::Redirect(const std::string& path, const std::string& location) {
  std::lock_guard lock(mutex_);
  // A path has one rule at a time; a new one of any kind replaces it.
  rules_[path] = Rule{Rule::Kind::Redirect, location};
}

void LoopbackFileServer::CutShort(const std::string& path, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  rules_[path] = Rule{Rule::Kind::CutShort, "", bytes};
}

void LoopbackFileServer::Stall(const std::string& path, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  rules_[path] = Rule{Rule::Kind::Stall, "", bytes};
}

void LoopbackFileServer::Trickle(const std::string& path, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  rules_[path] = Rule{Rule::Kind::Trickle, "", bytes};
  // The credit is shared by all paths, so a new trickle rule also drops what another path had
  // left.
  givenBytes_ = 0;
}

void LoopbackFileServer::Give(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    givenBytes_ += bytes;
  }
  given_.notify_all();
}

void LoopbackFileServer::Status(const std::string& path, int status) {
  std::lock_guard lock(mutex_);
  rules_[path] = Rule{Rule::Kind::Status, "", 0, status};
}

void LoopbackFileServer::AnswerEveryRequest(std::string answer) {
  std::lock_guard lock(mutex_);
  // Goes before all rules, and no method takes it back. An empty answer counts as set: the
  // connection closes with nothing sent.
  everyAnswer_ = std::move(answer);
}

std::vector<ServedRequest> LoopbackFileServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackFileServer::RuleFor(const std::string& path, Rule& rule) const {
  std::lock_guard lock(mutex_);
  const auto found = rules_.find(path);
  if (found == rules_.end()) return false;
  // Handed out as a copy, so an answer under way keeps its rule when another thread replaces it.
  rule = found->second;
  return true;
}

void LoopbackFileServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    // Looked at before the listener, so a stop wins over a client already waiting.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

void LoopbackFileServer::Answer(int client) {
  const std::string head = ReadHead(client, wake_[0]);
  if (head.empty()) return;
  ServedRequest request = ParseHead(head);
  const std::string path = Decoded(request.path);
  std::optional<std::string> every;
  {
    std::lock_guard lock(mutex_);
    // Logged before anything is sent, so a client that has its answer finds its request in
    // Requests.
    requests_.push_back(request);
    every = everyAnswer_;
  }
  if (every) {
    SendAll(client, every->data(), every->size());
    return;
  }
  Rule rule;
  const bool ruled = RuleFor(path, rule);
  // Redirect and Status come before the file lookup, so their paths need not exist; the other
  // kinds answer 404 without a file.
  if (ruled && rule.kind == Rule::Kind::Redirect) {
    const std::string text = Head(302, 0, "Location: " + rule.location + "\r\n");
    SendAll(client, text.data(), text.size());
    return;
  }
  if (ruled && rule.kind == Rule::Kind::Status) {
    const std::string text = Head(rule.status, 0);
    SendAll(client, text.data(), text.size());
    return;
  }
  std::string body;
  // Joined as strings because the path starts with a slash, and the filesystem / operator would
  // drop the folder before an absolute path.
  const std::filesystem::path file = folder_ + path;
  std::error_code error;
  const bool found = (request.method == "GET" || request.method == "HEAD") && StaysInside(path) &&
                     std::filesystem::is_regular_file(file, error);
  if (!found) {
    const std::string text = Head(404, 0);
    SendAll(client, text.data(), text.size());
    return;
  }
  std::ifstream in(file, std::ios::binary);
  body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::string text = Head(200, body.size());
  if (!SendAll(client, text.data(), text.size()) || request.method == "HEAD") return;
  // With a rule of 10 bytes and a file of 40, the client is told 40 and gets 10; a rule beyond the
  // file's size sends it whole.
  const std::size_t sent = ruled ? std::min(rule.bytes, body.size()) : body.size();
  if (!SendAll(client, body.data(), sent)) return;
  if (ruled && rule.kind == Rule::Kind::Stall) WaitWhileStalled(client);
  if (ruled && rule.kind == Rule::Kind::Trickle) TrickleRest(client, body, sent);
}

bool LoopbackFileServer::TrickleRest(int client, const std::string& body, std::size_t sent) {
  while (sent < body.size()) {
    std::size_t now = 0;
    {
      std::unique_lock lock(mutex_);
      given_.wait(lock, [this] { return stopping_ || givenBytes_ > 0; });
      if (stopping_) return false;
      // With 30 given and 100 left, 30 go now and 70 wait; credit beyond the rest stays for the
      // next trickle. The lock is released before sending, so Give is not held up by a slow
      // client.
      now = std::min(givenBytes_, body.size() - sent);
      givenBytes_ -= now;
    }
    if (!SendAll(client, body.data() + sent, now)) return false;
    sent += now;
  }
  return true;
}

void LoopbackFileServer::WaitWhileStalled(int client) const {
  // Until the client closes (readable with nothing to read), the server stops or the limit.
  char byte;
  for (;;) {
    pollfd fds[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, kStallLimitMs) <= 0 || fds[1].revents != 0) return;
    // Zero means the client closed. A byte that did arrive is dropped, and the wait starts over
    // with its full limit.
    if (recv(client, &byte, 1, 0) <= 0) return;
  }
}
