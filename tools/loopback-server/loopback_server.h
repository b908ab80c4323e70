// An HTTP file server on the loopback address, for the downloads' tests and the demo: it serves
// the files of one folder by their URL paths ("/data/issue/mcode1.dat" is <folder>/data/issue/
// mcode1.dat), one connection at a time on a thread of its own, and answers "Connection: close".
// A test can make a path answer with a redirect, a body cut short or a stall, and read back every
// request as it came on the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// One request as it arrived.
struct ServedRequest {
  std::string method;
  std::string path;  // as sent, before percent-decoding
  std::vector<std::pair<std::string, std::string>> headers;
  // The value of the first header of that name (any letter case); "" when there is none.
  std::string Header(const std::string& name) const;
};

class LoopbackFileServer {
 public:
  // folder: a file-system path; paths outside it ("..", a NUL) are answered 404.
  explicit LoopbackFileServer(std::string folder);
  ~LoopbackFileServer();  // stops
  LoopbackFileServer(const LoopbackFileServer&) = delete;
  LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

  // Listens on 127.0.0.1 at port (0: one the system picks) and serves until Stop; false when the
  // port cannot be had or the server already runs.
  bool Start(std::uint16_t port = 0);
  // Ends the serving, a stalled answer included, and waits for the thread.
  void Stop();
  std::uint16_t Port() const { return port_; }
  // "127.0.0.1:<port>", as a download host.
  std::string Host() const;

  // How a path (decoded, as the URL path names it) is answered from now on.
  // A 302 to location.
  void Redirect(const std::string& path, const std::string& location);
  // The file's whole length announced, only its first bytes sent, then the connection closed.
  void CutShort(const std::string& path, std::size_t bytes);
  // The file's whole length announced and its first bytes sent, then nothing more until the
  // client gives up or the server stops.
  void Stall(const std::string& path, std::size_t bytes);
  // The file's whole length announced and its first bytes sent, then more only as Give lets them
  // go, as a slow line brings them; the connection closes once all of it went. What was given
  // before and not sent is forgotten.
  void Trickle(const std::string& path, std::size_t bytes);
  // Lets bytes more of the trickled answers go, to whichever trickles now or next.
  void Give(std::size_t bytes);
  // A status with an empty body (500, 403, ...).
  void Status(const std::string& path, int status);
  // Every request, whatever its path, answered with these bytes as they stand (status line,
  // headers and body), then the connection closed.
  void AnswerEveryRequest(std::string answer);

  // Every request served so far, oldest first.
  std::vector<ServedRequest> Requests() const;

 private:
  struct Rule {
    enum class Kind { Redirect, CutShort, Stall, Trickle, Status } kind;
    std::string location;
    std::size_t bytes = 0;
    int status = 0;
  };

  void Serve();
  void Answer(int client);
  bool RuleFor(const std::string& path, Rule& rule) const;
  void WaitWhileStalled(int client) const;
  // Sends the rest of body after sent as Give lets it; false when the client or the server ended.
  bool TrickleRest(int client, const std::string& body, std::size_t sent);

  std::string folder_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};  // written to by Stop, so a waiting thread returns
  std::uint16_t port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Rule> rules_;
  std::optional<std::string> everyAnswer_;
  std::vector<ServedRequest> requests_;
  std::condition_variable given_;  // Give or Stop
  std::size_t givenBytes_ = 0;
  bool stopping_ = false;
};
