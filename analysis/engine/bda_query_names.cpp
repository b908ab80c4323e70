/*
 * Checks names for query files: whether a name belongs to a built-in query, whether it contains a
 * path separator, and whether a folder already has a file of that name. The name tests work on
 * CP932 bytes and don't touch the disk; only the existence check does.
 */
#include "analysis/engine/bda_query_names.h"

#include "analysis/engine/bda_mgr.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

constexpr std::string_view kBuiltInNames[] = {
    "[1]Brenlow・【日足中段揉み合い上放れ】",
    "[2]Brenlow・【日足上げ足加速】",
    "[3]Brenlow・【日足リバウンド】",
};
constexpr std::string_view kExtension = ".sqi";

}  // namespace

// The comparison is exact, case included, and a bare ".sqi" is not stripped.
bool IsBuiltInQueryName(std::string_view name) {
  if (name.size() > kExtension.size() && name.substr(name.size() - kExtension.size()) == kExtension) {
    name.remove_suffix(kExtension.size());
  }
  for (std::string_view builtIn : kBuiltInNames) {
    if (name == builtIn) return true;
  }
  return false;
}

bool HasPathSeparator(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const BYTE b = static_cast<BYTE>(name[i]);
    if (IsDbcsLeadByte(b)) {
      // The trail byte of a double-byte character can equal a backslash, so it is stepped over
      // unexamined.
      ++i;
    } else if (b == '/' || b == '\\') {
      return true;
    }
  }
  return false;
}

// The folder must end with its separator, because the pattern is plain concatenation. Files with a
// skipped attribute, such as read-only or hidden, count as absent.
DWORD CBDAMgr::QueryFileExists(const char* folder, const char* name) {
  constexpr DWORD kSkipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_COMPRESSED;
  FileFinder finder;
  FileFindData found;
  const std::string pattern = std::string(folder) + "*" + std::string(kExtension);
  for (BOOL more = finder.FindFirst(pattern, found); more; more = finder.FindNext(found)) {
    if ((found.attributes & kSkipped) == 0 && Cp932CompareNoCase(found.name, name) == 0) return 1;
  }
  return 0;
}
