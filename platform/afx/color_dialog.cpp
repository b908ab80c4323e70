/*
 * Shows a colour dialog for a CHOOSECOLOR request, either from scripted fields or with Qt's own
 * dialog. ChooseColor fills a CommonDialogRun with callbacks for both ways and leaves the running
 * to AfxRunCommonDialog; both write the choice to rgbResult and leave it alone when there is none.
 * CColorDialog wraps the same call and lends it one custom colour array shared by its instances.
 */
#include "platform/afx/color_dialog.h"

#include <QColorDialog>

#include "platform/afx/common_dialog_run.h"
#include "platform/afx/ddx.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"

namespace {

constexpr int kCustomColors = 16;

// A COLORREF has red in its low byte, so the parts are passed one by one: 0x000000FF is pure red.
QColor QtColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF ColorRefOfQColor(const QColor& c) {
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

// Starts from the initial colour's parts and replaces those the script names. With start
// 0x00102030 and COLOR_RED "255" the result is 0x001020FF. A field that does not parse or exceeds
// 255 fails the whole dialog before rgbResult is written.
bool AcceptScripted(CHOOSECOLOR* cc, COLORREF start, const ScriptedFields& fields) {
  int parts[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
  const int ids[3] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
  for (int i = 0; i < 3; ++i) {
    auto typed = fields.find(ids[i]);
    if (typed == fields.end()) continue;
    long long v = 0;
    if (!AfxParseInteger(typed->second.c_str(), false, &v) || v > 255) {
      testhooks::ReportFailure("the colour dialog takes 0 to 255, not \"" + Cp932ToUtf8(typed->second) + "\"");
      return false;
    }
    parts[i] = static_cast<int>(v);
  }
  cc->rgbResult = RGB(static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]), static_cast<BYTE>(parts[2]));
  return true;
}

bool RunQt(CHOOSECOLOR* cc, COLORREF start, const std::string& caption, QWidget* owner) {
  if (cc->lpCustColors != nullptr) {
    // Qt keeps custom colours for the dialog class, not for one dialog, so they are loaded before
    // it is built.
    for (int i = 0; i < kCustomColors; ++i) QColorDialog::setCustomColor(i, QtColor(cc->lpCustColors[i]));
  }
  QColorDialog dialog(QtColor(start), owner);
  dialog.setWindowTitle(QStringFromCp932(caption));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  const bool chosen = dialog.exec() == QDialog::Accepted;
  if (chosen) cc->rgbResult = ColorRefOfQColor(dialog.selectedColor());
  // Copied back after a cancel too: custom colours the user edited are kept without a choice.
  if (cc->lpCustColors != nullptr) {
    for (int i = 0; i < kCustomColors; ++i) cc->lpCustColors[i] = ColorRefOfQColor(QColorDialog::customColor(i));
  }
  return chosen;
}

}  // namespace

BOOL ChooseColor(CHOOSECOLOR* cc) {
  if (cc == nullptr) return FALSE;
  const COLORREF start = (cc->Flags & CC_RGBINIT) ? cc->rgbResult & 0xFFFFFF : 0;
  CommonDialogRun run;
  run.kind = CommonDialogKind::Color;
  run.caption = Utf8ToCp932("色の設定");
  run.owner = cc->hwndOwner;
  run.request = cc;
  ScriptedFields typed;
  // The callbacks hold references to this call's locals, so they must not be used after it
  // returns.
  run.enter = [&](HWND, const ScriptedFields& fields) { typed = fields; };
  run.accept = [&] { return AcceptScripted(cc, start, typed); };
  run.runQt = [&](HWND, QWidget* owner) { return RunQt(cc, start, run.caption, owner); };
  return AfxRunCommonDialog(run) ? TRUE : FALSE;
}

const CHOOSECOLOR* AfxShownColorDialog(HWND window) {
  return static_cast<const CHOOSECOLOR*>(AfxCommonDialogRequest(window, CommonDialogKind::Color));
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_cc.rgbResult = initial;
  m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
  m_cc.lpCustColors = GetSavedCustomColors();
}

INT_PTR CColorDialog::DoModal() {
  // Read here and not in the constructor, so the parent's window may be created in between.
  if (m_pParentWnd != nullptr) m_cc.hwndOwner = m_pParentWnd->m_hWnd;
  return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  // White, as Win32 starts them.
  static COLORREF colors[kCustomColors] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                           0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                           0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  return colors;
}
