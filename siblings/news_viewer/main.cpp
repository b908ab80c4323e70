// The news viewer's stand-in: the window the main program finds by class and title, started with
// the news page's address, told of the main window's minimising and restoring (0x1700) and closed
// with it. It lists the address and every message.
#include "platform/vcl/application.h"
#include "siblings/received_log_form.h"

namespace {

constexpr UINT kNewsViewerNotice = 0x1700;

class TPelgrin2 : public ReceivedLogForm {
 public:
  TPelgrin2() : ReceivedLogForm("TPelgrin2", "Brenlow速報") { ListMessage(kNewsViewerNotice); }
};

}  // namespace

int main(int argc, char** argv) {
  if (!Application->Initialize(argc, argv)) return 1;
  Application->Title = "Brenlow速報";
  TPelgrin2* form = nullptr;
  Application->CreateForm(form);
  form->AddLine("アドレス: " + ArgumentsLine(argc, argv));
  Application->Run();
  return 0;
}
