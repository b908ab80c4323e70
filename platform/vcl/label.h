// TLabel: a text on the form, in the form's font. With AutoSize (the default) the label takes the
// size of its text whenever the text changes.
#pragma once

#include <string>

#include "platform/vcl/control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TForm* form, const std::string& caption = "");

  const std::string& Caption() const { return caption_; }
  // A CP932 text; "\r\n" or "\n" starts a new line, "&x" underlines x unless ShowAccelChar is off.
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  void SetShowAccelChar(bool show);

  void Paint(CDC& dc) override;
  void FontChanged() override;

 protected:
  void HandleCreated() override { AdjustSize(); }

 private:
  UINT TextFormat() const;
  void AdjustSize();

  std::string caption_;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
};
