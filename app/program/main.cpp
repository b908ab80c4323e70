// The main program: its resources, the system's facts for the start-up checks, then the
// application object's start, loop and end.
#include "app/tesvane_app.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/app_init.h"
#include "resources/frame_resources.h"
#include "resources/init_set_resources.h"
#include "resources/main_resources.h"

CTesvaneApp theApp;

int main(int argc, char** argv) {
  static int count = argc;
  AfxAddResourceSet(MainProgramResources());
  AfxAddResourceSet(FrameResources());
  AfxAddResourceSet(InitSetResources());
  if (!AfxInitLayer(count, argv)) return 1;
  theIssueTable.InitSystemInfo();
  return AfxWinMain(argc, argv);
}
