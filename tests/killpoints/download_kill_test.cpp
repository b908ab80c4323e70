// A download killed at any point: each local file is the old one or the whole new one, and a
// dictionary update is the old dictionary or the whole new one with its renames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "companion/engine/http_file.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/downloaded_files.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/maint_change_log.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/error.h"
#include "platform/win/registry_store.h"
#include "tests/support/quiet_job.h"
#include "tests/issuedata/engine/maint_tree_fixture.h"
#include "tests/killpoints/issue_tree.h"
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
                                         fetch},
                                        killpoints::kEveryCall);
  SetRegistryFolder("");
}

namespace fs = std::filesystem;

// The tree without the downloads' arrival folder, which the next update overwrites anyway.
killpoints::FileTree UserFiles(const std::string& folder) {
  killpoints::FileTree tree = killpoints::ReadTree(folder);
  std::erase_if(tree, [](const auto& file) { return file.first.starts_with("price/TempDt/"); });
  return tree;
}

// The files of settled that are as neither tree has them.
std::string Differences(const killpoints::FileTree& settled, const killpoints::FileTree& before,
                        const killpoints::FileTree& after) {
  std::set<std::string> paths;
  for (const auto* tree : {&settled, &before, &after}) {
    for (const auto& file : *tree) paths.insert(file.first);
  }
  std::string text;
  for (const std::string& path : paths) {
    const auto is = settled.find(path), was = before.find(path), will = after.find(path);
    const bool asBefore = is == settled.end() ? was == before.end() : was != before.end() && was->second == is->second;
    const bool asAfter = is == settled.end() ? will == after.end() : will != after.end() && will->second == is->second;
    text += " " + path + (asBefore ? " old" : "") + (asAfter ? " new" : "") + (is == settled.end() ? " (missing)" : "") + ";";
  }
  return text;
}

// The whole update as the two programs run it: the companion fetches the six files one after
// another, then the frame's check job puts them in with the renames of 1379, which moves from 東１
// to 東２.
TEST(DownloadKill, DictionaryUpdateIsWholeBeforeOrAfterAtEveryEvent) {
  ScratchFolder site;
  fs::create_directories(site + "data/issue");
  site.Put("data/issue/MCode0.dat", DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x08}, {1332, "日水", "ﾆｯｽｲ", 0x08}}));
  site.Put("data/issue/MCode1.dat", DictFile({{1379, "ホクト", "ﾎｸﾄ", 0x09}}));
  for (const char* empty : {"MCode2.dat", "MCode3.dat", "MCode5.dat"}) site.Put(std::string("data/issue/") + empty, DictFile({}));
  site.Put("data/issue/UrlData.udb", "UrlData 1\n1379\thttp://example.invalid/1379\n");
  const ServerProcess server(site.path());
  ASSERT_NE(server.Port(), 0);
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());

  std::string root = (fs::temp_directory_path() / "tesvane-update-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const std::string old = root + "/old/", work = root + "/work/";
  UseIssueTree(old);
  killpoints::PutFile(old + "SysDt/MCode0.dat", DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x08}, {1379, "ホクト", "ﾎｸﾄ", 0x08}}));
  for (const char* empty : {"MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat"}) {
    killpoints::PutFile(old + "SysDt/" + empty, DictFile({}));
  }
  killpoints::PutFile(old + "SysDt/UrlData.udb", "UrlData 1\n");
  killpoints::PutFile(PriceFilePath(1379, 0), "prices of 1379");
  killpoints::PutFile(MarginFilePath(1379, 0), "margins of 1379");
  const killpoints::FileTree before = UserFiles(old);

  const auto update = [&host](const std::string& folder) {
    UseIssueTree(folder);
    ASSERT_EQ(theIssueTable.LoadDictionary(theIssueTable.SystemFolder), 0u);
    const std::string arrival = DownloadArrivalFolder();
    for (const char* name : {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat", "UrlData.udb"}) {
      ASSERT_EQ(HttpGetToFile(host, std::string("/data/issue/") + name, arrival, name), 0) << name;
    }
    QuietJob job(JOB_CHECK_MARKET_CHANGES, QuietJobSync::kSkip);
    ASSERT_EQ(InstallDownloadedDictionary(job), 1);
  };
  killpoints::CopyFresh(old, work);
  const long calls = killpoints::RunInChild([&] { update(work); }, 0, 0);
  const killpoints::FileTree after = UserFiles(work);
  ASSERT_GT(calls, 0);
  ASSERT_NE(before, after);
  for (const char* moved : {"price/Dd10/Dd11379", "margin/Yd10/Yd11379"}) ASSERT_EQ(after.count(moved), 1u) << moved;

  std::map<std::string, int> found;  // what the next starts found, for the record
  killpoints::ForEachKillPoint(calls, killpoints::kEveryCall, [&](const killpoints::KillPoint& point) {
    killpoints::CopyFresh(old, work);
    ASSERT_EQ(killpoints::RunInChild([&] { update(work); }, point.killAt, point.tear), -1);
    UseIssueTree(work);
    const MaintRecovery recovery = RecoverMaintenance(theIssueTable.SystemFolder);
    const killpoints::FileTree settled = UserFiles(work);
    ASSERT_TRUE(settled == before || settled == after)
        << "the dictionary and the data files are neither all old nor all new:" << Differences(settled, before, after);
    if (settled == before) {
      EXPECT_NE(recovery, MaintRecovery::kUpdateCompleted);
      ++found[recovery == MaintRecovery::kUpdateRolledBack ? "rolled back and said so" : "nothing changed"];
    } else {
      EXPECT_EQ(recovery, MaintRecovery::kUpdateCompleted) << "a whole update leaves no log to settle";
      ++found["completed and said so"];
    }
    EXPECT_EQ(RecoverMaintenance(theIssueTable.SystemFolder), MaintRecovery::kNone);
  });
  std::string record;
  for (const auto& [what, n] : found) record += " " + what + ": " + std::to_string(n) + ";";
  RecordProperty("restarts", record);
  std::printf("dictionary update killed at each of %ld events, the next start found:%s\n", calls, record.c_str());
  fs::remove_all(root);
}

}  // namespace
