/*
 * Forks a writer whose file-changing calls are counted, lets it die at a chosen call, and compares
 * the tree it leaves with the trees before and after a whole write. A first child with killAt 0
 * runs to its end and reports its count through a pipe; the kill points are drawn from 1 to that
 * count, so the write has to make the same calls each time it starts from the same old tree. The
 * switch is armed only in the child, after the fork, so the parent's copies, reads and follow-up
 * writes run uncounted.
 */
#include "tests/killpoints/kill_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "tests/killpoints/kill_calls.h"

namespace fs = std::filesystem;

namespace killpoints {

namespace {

// The length test asks for something between the leading dot and the ending: ".a.tmp" (6) passes,
// while ".tmp" (4) and "..tmp" (5) do not.
bool IsTemporary(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.size() > 5 && name[0] == '.' && name.ends_with(".tmp");
}

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A short account of a file's state for a failure message.
std::string Describe(const FileTree& tree, const std::string& path) {
  const auto it = tree.find(path);
  return it == tree.end() ? "missing" : std::to_string(it->second.size()) + " bytes";
}

}  // namespace

FileTree ReadTree(const std::string& folder) {
  FileTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // A killed writer may leave a temporary, which must not make its tree differ from the old or
    // new one; Temporaries looks for those separately. Folders are not entries either.
    if (!entry.is_regular_file() || IsTemporary(entry.path())) continue;
    tree[fs::relative(entry.path(), folder).string()] = Content(entry.path());
  }
  return tree;
}

std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (IsTemporary(entry.path())) found.push_back(fs::relative(entry.path(), folder).string());
  }
  return found;
}

bool Sweeping() { return std::getenv("TESVANE_KILL_EVERY") != nullptr; }

unsigned long Seed() {
  // Drawn once per process, so the seed a failure names is the one its points came from.
  static const unsigned long seed = [] {
    if (const char* given = std::getenv("TESVANE_KILL_SEED")) return std::strtoul(given, nullptr, 10);
    return static_cast<unsigned long>(std::random_device{}());
  }();
  return seed;
}

void PutFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void CopyFresh(const std::string& from, const std::string& to) {
  // Without this, files of the previous kill that from lacks would stay in to.
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

Child::Child(const std::function<void()>& body, long killAt, unsigned long tear) {
  int report[2];
  if (pipe(report) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(report[0]);
    kill_calls_arm(killAt, tear);
    body();
    const long calls = kill_calls_counted();
    // Disarmed before the report, whose write would otherwise count: with 40 calls in the body and
    // killAt 41, the child would die reporting. Arming resets the count, so it is read first.
    kill_calls_arm(0, 0);
    // A check of the body that failed here fails the child; the parent reports it.
    const bool failed = testing::Test::HasFailure();
    const ssize_t sent = ::write(report[1], &calls, sizeof calls);
    // No exit handlers: the leak check and the test framework belong to the parent.
    _exit(sent == sizeof calls && !failed ? 0 : 1);
  }
  // While the parent held this end open, the read in Wait would never see the end of the pipe
  // after a kill.
  close(report[1]);
  report_ = report[0];
}

// To be called once per Child, since it closes the pipe and reaps the process. The read blocks
// until the child has reported or died.
long Child::Wait() {
  long calls = -1;
  const bool reported = read(report_, &calls, sizeof calls) == sizeof calls;
  close(report_);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Tested before the expectation, because a killed child has sent no count and that is no
  // failure.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
  EXPECT_TRUE(reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer's child failed: " << status;
  return calls;
}

long RunInChild(const std::function<void()>& body, long killAt, unsigned long tear) {
  return Child(body, killAt, tear).Wait();
}

void ReportKills(int kills, long calls, int asOld, int asNew) {
  std::printf("%d kills of %ld file-changing calls: %d found the old files, %d the new ones, %d neither whole\n", kills,
              calls, asOld, asNew, kills - asOld - asNew);
}

void ForEachKillPoint(long calls, int points, const std::function<void(const KillPoint&)>& body) {
  const unsigned long seed = Seed();
  SCOPED_TRACE("kill points of seed " + std::to_string(seed) + " (TESVANE_KILL_SEED repeats them)");
  std::mt19937_64 random(seed);
  // Both ends are included, so calls must be at least 1. A call may be picked more than once.
  std::uniform_int_distribution<long> pick(1, calls);
  const bool sweep = Sweeping() || points == kEveryCall;
  // For 200 calls, 20 points become 50 kills, and a sweep makes 200.
  const long count = sweep ? calls : std::max(points, kLeastKillPoints);
  for (long index = 0; index < count && !testing::Test::HasFailure(); ++index) {
    const long killAt = sweep ? index + 1 : pick(random);
    SCOPED_TRACE("killed at file-changing call " + std::to_string(killAt) + " of " + std::to_string(calls));
    body({static_cast<int>(index), killAt, static_cast<unsigned long>(random())});
  }
}

void ExpectOldOrNewAtEveryKill(const Writer& writer, int points) {
  std::string root = (fs::temp_directory_path() / "tesvane-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const std::string old = root + "/old/", work = root + "/work/";
  fs::create_directories(old);
  writer.prepare(old);
  const FileTree before = ReadTree(old);

  CopyFresh(old, work);
  const long calls = RunInChild([&] { writer.write(work); }, 0, 0);
  const FileTree after = ReadTree(work);
  ASSERT_GT(calls, 0) << "the write makes no file-changing call";
  ASSERT_NE(before, after) << "the write changes no file";
  EXPECT_EQ(Temporaries(work), std::vector<std::string>{}) << "a whole write leaves a temporary";

  int asOld = 0, asNew = 0, kills = 0;
  ForEachKillPoint(calls, points, [&](const KillPoint& point) {
    CopyFresh(old, work);
    EXPECT_EQ(RunInChild([&] { writer.write(work); }, point.killAt, point.tear), -1) << "the writer was not killed";
    const FileTree killed = ReadTree(work);
    std::set<std::string> paths;
    // The union of paths also covers files the write creates or removes. One missing after the
    // kill passes if it was missing before or is missing after a whole write; one found only in
    // the killed tree fails.
    for (const FileTree* tree : {&before, &after, &killed}) {
      for (const auto& [path, bytes] : *tree) paths.insert(path);
    }
    for (const std::string& path : paths) {
      const auto state = killed.find(path);
      const auto was = before.find(path), is = after.find(path);
      const bool asBefore = state == killed.end() ? was == before.end() : was != before.end() && was->second == state->second;
      const bool asAfter = state == killed.end() ? is == after.end() : is != after.end() && is->second == state->second;
      EXPECT_TRUE(asBefore || asAfter) << path << " is neither the old nor the new file: " << Describe(killed, path)
                                       << ", old " << Describe(before, path) << ", new " << Describe(after, path);
    }
    ++kills;
    // Stricter than the check by file: a kill between two replaced files passes above but counts
    // here as neither.
    asOld += killed == before;
    asNew += killed == after;
    // The next write runs here, saving a fork: in a folder of its own, which this process has not
    // written before, as the killed writer's successor would find it.
    const std::string next = root + "/next" + std::to_string(point.index) + "/";
    CopyFresh(work, next);
    writer.write(next);
    EXPECT_EQ(Temporaries(next), std::vector<std::string>{}) << "the next write leaves the killed one's temporary";
    fs::remove_all(next);
  });
  ReportKills(kills, calls, asOld, asNew);
  fs::remove_all(root);
}

}  // namespace killpoints
