/*
 * Keeps the progress bar's range, position and step in the CProgressCtrl object and copies range
 * and position to a Qt bar whenever they change. The members are the truth and the widget only
 * shows them, so values set before Create are kept and appear once the bar exists. Methods and
 * window messages share the same setters, which hold the position within the range.
 */
#include <QProgressBar>
#include <algorithm>

#include "platform/afx/common_controls.h"
#include "platform/afx/control_impl.h"

namespace {

void Show(const CProgressCtrl* c, int lower, int upper, int pos) {
  if (auto* bar = ControlWidget<QProgressBar>(c)) {
    // The ends may be given in reverse, which Qt does not accept, so they are sorted here. The
    // range goes first because QProgressBar ignores a value outside its current range.
    bar->setRange(std::min(lower, upper), std::max(lower, upper));
    bar->setValue(pos);
  }
}

}  // namespace

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* bar = new QProgressBar;
  bar->setTextVisible(false);
  bar->setOrientation((style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
  if (!AfxCreateControl(this, bar, "", style, rect, parent, id)) return FALSE;
  Show(this, lower_, upper_, pos_);
  return TRUE;
}

void CProgressCtrl::SetRange(short lower, short upper) { SetRange32(lower, upper); }

void CProgressCtrl::SetRange32(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  // A position outside the new range moves to the nearer end: 80 becomes 50 when the range shrinks
  // to 0 to 50.
  pos_ = std::clamp(pos_, std::min(lower, upper), std::max(lower, upper));
  Show(this, lower_, upper_, pos_);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = lower_;
  upper = upper_;
}

int CProgressCtrl::SetPos(int pos) {
  const int old = pos_;
  pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
  Show(this, lower_, upper_, pos_);
  return old;
}

int CProgressCtrl::GetPos() const { return pos_; }

int CProgressCtrl::OffsetPos(int delta) { return SetPos(pos_ + delta); }

int CProgressCtrl::SetStep(int step) {
  const int old = step_;
  step_ = step;
  return old;
}

int CProgressCtrl::StepIt() {
  const int old = pos_;
  // With a range of 0 to 100, position 95 and step 10, next is 105 and the bar goes to 5. A
  // negative step does not wrap: SetPos stops it at the lower end.
  const int next = pos_ + step_;
  // As in Win32 the bar wraps round: past the upper end it starts again from the lower one.
  SetPos(next > std::max(lower_, upper_) ? std::min(lower_, upper_) + (next - std::max(lower_, upper_))
                                          : next);
  return old;
}

LRESULT CProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE: {
      // The old range is packed before SetRange32 overwrites it, lower end in the low word and
      // upper end in the high word.
      const int old = MAKELONG(static_cast<WORD>(lower_), static_cast<WORD>(upper_));
      // Two unsigned words: the message reaches 65535, the short-typed SetRange only 32767.
      SetRange32(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
      return old;
    }
    case PBM_SETRANGE32: {
      const int old = MAKELONG(static_cast<WORD>(lower_), static_cast<WORD>(upper_));
      SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
      return old;
    }
    case PBM_GETRANGE: return wParam ? lower_ : upper_;
    case PBM_SETPOS: return SetPos(static_cast<int>(wParam));
    case PBM_GETPOS: return pos_;
    case PBM_DELTAPOS: return OffsetPos(static_cast<int>(wParam));
    case PBM_SETSTEP: return SetStep(static_cast<int>(wParam));
    case PBM_STEPIT: return StepIt();
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}
