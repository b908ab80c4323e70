// TStatusBar: the strip along the bottom of the form, split into panels of given widths, each
// with a text. It follows the form's width.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/control.h"

class TStatusBar;

class TStatusPanel {
 public:
  explicit TStatusPanel(TStatusBar* bar) : bar_(bar) {}
  int Width() const { return width_; }
  void SetWidth(int width);
  const std::string& Text() const { return text_; }
  // A CP932 text; the bar shows it when it next paints (Repaint on the bar shows it now).
  void SetText(const std::string& text);

 private:
  TStatusBar* bar_;
  int width_ = 50;
  std::string text_;
};

class TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
  TStatusPanel* Add();
  int Count() const { return static_cast<int>(panels_.size()); }
  // The panel at index, nullptr outside 0..Count()-1.
  TStatusPanel* Items(int index) const;
  TStatusPanel* operator[](int index) const { return Items(index); }

 private:
  TStatusBar* bar_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

class TStatusBar : public TControl {
 public:
  static constexpr int kHeight = 19;

  explicit TStatusBar(TForm* form);

  TStatusPanels& Panels() { return panels_; }

  void FormResized(int clientWidth, int clientHeight) override;
  void Paint(CDC& dc) override;

 private:
  TStatusPanels panels_;
};
