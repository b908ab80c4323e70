/*
 * Finds the first script line that fits a call, cuts it out of the file and hands back its code.
 * The script file itself is the only state, so each call reads it afresh and what remains serves
 * later calls. One lock spans reading, matching and rewriting; without it two threads could take
 * the same line.
 */
#include "libs/quotepull/scripted_codes.h"

#include <mutex>
#include <vector>

#include "libs/quotepull/service_files.h"
#include "platform/win/safe_write.h"
#include "platform/win/text_lines.h"

namespace {

std::mutex g_scriptMutex;

// The code of a script line when it applies to the call, else 0.
std::int32_t CodeForCall(std::string_view line, std::string_view call, std::int32_t kind) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return 0;
  std::string_view name = line.substr(0, blank);
  std::int32_t code = 0;
  // A scripted 0 is ignored, because 0 already means that no line applies.
  if (!ParseField(line.substr(blank + 1), code) || code == 0) return 0;
  const std::size_t colon = name.find(':');
  if (colon != std::string_view::npos) {
    std::int32_t wanted = 0;
    // "ObtainRealData:3 31201" fits only kind 3; without ":3" it fits any kind.
    if (!ParseField(name.substr(colon + 1), wanted) || wanted != kind) return 0;
    name = name.substr(0, colon);
  }
  return name == call ? code : 0;
}

}  // namespace

std::int32_t TakeScriptedCode(const std::string& serviceFolder, std::string_view call, std::int32_t kind) {
  std::lock_guard<std::mutex> hold(g_scriptMutex);
  const std::string path = JoinPath(serviceFolder, "script.txt");
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty() || line.front() == '#') continue;
    const std::int32_t code = CodeForCall(line, call, kind);
    if (code == 0) continue;
    const std::size_t start = lines.LineStart();
    // The cut runs through the line feed, or to the end of the text for an unterminated last line,
    // so no blank line is left behind.
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string rest = std::string(text.substr(0, start)) + std::string(text.substr(end));
    // A script that cannot be rewritten would give the same code at every call: the line is
    // then not taken.
    return WriteFileSafely(path, rest.data(), rest.size(), false) ? code : 0;
  }
  return 0;
}
