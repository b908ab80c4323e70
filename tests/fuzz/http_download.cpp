// One file of a download order as the companion fetches it: the two parts of the input are the
// name asked for and the server's whole answer (status line, headers, body), which the loopback
// server sends as it stands. Whatever comes back, the file appears only when the fetch says it
// was written, nothing lands outside the order's folder, no temporary stays, and a failed fetch
// leaves an older file of that name as it was.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>

#include "companion/engine/http_file.h"
#include "platform/win/paths.h"
#include "tests/fuzz/fuzz_input.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

constexpr char kOld[] = "older file";

bool StartsLocation(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  return start != std::string_view::npos && line.size() - start >= 8 && strncasecmp(line.data() + start, "location", 8) == 0;
}

// The answer with every redirect sent back to the server itself, so that no input makes the fetch
// leave the loopback address; lines folded onto a location line go with it.
std::string KeptAtHome(std::string_view answer) {
  std::string out;
  bool inLocation = false;
  for (std::size_t start = 0; start < answer.size();) {
    const std::size_t end = std::min(answer.find('\n', start), answer.size());
    const std::string_view line = answer.substr(start, end - start + (end < answer.size() ? 1 : 0));
    const bool folded = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    if (StartsLocation(line)) {
      out += "Location: /again\r\n";
      inLocation = true;
    } else if (!(inLocation && folded)) {
      out += line;
      inLocation = false;
    }
    start = end + 1;
  }
  return out;
}

std::size_t EntriesOf(const std::string& folder) {
  const std::filesystem::directory_iterator entries(folder);
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

std::string Content(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const auto [asked, answer] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  // Names travel in zero-ended fields of 64 bytes.
  const std::string name(asked.substr(0, std::min({asked.find('\0'), asked.size(), std::size_t{63}})));
  const std::string local = fuzz::Folder() + "local/";
  std::filesystem::create_directories(fuzz::Folder() + "site");
  std::filesystem::create_directories(local);
  // Names are CP932; the file system holds their UTF-8 spelling.
  const std::filesystem::path target = ResolvePath(local + name);
  std::error_code error;
  const bool hadOld = !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
                      (std::ofstream(target, std::ios::binary) << kOld) && std::filesystem::is_regular_file(target, error);

  LoopbackFileServer server(fuzz::Folder() + "site");
  if (!server.Start()) std::abort();
  server.AnswerEveryRequest(KeptAtHome(answer));
  const int result = HttpGetToFile(server.Host(), "/data/sample/" + name, local, name);
  server.Stop();

  if (result != 0 && result != 1) std::abort();
  if (EntriesOf(fuzz::Folder()) != 2) std::abort();  // the fetch wrote beside the order's folder
  if (EntriesOf(local) != (result == 0 || hadOld ? 1u : 0u)) std::abort();  // a temporary, or a second file
  if (result == 0 && !std::filesystem::is_regular_file(target, error)) std::abort();
  if (result == 1 && hadOld && Content(target) != kOld) std::abort();
  return 0;
}
