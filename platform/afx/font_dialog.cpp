/*
 * Lets the user pick a font into a LOGFONT, through Qt's font dialog or scripted fields, with
 * CFontDialog as the class around it. Both ways start from the same LOGFONT, change a copy and
 * store it in the caller's structure on success. SetFace and SetSize are shared by both, so face
 * names, character set and height come out alike. Sizes travel as tenths of a point and are turned
 * into pixels at 96 dpi.
 */
#include "platform/afx/font_dialog.h"

#include <QFontDialog>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/afx/common_dialog_run.h"
#include "platform/afx/font_faces.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"

namespace {

// The installed faces that stand for the Japanese system faces, and those faces' names.
struct SystemFace {
  const char* family;
  const char* face;  // UTF-8
};
// Several installed families may stand for one face: both "Ume P Gothic" and "IPAPGothic" are
// stored under the same name.
constexpr SystemFace kSystemFaces[] = {
    {"IPAGothic", "ＭＳ ゴシック"},          {"Ume P Gothic", "ＭＳ Ｐゴシック"}, {"IPAPGothic", "ＭＳ Ｐゴシック"},
    {"Ume UI Gothic", "ＭＳ UI ゴシック"}, {"IPAMincho", "ＭＳ 明朝"},         {"IPAPMincho", "ＭＳ Ｐ明朝"}};

// The name a LOGFONT stores for a face chosen or typed: a system face (in any spelling) or the
// family standing for one becomes the system face's name; others stay as they are.
std::string StoredFace(const std::string& cp932Face, bool* systemFace) {
  // Both sides of the comparison are folded, so differences of spelling that FoldFaceName removes
  // do not matter.
  const QString folded = FoldFaceName(QStringFromCp932(cp932Face));
  for (const SystemFace& s : kSystemFaces) {
    if (folded == FoldFaceName(QString::fromUtf8(s.face)) || folded == FoldFaceName(QString::fromLatin1(s.family))) {
      *systemFace = true;
      return Utf8ToCp932(s.face);
    }
  }
  *systemFace = false;
  return cp932Face;
}

void SetFace(LOGFONT& lf, const std::string& cp932Face) {
  bool system = false;
  CopyToZeroField(lf.lfFaceName, StoredFace(cp932Face, &system));
  // Other faces keep the character set the LOGFONT already had.
  if (system) lf.lfCharSet = SHIFTJIS_CHARSET;
}

// Tenths of a point of a LOGFONT's height at 96 dpi (0 is the layer's default 12 pixels).
int TenthsOf(const LOGFONT& lf) {
  // The sign of the height is dropped. 12 pixels give 12 * 720 / 96 = 90 tenths, which is 9
  // points.
  const long pixels = lf.lfHeight == 0 ? 12 : std::labs(lf.lfHeight);
  return static_cast<int>(std::lround(pixels * 720.0 / 96.0));
}

void SetSize(LOGFONT& lf, CHOOSEFONT* cf, int tenths) {
  cf->iPointSize = tenths;
  // A negative height asks for the character height without the internal leading: 105 tenths give
  // 105 * 96 / 720 = 14, stored as -14. The width is set to 0 so that it follows the new height.
  lf.lfHeight = -static_cast<LONG>(std::lround(tenths * 96.0 / 720.0));
  lf.lfWidth = 0;
}

// "9", "10.5": tenths of a point from 1 to 1638 points, as the dialog accepts; -1 otherwise.
int ParsePoints(const std::string& text) {
  char* end = nullptr;
  const double points = std::strtod(text.c_str(), &end);
  // The range test is written as a negation so that "nan", which strtod accepts, fails it too.
  // Text left over after the number, as in "10pt", is refused.
  if (text.empty() || end == nullptr || *end != '\0' || !(points >= 1.0 && points <= 1638.0)) return -1;
  return static_cast<int>(std::lround(points * 10.0));
}

bool AcceptScripted(CHOOSEFONT* cf, const LOGFONT& start, const ScriptedFields& fields) {
  // Works on a copy, so a bad field leaves the caller's LOGFONT and point size untouched.
  LOGFONT lf = start;
  int tenths = TenthsOf(start);
  for (const auto& [id, value] : fields) {
    switch (id) {
      case cmb1:
        SetFace(lf, value);
        break;
      case cmb2: {
        const std::string s = Cp932ToUtf8(value);
        if (s != "標準" && s != "斜体" && s != "太字" && s != "太字 斜体") {
          testhooks::ReportFailure("the font dialog has no style \"" + s + "\"");
          return false;
        }
        // Bold is always written first, so a test of the start is enough: "太字 斜体" sets both weight
        // and italic, and "斜体" sets italic with normal weight.
        lf.lfWeight = s.rfind("太字", 0) == 0 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = s.find("斜体") != std::string::npos ? 1 : 0;
        break;
      }
      case cmb3:
        tenths = ParsePoints(value);
        if (tenths < 0) {
          testhooks::ReportFailure("the font dialog has no size \"" + Cp932ToUtf8(value) + "\"");
          return false;
        }
        break;
      case chx1:
        lf.lfStrikeOut = value == "1" ? 1 : 0;
        break;
      case chx2:
        lf.lfUnderline = value == "1" ? 1 : 0;
        break;
      default:
        testhooks::ReportFailure("the font dialog has no box " + std::to_string(id));
        return false;
    }
  }
  // Runs even when no size was entered, so iPointSize matches the height in each accepted result.
  SetSize(lf, cf, tenths);
  *cf->lpLogFont = lf;
  return true;
}

bool RunQt(CHOOSEFONT* cf, const LOGFONT& start, const std::string& caption, QWidget* owner) {
  QFont initial = QFontOfLogFont(start);
  // Gives the font a size in points, since pointSizeF is -1 for a font sized in pixels.
  initial.setPointSizeF(TenthsOf(start) / 10.0);
  QFontDialog dialog(initial, owner);
  dialog.setWindowTitle(QStringFromCp932(caption));
  QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
  if (cf->Flags & CF_FIXEDPITCHONLY) options |= QFontDialog::MonospacedFonts;
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  // Starts from the initial LOGFONT so that fields the dialog does not offer keep their values.
  LOGFONT lf = start;
  SetFace(lf, Cp932FromQString(chosen.family()));
  // Qt has more weights than the two stored here: DemiBold and heavier become bold, and lighter
  // ones normal.
  lf.lfWeight = chosen.weight() >= QFont::DemiBold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = chosen.italic() ? 1 : 0;
  lf.lfUnderline = chosen.underline() ? 1 : 0;
  lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
  SetSize(lf, cf, static_cast<int>(std::lround(chosen.pointSizeF() * 10.0)));
  *cf->lpLogFont = lf;
  return true;
}

}  // namespace

BOOL ChooseFont(CHOOSEFONT* cf) {
  if (cf == nullptr || cf->lpLogFont == nullptr) return FALSE;
  // Without CF_INITTOLOGFONTSTRUCT the caller's LOGFONT is output alone and its content is not
  // read.
  LOGFONT start = (cf->Flags & CF_INITTOLOGFONTSTRUCT) ? *cf->lpLogFont : DefaultLogFont();
  CommonDialogRun run;
  run.kind = CommonDialogKind::Font;
  run.caption = Utf8ToCp932("フォント");
  run.owner = cf->hwndOwner;
  run.request = cf;
  ScriptedFields typed;
  run.enter = [&](HWND, const ScriptedFields& fields) { typed = fields; };
  run.accept = [&] { return AcceptScripted(cf, start, typed); };
  run.runQt = [&](HWND, QWidget* owner) { return RunQt(cf, start, run.caption, owner); };
  return AfxRunCommonDialog(run) ? TRUE : FALSE;
}

// ChooseFont stores its CHOOSEFONT as the request of this kind, which makes the cast valid.
const CHOOSEFONT* AfxShownFontDialog(HWND window) {
  return static_cast<const CHOOSEFONT*>(AfxCommonDialogRequest(window, CommonDialogKind::Font));
}

// Without an initial font m_lf stays zeroed and the flag is not added here, so ChooseFont starts
// from the default font unless the caller's flags say otherwise.
CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CDC*, CWnd* parent) : CCommonDialog(parent), m_lf() {
  m_cf.Flags = flags;
  if (initial != nullptr) {
    m_lf = *initial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    m_cf.iPointSize = TenthsOf(m_lf);
  }
  m_cf.lpLogFont = &m_lf;
}

INT_PTR CFontDialog::DoModal() {
  if (m_pParentWnd != nullptr) m_cf.hwndOwner = m_pParentWnd->m_hWnd;
  // Points the request at this object's own m_lf for each run, because GetCurrentFont and
  // GetFaceName read the result there.
  m_cf.lpLogFont = &m_lf;
  return ChooseFont(&m_cf) ? IDOK : IDCANCEL;
}

// Before DoModal, or after a cancel, this is the initial font, or a zeroed LOGFONT if none was
// given.
void CFontDialog::GetCurrentFont(LOGFONT* font) const {
  if (font != nullptr) *font = m_lf;
}

CString CFontDialog::GetFaceName() const { return CString(m_lf.lfFaceName); }
