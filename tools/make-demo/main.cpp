// Makes a ready demo under the folder given, the first time: its own settings folder
// ("<demo>/config", never the user's) and data folders, the shipped dictionary and made-up history;
// later runs keep what the user made of it, and --fresh starts it anew. With a download host, the
// files the file server serves there ("<demo>/download") and the setting that names it, at every
// run. scripts/demo.sh runs it with TESVANE_CONFIG_DIR set to the same settings folder, so the
// program started after it finds these settings. With --journal the program starts on the
// asset-management view, without it never. "--issues <n>" makes a demo of about n issues (the
// shipped ones and made-up ones) when this run makes it.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "libs/authstore/authstore.h"
#include "platform/win/known_folders.h"
#include "platform/win/own_modes.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "tools/shipped-files/demo_downloads.h"
#include "tools/shipped-files/demo_issues.h"
#include "tools/shipped-files/demo_runs.h"

namespace {

// Each long step on a line of its own, its tenths told as they are done.
void PrintProgress(const char* step, std::size_t done, std::size_t total) {
  static std::size_t tenths = 0;
  if (done == 0) {
    std::printf("make-demo: %s of %zu issues:", step, total);
    tenths = 0;
  }
  while (tenths < 10 && done * 10 >= (tenths + 1) * total) std::printf(" %zu%%", ++tenths * 10);
  if (done == total) std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Options after the folder: --journal, --fresh, --issues <n>, and a download host.
  DemoRun run;
  run.progress = PrintProgress;
  const char* host = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--journal") {
      run.journalView = true;
    } else if (std::string(argv[i]) == "--fresh") {
      run.afresh = true;
    } else if (std::string(argv[i]) == "--issues" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long issues = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0' || issues < 1 || issues > kMaxDemoIssues) argc = 0;
      run.issues = issues;
    } else if (host == nullptr) {
      host = argv[i];
    } else {
      argc = 0;
    }
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-demo <demo folder> [--journal] [--fresh] [--issues <n> (1 to %zu)] [download host]\n",
                 kMaxDemoIssues);
    return 2;
  }
  std::error_code error;
  const std::filesystem::path demo = std::filesystem::absolute(argv[1], error);
  const std::filesystem::path config = demo / "config";
  std::filesystem::create_directories(config, error);
  // The settings folder holds the demo account's password store: the user's alone, as the
  // program makes its own folders.
  if (!error && chmod(config.c_str(), kOwnFolderMode) != 0) error.assign(errno, std::generic_category());
  if (error) {
    std::fprintf(stderr, "make-demo: cannot create %s\n", config.c_str());
    return 1;
  }
  const char* configured = std::getenv("TESVANE_CONFIG_DIR");
  if (configured && std::filesystem::weakly_canonical(configured, error) != std::filesystem::weakly_canonical(config, error)) {
    std::fprintf(stderr, "make-demo: TESVANE_CONFIG_DIR is not %s; the program would not see the demo\n",
                 config.c_str());
    return 2;
  }
  SetRegistryFolder(config.string());
  SetAuthStoreFolder(config.c_str());
  // This tool lies beside the programs.
  const std::string root = Utf8ToCp932(demo.string()) + "/";
  if (!PrepareDemo(root, GetProgramFolder(), run)) return 1;
  return host == nullptr || MakeDemoDownloads(root, host) ? 0 : 1;
}
