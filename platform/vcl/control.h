// TControl: a component drawn in its form's client area (label, image, status bar). Each is a
// child window of the form with a backing image, painted by the control.
#pragma once

#include <memory>

#include "platform/vcl/component.h"
#include "platform/win/types.h"

class CDC;
class TForm;
class ControlWindow;

class TControl : public TComponent {
 public:
  // A control of the form (which owns it); its window is made with the form's.
  explicit TControl(TForm* form);
  ~TControl() override;

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Marks the control for painting; Repaint paints it now.
  void Invalidate();
  void Repaint();
  // The control's window, 0 before the form's window is made.
  HWND Handle() const;
  TForm* Form() const { return form_; }

  // For the form: makes the window as a child of the form's; then follows the form's client size.
  void CreateHandle();
  virtual void FormResized(int clientWidth, int clientHeight) {}
  // For the form: its font changed.
  virtual void FontChanged() { Invalidate(); }
  // For the control's window: draws the whole control.
  virtual void Paint(CDC& dc) = 0;

 protected:
  // Called once the window exists (a label measures its text then).
  virtual void HandleCreated() {}

 private:
  TForm* form_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::unique_ptr<ControlWindow> window_;
};
