// The other process of the form tests, on the system services only:
//   vcl_probe find <class> <title>                  exit 0 when the window is there, 1 when not
//   vcl_probe copydata <class> <kind> <text>        sends the text (with its terminator) as a
//                                                   copy-data block; exits with the answer
//   vcl_probe post <class> <message> <wParam> <lParam>  posts; exit 0 when posted
// Arguments arrive as UTF-8; window texts are CP932.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/message_queue.h"
#include "platform/win/text.h"
#include "platform/win/window_records.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  const std::string className = Utf8ToCp932(argv[2]);
  if (command == "find" && argc == 4) {
    return FindWindow(className.c_str(), Utf8ToCp932(argv[3]).c_str()) != 0 ? 0 : 1;
  }
  const HWND hwnd = FindWindow(className.c_str(), nullptr);
  if (hwnd == 0) return 3;
  if (command == "copydata" && argc == 5) {
    const std::string text = Utf8ToCp932(argv[4]);
    COPYDATASTRUCT block{static_cast<ULONG_PTR>(std::strtoul(argv[3], nullptr, 0)),
                         static_cast<DWORD>(text.size() + 1), const_cast<char*>(text.c_str())};
    return static_cast<int>(SendMessage(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)));
  }
  if (command == "post" && argc == 6) {
    return PostMessage(hwnd, static_cast<UINT>(std::strtoul(argv[3], nullptr, 0)),
                       static_cast<WPARAM>(std::strtoul(argv[4], nullptr, 0)),
                       static_cast<LPARAM>(std::strtol(argv[5], nullptr, 0)))
               ? 0
               : 4;
  }
  return 2;
}
