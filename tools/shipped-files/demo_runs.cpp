#include "tools/shipped-files/demo_runs.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"
#include "tools/shipped-files/demo_folder.h"

namespace {

// Written once the demo is whole: a make cut short is made again at the next run.
constexpr const char* kMadeMark = "demo-made";
constexpr std::string_view kMadeText = "made by make-demo; kept until a run starts it afresh\n";
// What a made demo holds that the user's runs change: the settings folder's contents (registry
// and service-account store), the data folders and the data service.
constexpr const char* kKeptFolders[] = {"config", "data", "service"};

constexpr DWORD kViewBits = 0x1F00;
constexpr DWORD kAssetView = 0x1000;
constexpr DWORD kBoardView = 0x400;

bool Failed(const char* step, const std::string& what) {
  std::fprintf(stderr, "make-demo: %s failed (%s)\n", step, what.c_str());
  return false;
}

bool RemoveKeptDemo(const std::string& demo) {
  const std::filesystem::path root(Cp932ToUtf8(demo));
  std::error_code error;
  std::filesystem::remove(root / kMadeMark, error);
  for (const char* folder : kKeptFolders) {
    const std::filesystem::path path = root / folder;
    // The settings folder itself stays: the tool has pointed the registry at it.
    if (std::string_view(folder) == "config") {
      for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        std::filesystem::remove_all(entry.path(), error);
        if (error) break;  // the next entry's success would hide it
      }
    } else {
      std::filesystem::remove_all(path, error);
    }
    if (error) return Failed("removing the kept demo", path.string() + ": " + error.message());
  }
  return true;
}

bool SetStartView(bool journalView) {
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  const DWORD saved = profile.GetProfileInt("Common", "ChildWndFlg", 0x433);
  DWORD views = saved;
  if (journalView) {
    views = (saved & ~kViewBits) | kAssetView;
  } else if (saved & kAssetView) {
    views = (saved & ~kViewBits) | kBoardView;
  }
  if (views == saved || profile.WriteProfileInt("Common", "ChildWndFlg", static_cast<int>(views))) return true;
  return Failed("the start view", "ChildWndFlg");
}

}  // namespace

bool PrepareDemo(const std::string& demo, const std::string& programFolder, const DemoRun& run) {
  const std::string mark = demo + kMadeMark;
  if (run.afresh && !RemoveKeptDemo(demo)) return false;
  if (GetFileAttributes(mark) == INVALID_FILE_ATTRIBUTES) {
    if (!MakeDemoFolder(demo, programFolder, run.issues, run.progress)) return false;
    if (!WriteFileSafely(mark, kMadeText.data(), kMadeText.size(), true)) return Failed("the made mark", mark);
  }
  return SetStartView(run.journalView);
}
