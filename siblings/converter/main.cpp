// The converter's stand-in: started with its option ("/...") after the main program has left the
// hand-off record, it lists the record, converts nothing, tells the record's window that it is
// done (WM_USER+256) and closes itself after a moment. Exit code 0 when the window was told.
#include <cstdio>

#include "converter_handoff.h"
#include "platform/vcl/application.h"
#include "platform/vcl/timer.h"
#include "platform/win/message_queue.h"
#include "siblings/received_log_form.h"

namespace {

constexpr UINT kConversionDone = WM_USER + 256;
// Long enough for a person (or a test) to see the window.
constexpr UINT kShownMs = 2000;

class TRowmill : public ReceivedLogForm {
 public:
  TRowmill() : ReceivedLogForm("TRowmill", "Rowmill") {
    closer_ = new TTimer(this);
    closer_->SetInterval(kShownMs);
    closer_->OnTimer = [this] {
      closer_->SetEnabled(false);
      Close();
    };
  }

  // Lists the option and the record and tells its window; true when the window was told.
  bool Convert(const std::string& option) {
    AddLine("オプション: " + option);
    ConverterHandoff handoff;
    if (!ReadConverterHandoff(&handoff)) {
      AddLine("受け渡しの記録がありません");
      return false;
    }
    AddLine("DayDtPath: " + handoff.dayDtPath);
    AddLine("CnvDtPath: " + handoff.cnvDtPath);
    AddLine("DicPath: " + handoff.dicPath);
    char line[64];
    std::snprintf(line, sizeof line, "ConvertFlag: %lu", static_cast<unsigned long>(handoff.convertFlag));
    AddLine(line);
    const HWND target = handoff.wndHandle;
    const bool told = target != 0 && PostMessage(target, kConversionDone, 0, 0);
    std::snprintf(line, sizeof line, told ? "ウィンドウ %08X に完了を通知しました" : "ウィンドウ %08X がありません",
                  static_cast<unsigned>(target));
    AddLine(line);
    return told;
  }

 private:
  TTimer* closer_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!Application->Initialize(argc, argv)) return 1;
  Application->Title = "Rowmill";
  TRowmill* form = nullptr;
  Application->CreateForm(form);
  const bool told = form->Convert(ArgumentsLine(argc, argv));
  Application->Run();
  return told ? 0 : 1;
}
