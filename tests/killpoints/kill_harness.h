// Kills a writer at random points and checks what it leaves: every file byte for byte the old or
// the new one, and no temporary once the same write has run again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace killpoints {

// The files under a folder by relative path, the safe writes' temporaries left out.
using FileTree = std::map<std::string, std::string>;
FileTree ReadTree(const std::string& folder);

// The temporaries of safe writes under a folder (hidden names ending in ".tmp").
std::vector<std::string> Temporaries(const std::string& folder);

struct Writer {
  // Lays down the old files in folder; runs in the test's own process.
  std::function<void(const std::string& folder)> prepare;
  // The write that is killed: changes the files of folder. Runs in a child process of its own each
  // time it is killed; the next write after a kill runs in the test's own process.
  std::function<void(const std::string& folder)> write;
};

// The seed of the points: TESVANE_KILL_SEED when it is set, a fresh one each run otherwise. Every
// failure names it, so that the run can be repeated.
unsigned long Seed();

// Whether TESVANE_KILL_EVERY is set: a sweep, which kills a write at each of its calls in turn.
bool Sweeping();

// Every writer is killed at no fewer of its file-changing calls than this.
constexpr int kLeastKillPoints = 50;

// Where a write of `calls` file-changing calls is killed: `points` times, never fewer than
// kLeastKillPoints, at a call chosen by the seeded generator, or at every call in turn in a sweep or
// when points is kEveryCall; with how much of a large write lands first (seeded); stops at a test's
// first failure, which names the seed and the call.
constexpr int kEveryCall = 0;
struct KillPoint {
  int index;
  long killAt;
  unsigned long tear;
};
void ForEachKillPoint(long calls, int points, const std::function<void(const KillPoint&)>& body);

// Prints what the next starts after `kills` kills of a write of `calls` calls found: the old files,
// the new ones, or neither whole (a fault where the write's files are replaced whole).
void ReportKills(int kills, long calls, int asOld, int asNew);

// Runs the write once whole, then kills it at `points` points chosen from its file-changing calls,
// each time on a fresh copy of the old files, and checks each kill's files and the next write.
void ExpectOldOrNewAtEveryKill(const Writer& writer, int points = kLeastKillPoints);

// A child process that runs a body armed to die at its file-changing call killAt (0: never). A
// failed check of the body fails the child, which Wait reports.
class Child {
 public:
  Child(const std::function<void()>& body, long killAt, unsigned long tear);
  // Waits for it: the number of calls it made when it ended by itself, -1 when it was killed.
  long Wait();

 private:
  int pid_ = -1;
  int report_ = -1;
};

// Runs body in a child and waits for it, as Child.
long RunInChild(const std::function<void()>& body, long killAt, unsigned long tear);

// Writes a file of the given bytes, making its folders.
void PutFile(const std::string& path, const std::string& bytes);

// Copies the tree of from over a fresh folder to.
void CopyFresh(const std::string& from, const std::string& to);

}  // namespace killpoints
