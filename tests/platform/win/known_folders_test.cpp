#include "platform/win/known_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/support/scratch_folder.h"

namespace {

// Sets an environment variable for one test and restores it afterwards.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KnownFolders, ProgramFolderHoldsTheRunningProgram) {
  std::string folder = GetProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(GetProgramFilePath().rfind(folder, 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(GetProgramFilePath()));
}

TEST(KnownFolders, DocumentsFolderFollowsUserDirs) {
  ScratchFolder dir;
  EnvOverride home("HOME", "/home/tester");
  EnvOverride config("XDG_CONFIG_HOME", dir.path().c_str());
  EXPECT_EQ(GetDocumentsFolder(), "/home/tester/Documents");

  dir.Put("user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/" +
                                std::string(reinterpret_cast<const char*>(u8"文書")) + "/\"\n");
  EXPECT_EQ(GetDocumentsFolder(), "/home/tester/文書");
  dir.Put("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n");
  EXPECT_EQ(GetDocumentsFolder(), "/data/docs");

  EnvOverride noHome("HOME", nullptr);
  EXPECT_EQ(GetDocumentsFolder(), "");
}

TEST(KnownFolders, SettingsFolderPrecedence) {
  EnvOverride home("HOME", "/home/tester");
  EnvOverride config("XDG_CONFIG_HOME", nullptr);
  EnvOverride own("TESVANE_CONFIG_DIR", nullptr);
  EXPECT_EQ(GetSettingsFolder(), "/home/tester/.config/tesvane/");
  {
    EnvOverride relative("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
    EXPECT_EQ(GetSettingsFolder(), "/home/tester/.config/tesvane/");
  }
  EnvOverride xdg("XDG_CONFIG_HOME", "/xdg");
  EXPECT_EQ(GetSettingsFolder(), "/xdg/tesvane/");
  EnvOverride set("TESVANE_CONFIG_DIR", "/settings");
  EXPECT_EQ(GetSettingsFolder(), "/settings/");
}

}  // namespace
