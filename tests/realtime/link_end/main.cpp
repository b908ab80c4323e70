// A main program's last moments with the companion, for the link's tests: it hands the companion
// a past-data request (which a companion busy in a transfer is slow to take), tells it to detach
// and close as the main window's close does, and ends the process the moment the link has ended.
// The argument is how long a send to the companion may wait for its answer, in milliseconds.
#include <unistd.h>

#include <cstdlib>

#include "platform/win/ipc_link.h"
#include "platform/win/text.h"
#include "realtime/norrow_link.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SetRemoteSendTimeout(static_cast<DWORD>(std::atoi(argv[1])));
  {
    CNorrowLink link;
    PastDataRequest request{};
    CopyToZeroField(request.folder, "/data/price/TempDt");
    if (link.SendPastDataRequest(&request) != 0) return 1;
    link.Quit();
  }
  // Nothing of the process outlives the link's end: a thread still carrying is gone with it.
  _exit(0);
}
