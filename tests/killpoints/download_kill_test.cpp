// A download killed at any point: each local file is the old one or the whole new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "companion/engine/http_file.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/error.h"
#include "platform/win/registry_store.h"
#include "tests/killpoints/kill_harness.h"
#include "tests/support/scratch_folder.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

// The file server in a process of its own: the writers are forked from this one, which must hold
// no thread that a child's allocation could find holding a lock.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& site) {
    int report[2];
    if (pipe(report) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(report[0]);
      LoopbackFileServer server(site);
      const std::uint16_t port = server.Start() ? server.Port() : 0;
      if (::write(report[1], &port, sizeof port) != sizeof port) _exit(1);
      for (;;) pause();
    }
    close(report[1]);
    if (read(report[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
    close(report[0]);
  }
  ~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::uint16_t Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

TEST(DownloadKill, ReplacesTheLocalFileWhole) {
  ScratchFolder site;
  // Several pages, so that a kill may land between the parts of one file.
  std::string sample;
  for (int i = 0; sample.size() < 60000; ++i) sample += std::to_string(i) + ",";
  site.Put("DD01500", sample);
  const ServerProcess server(site.path());
  ASSERT_NE(server.Port(), 0);
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());
  killpoints::ExpectOldOrNewAtEveryKill(
      {[](const std::string& folder) { killpoints::PutFile(folder + "DD01500", "old data"); },
       [host](const std::string& folder) { HttpGetToFile(host, "/DD01500", folder, "DD01500"); }});
}

// The past data the service client writes for the companion: an issue's day, week, month and
// credit files, and one date's prices of every issue.
TEST(DownloadKill, PastDataFilesReplacedWhole) {
  ScratchFolder service;
  SetRegistryFolder(service.path());
  ASSERT_EQ(SetQuotepullServiceFolder(service.path()), ERROR_SUCCESS);
  std::filesystem::create_directories(service + "history");
  std::filesystem::create_directories(service + "margin");
  service.Put("accounts.txt", "demo,secret\r\n");
  const auto history = [&service](int shift) {
    std::string bars;
    for (int day = 1; day <= 9; ++day) {
      const int close = 100 + day + shift;
      bars += "202612" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",100,120,90," + std::to_string(close) + ",1000\n";
    }
    service.Put("history/1300_1.txt", bars);
    service.Put("history/1301_1.txt", bars);
    service.Put("margin/1300_1.txt", "20261204," + std::to_string(5000 + shift) + ",7000\n");
  };
  const auto fetch = [](const std::string& folder) {
    PastDataRequest request{};
    request.kind = 7;
    request.code = 1300;
    request.exchangeFlags = 1;
    std::strcpy(request.folder, (folder + "TempDt").c_str());
    std::strcpy(request.account, "demo");
    std::strcpy(request.accountPassword, "secret");
    std::int32_t code = -1;
    EXPECT_EQ(GetPastStockData(&request, &code), 0);
    request.kind = 1;
    request.code = 0;
    request.exchangeFlags = 0;
    EXPECT_EQ(GetPastDailyData(&request, 20261209, &code), 0);
  };
  killpoints::ExpectOldOrNewAtEveryKill({[&](const std::string& folder) {
                                           history(0);
                                           fetch(folder);
                                           history(7);
                                         },
                                         fetch});
  SetRegistryFolder("");
}

}  // namespace
