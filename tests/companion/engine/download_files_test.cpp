// The file loop of a download order against the loopback file server: what reaches the local
// folder, what the main program is told, and what stays when a transfer fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "companion/engine/http_file.h"
#include "companion/engine/norrow_core.h"
#include "protocol/field_text.h"
#include "tests/companion/engine/scripted_companion.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

// The folder part of each URL path the tests ask for. The fixture makes the same folder under the
// served site, so the two must change together.
constexpr const char* kSample = "/data/sample";

// Connects a core, its recorded form and a real loopback server over two scratch folders. A test
// puts files on the site, stores an order, gives the command, then compares the posted reports
// with the local folder. Those checks follow the command directly, because the whole loop runs
// inside OnCommand.
class FileLoop : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(site_ + "data/sample");
    // A fatal failure here keeps the test body from running, so no test goes on without a server.
    ASSERT_TRUE(server_.Start());
  }
  // A file the server has at /data/sample/<name>.
  void Serve(const std::string& name, const std::string& content) { site_.Put("data/sample/" + name, content); }
  // Stores an order of these names for the server, into the local folder.
  void Order(const std::vector<std::string>& names) { StoreOrder(core_, names); }
  // Takes the core as a parameter so that a test with its own core can use the fixture's server
  // and folder. The order is a temporary that dies at the end of this statement while the block
  // only points at it, so StoreBlock must take what it needs before it returns.
  void StoreOrder(NorrowCore& core, const std::vector<std::string>& names) {
    core.StoreBlock(BlockOf(COPYKIND_DOWNLOAD_ORDER, *DownloadOrder(server_.Host(), kSample, local_.path(), names)));
  }
  void Command(WPARAM command, LPARAM argument) { core_.OnCommand(command, argument); }

  ScratchFolder site_;
  ScratchFolder local_;
  // Declared after site_ because it is built from that folder's path; members are also destroyed
  // in reverse, so the server goes before the folder it serves.
  LoopbackFileServer server_{site_.path()};
  ScriptedService service_;
  RecordedSurface surface_;
  NorrowCore core_{service_, surface_};
};

// File numbers in the reports count from 1: the name at index 0 gives Done(1).
constexpr Posted Done(LPARAM n) { return {WM_NORROW_PROGRESS, kProgressFileDone, n}; }
// Carries an index, not a file number: 3 after three names have run, the given index when that
// lies outside the names, and 0 when a stop came during the first name.
constexpr Posted Ended(LPARAM i) { return {WM_NORROW_PROGRESS, kProgressFilesEnded, i}; }
// A failed file makes two reports in this order, both with its number counted from 1. The tests
// compare whole vectors, so swapping the two would fail them.
std::vector<Posted> FailedPair(LPARAM n) {
  return {{WM_NORROW_FAILED, kFailedFile, n}, {WM_NORROW_PROGRESS, kProgressFileFailed, n}};
}

TEST_F(FileLoop, FetchesEveryNameGoesOnAfterAMissingOneAndReplacesTheOldFileInItsOwnCase) {
  Serve("DD01500", "sample data");
  Serve("mcode1.dat", "dictionary");
  // Differs from the ordered name only in case. The new content must land under this old spelling,
  // without a second file beside it.
  local_.Put("MCODE1.DAT", "old dictionary");
  Order({"DD01500", "missing", "mcode1.dat"});
  // A proxy named by the environment (here one that is not there) is never used.
  const ScopedEnv httpProxy("http_proxy", "http://127.0.0.1:9");
  // Both settings last until the test ends and so cover the command. If either were used, the
  // first file would fail instead of giving Done(1).
  const ScopedEnv allProxy("ALL_PROXY", "http://127.0.0.1:9");
  Command(kNorrowDownloadFiles, 0);

  std::vector<Posted> expected{Done(1)};
  for (const Posted& p : FailedPair(2)) expected.push_back(p);
  expected.push_back(Done(3));
  expected.push_back(Ended(3));
  EXPECT_EQ(surface_.posted, expected);
  EXPECT_EQ(local_.Get("DD01500"), "sample data");
  EXPECT_EQ(local_.Get("MCODE1.DAT"), "dictionary");
  EXPECT_EQ(local_.Count(), 2u) << "no other spelling and no temporary left";
  // One turn of the message loop for each name, the missing one included.
  EXPECT_EQ(surface_.loopRuns, 3);

  const std::vector<ServedRequest> requests = server_.Requests();
  // Three names and three requests: the missing file is asked for once and not tried again.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/data/sample/DD01500");
  EXPECT_EQ(requests[0].Header("User-Agent"), "LUMEX_Browser");
  EXPECT_EQ(requests[0].Header("Accept-Language"), "ja");
  EXPECT_EQ(requests[0].Header("Accept"),
            "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, application/msword, */*");
  EXPECT_EQ(requests[0].Header("Host"), server_.Host());
}

// Calls HttpGetToFile directly, without a core or an order. It returns 0 when the file was written
// and 1 otherwise, and after a 1 the old content must still be there.
TEST_F(FileLoop, OneFileEitherArrivesWholeOrLeavesTheOldOne) {
  Serve("real", "the real file");
  Serve("file", "0123456789");
  struct Case {
    const char* name;
    std::function<void(LoopbackFileServer&)> rule;
    bool written;
    bool requested;  // the server saw a request for it
  };
  const std::string https = "https://" + server_.Host() + "/data/sample/real";
  // The statuses 204 and 304 count as failures just as 403 and 500 do, since neither brings a
  // file. A redirect is followed to a path on the same server but not to an https address. The
  // last four names are refused before anything is sent, which is why they need no rule.
  const Case cases[] = {
      {"file", [](LoopbackFileServer&) {}, true, true},
      {"file", [](LoopbackFileServer& s) { s.Redirect("/data/sample/file", "/data/sample/real"); }, true, true},
      {"file", [&](LoopbackFileServer& s) { s.Redirect("/data/sample/file", https); }, false, true},
      {"file", [](LoopbackFileServer& s) { s.CutShort("/data/sample/file", 4); }, false, true},
      {"file", [](LoopbackFileServer& s) { s.Status("/data/sample/file", 500); }, false, true},
      {"file", [](LoopbackFileServer& s) { s.Status("/data/sample/file", 403); }, false, true},
      {"file", [](LoopbackFileServer& s) { s.Status("/data/sample/file", 204); }, false, true},
      {"file", [](LoopbackFileServer& s) { s.Status("/data/sample/file", 304); }, false, true},
      {"../x", nullptr, false, false},
      {"sub/x", nullptr, false, false},
      {"sub\\x", nullptr, false, false},
      {"", nullptr, false, false},
  };
  for (const Case& c : cases) {
    ScratchFolder site;
    std::filesystem::create_directories(site + "data/sample");
    site.Put("data/sample/file", "0123456789");
    site.Put("data/sample/real", "the real file");
    LoopbackFileServer server(site.path());
    ASSERT_TRUE(server.Start());
    // The refused names have an empty rule, and calling an empty std::function throws.
    if (c.rule) c.rule(server);
    ScratchFolder local;
    local.Put("file", "old");
    const int result = HttpGetToFile(server.Host(), std::string(kSample) + "/" + c.name, local.path(), c.name);
    // Eight cases share the name "file", so the label adds the position in the array. The
    // subtraction works only because c is a reference into cases.
    const std::string label = std::string(c.name) + " case " + std::to_string(&c - cases);
    EXPECT_EQ(result, c.written ? 0 : 1) << label;
    EXPECT_EQ(!server.Requests().empty(), c.requested) << label;
    if (std::string(c.name) == "file") {
      // A followed redirect costs two requests, one for each path, and then the content is that of
      // "real"; a written file after one request holds the ten digits.
      const bool redirected = c.written && server.Requests().size() == 2;
      EXPECT_EQ(local.Get("file"), !c.written ? "old" : redirected ? "the real file" : "0123456789") << label;
    }
    EXPECT_EQ(local.Count(), 1u) << label;
  }
}

TEST_F(FileLoop, FileThatCannotBeWrittenFailsAndTheLoopGoesOn) {
  Serve("a", "a");
  Serve("b", "b");
  Order({"a", "b"});
  {
    // Lives only for the command, so the lock object is gone before the checks. Both files exist
    // on the server, which leaves the local folder as the only reason to fail.
    ReadOnlyFolder locked(local_.path());
    Command(kNorrowDownloadFiles, 0);
  }
  std::vector<Posted> expected = FailedPair(1);
  for (const Posted& p : FailedPair(2)) expected.push_back(p);
  expected.push_back(Ended(2));
  EXPECT_EQ(surface_.posted, expected);
  EXPECT_EQ(local_.Count(), 0u);
}

TEST_F(FileLoop, ServerThatFallsSilentEndsTheFileAndKeepsTheOldOne) {
  Serve("slow", std::string(20000, 'x'));
  // The content is 20000 bytes, far more than the 100 given here, so the file is incomplete when
  // the server falls silent.
  server_.Stall("/data/sample/slow", 100);
  local_.Put("slow", "old");
  Order({"slow"});
  Command(kNorrowDownloadFiles, 0);
  std::vector<Posted> expected = FailedPair(1);
  expected.push_back(Ended(1));
  EXPECT_EQ(surface_.posted, expected);
  EXPECT_EQ(local_.Get("slow"), "old");
  EXPECT_EQ(local_.Count(), 1u);
}

// Covers an empty order, an index equal to the count, one beyond it and a negative one. The index
// comes back unchanged: 7 with two names gives Ended(7), and -1 gives Ended(-1).
TEST_F(FileLoop, FirstIndexOutsideTheNamesOnlyEndsTheLoop) {
  Serve("a", "a");
  struct Case {
    int count;
    LPARAM first;
  } cases[] = {{0, 0}, {2, 2}, {2, 7}, {2, -1}};
  for (const Case& c : cases) {
    surface_.posted.clear();
    // The server does have "a", so a wrongly started fetch would succeed and appear among the
    // requests checked at the end.
    Order(std::vector<std::string>(static_cast<std::size_t>(c.count), "a"));
    Command(kNorrowDownloadFiles, c.first);
    EXPECT_EQ(surface_.posted, std::vector<Posted>{Ended(c.first)}) << c.count << " " << c.first;
  }
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(FileLoop, StopDuringTheFirstOfThreeNamesEndsAfterIt) {
  for (const char* name : {"a", "b", "c"}) Serve(name, name);
  Order({"a", "b", "c"});
  // The stop arrives while the first file is fetched: the loop sees it at its next turn.
  surface_.onLoop = [this] { Command(kNorrowStopJob, kNorrowJobFiles); };
  Command(kNorrowDownloadFiles, 0);
  EXPECT_EQ(surface_.posted, (std::vector<Posted>{Done(1), Ended(0)}));
  EXPECT_EQ(server_.Requests().size(), 1u);
  // The next order starts afresh.
  surface_.onLoop = nullptr;
  surface_.posted.clear();
  // No new order is stored: index 1 goes on with the same three names, so files 2 and 3 follow.
  // The hook had to be removed first, or it would stop this run too.
  Command(kNorrowDownloadFiles, 1);
  EXPECT_EQ(surface_.posted, (std::vector<Posted>{Done(2), Done(3), Ended(3)}));
}

TEST_F(FileLoop, WithoutTheMainWindowOnlyAFailedFileStopsTheCompanionAndNoBoxShows) {
  Serve("a", "a");
  struct Case {
    const char* name;
    bool stops;
  } cases[] = {{"a", false}, {"missing", true}};
  for (const Case& c : cases) {
    RecordedSurface surface;
    // Posts now return false and are not recorded, so the core's state is what tells the two cases
    // apart. Each case has its own core because a stop would carry over.
    surface.mainWindow = false;
    NorrowCore core(service_, surface);
    core.State().startedByMain = true;
    StoreOrder(core, {c.name});
    core.OnCommand(kNorrowDownloadFiles, 0);
    EXPECT_EQ(core.State().stopping, c.stops) << c.name;
    EXPECT_FALSE(core.State().startedByMain) << c.name;
    EXPECT_TRUE(surface.boxes.empty()) << c.name;
  }
}

// Without a port the result is 80; a given port must be a whole number from 1 to 65535. Schemes,
// paths, user names, spaces and bracketed addresses are refused.
TEST(DownloadHost, IsANameOrAddressWithAnOptionalPort) {
  struct Case {
    const char* host;
    bool valid;
    const char* name;
    long port;
  } cases[] = {
      {"dl.example.jp", true, "dl.example.jp", 80}, {"127.0.0.1:8080", true, "127.0.0.1", 8080},
      {"h:65535", true, "h", 65535},                {"h:0", false},
      {"h:65536", false},                           {"h:", false},
      {"h:8o", false},                              {"", false},
      {":80", false},                               {"http://h", false},
      {"h/data", false},                            {"user@h", false},
      {"h h", false},                               {"[::1]:80", false},
  };
  for (const Case& c : cases) {
    std::string name;
    long port = 0;
    EXPECT_EQ(ParseDownloadHost(c.host, name, port), c.valid) << c.host;
    // The refused cases leave name null and port 0 in the table, so the outputs are compared only
    // after a success.
    if (c.valid) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(port, c.port);
    }
  }
}

TEST(DownloadHost, UrlPathOverItsLimitFailsWithoutARequest) {
  ScratchFolder site;
  ScratchFolder local;
  LoopbackFileServer server(site.path());
  ASSERT_TRUE(server.Start());
  const std::string name = "f";
  // The slash and the d's make kDownloadPathChars - 1 characters, and "/f" adds two: one more than
  // the limit.
  const std::string longDir = "/" + std::string(kDownloadPathChars - 2, 'd');  // dir + "/f" is 512
  EXPECT_EQ(HttpGetToFile(server.Host(), longDir + "/" + name, local.path(), name), 1);
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
