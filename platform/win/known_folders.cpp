/*
 * Finds the program's own path from the /proc/self/exe link and the documents folder from the
 * environment and the XDG user-dirs file. Paths stay UTF-8 inside and become CP932 only as the
 * public functions return them, so each result is converted exactly once. When the link or HOME
 * gives nothing, the result is an empty string.
 */
#include "platform/win/known_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/win/paths.h"
#include "platform/win/text.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string WithTrailingSlash(std::string path) {
  // path must not be empty, as back() has no character to read then.
  if (path.back() != '/') path += '/';
  return path;
}

// XDG variables must hold absolute paths; anything else counts as unset.
std::string XdgConfigHome(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return config;
  return home.empty() ? "" : home + "/.config";
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path.
std::string DocumentsFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::size_t close = line.find('"', key.size());
    if (close == std::string::npos) continue;
    std::string value = line.substr(key.size(), close - key.size());
    // With home /home/u, $HOME/Docs gives /home/u/Docs, while $HOMEX/Docs is not taken for $HOME
    // and is passed over.
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) return home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

std::string ProgramFile() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts a long path silently, so a full buffer may hold only part of it and counts as
  // unknown.
  if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

std::string GetProgramFilePath() { return Utf8ToCp932(ProgramFile()); }

std::string GetProgramFolder() {
  std::string file = ProgramFile();
  if (file.empty()) return {};
  return Utf8ToCp932(WithTrailingSlash(ParentOfPath(file)));
}

std::string GetDocumentsFolder() {
  std::string home = WithoutTrailingSlash(Env("HOME"));
  if (home.empty()) return {};
  std::string documents = DocumentsFromUserDirs(XdgConfigHome(home) + "/user-dirs.dirs", home);
  if (documents.empty()) documents = home + "/Documents";
  return Utf8ToCp932(WithoutTrailingSlash(documents));
}
