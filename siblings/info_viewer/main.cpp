// The information viewer's stand-in: started on a web address, titled "企業情報"; the main program
// then hands it a record of five texts (WM_COPYDATA) and its page kind (0x1710). The first text
// names the page: a support page retitles the window "サポート情報", which the main program's close
// looks for as well. Everything received is listed.
#include <cstdio>

#include "platform/vcl/application.h"
#include "siblings/info_handover.h"
#include "siblings/received_log_form.h"

namespace {

constexpr UINT kInfoViewerNotice = 0x1710;
constexpr const char kCompanyTitle[] = "企業情報";
constexpr const char kSupportTitle[] = "サポート情報";

class TSolvik : public ReceivedLogForm {
 public:
  TSolvik() : ReceivedLogForm("TSolvik", kCompanyTitle) {
    ListMessage(kInfoViewerNotice);
    SetMessageHandler(WM_COPYDATA, [this](TMessage& m) { m.Result = Receive(m); });
  }

 private:
  // TRUE for the record; anything else is listed as refused and answered FALSE.
  LRESULT Receive(const TMessage& m) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(m.LParam);
    std::vector<std::string> texts;
    if (block == nullptr || !ReadInfoHandover(block->dwData, block->lpData, block->cbData, &texts)) {
      char line[80];
      std::snprintf(line, sizeof line, "受け取れないデータ (種類 %lu, %lu バイト)",
                    block ? static_cast<unsigned long>(block->dwData) : 0UL,
                    block ? static_cast<unsigned long>(block->cbData) : 0UL);
      AddLine(line);
      return FALSE;
    }
    AddLine("テキスト " + std::to_string(texts.size()) + " 件");
    for (const std::string& text : texts) AddLine("  " + text);
    if (!texts.empty() && (texts[0] == kSupportTitle || texts[0] == kCompanyTitle)) SetCaption(texts[0]);
    return TRUE;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!Application->Initialize(argc, argv)) return 1;
  Application->Title = kCompanyTitle;
  TSolvik* form = nullptr;
  Application->CreateForm(form);
  form->AddLine("アドレス: " + ArgumentsLine(argc, argv));
  Application->Run();
  return 0;
}
