// The companion program: one instance per user. A second start brings the first one's window
// forward and ends with exit code 1; the command line is not read.
#include "companion/norrow_main.h"
#include "platform/vcl/application.h"
#include "platform/win/message_queue.h"
#include "platform/win/single_instance.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"

int main(int argc, char** argv) {
  InstanceMark mark;
  if (!mark.Create("Norrow")) return 1;
  if (mark.AlreadyExists()) {
    // The first one restores its window when it is minimised and comes to the foreground.
    if (HWND first = FindWindow(kNorrowWindowClass, kNorrowWindowTitle)) PostMessage(first, WM_SYSCOMMAND, SC_RESTORE, 0);
    return 1;
  }
  if (!Application->Initialize(argc, argv)) return 1;
  Application->Title = kNorrowWindowTitle;
  TNorrowMain* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  mark.Close();
  return 0;
}
