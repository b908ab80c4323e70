/*
 * Shows the query's name, the issue count and the comment, and prints a similar block on paper.
 * Create makes the window and an empty comment box; the box gets its place and text in OnPaint, so
 * a repaint is what brings changes of the query or the issue table to the screen. GetHeight gives
 * the frame the height that OnPaint's rows are laid out for. PrintInfo draws from the same query
 * and issue table but needs no window.
 */
#include "analysis/bda_info_wnd.h"

#include <cstdio>
#include <string>

#include "analysis/engine/bda_options.h"
#include "issuedata/engine/issue_table.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/control_styles.h"
#include "platform/afx/wnd_class.h"

namespace {

constexpr const char* kNameLabel = "分析クエリー";
constexpr const char* kCountLabel = "表示銘柄数";
constexpr int kMargin = 8;
constexpr int kRowGap = 13;
constexpr int kLabelAllowance = 16;
constexpr int kCommentInset = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CBDAInfoWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CBDAInfoWnd::CBDAInfoWnd(CBDAQuery* query, CFont* font, CWnd* parent) : parent_(parent), query_(query), font_(font) {}

BOOL CBDAInfoWnd::Create() {
  if (!CWnd::Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), parent_, 0)) return FALSE;
  if (!comment_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, CRect(), this,
                       kCommentId)) {
    return FALSE;
  }
  if (font_ != nullptr) comment_.SetFont(font_);
  return TRUE;
}

int CBDAInfoWnd::GetHeight() {
  CClientDC dc(this);
  CFont* old = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  const int height = dc.GetTextExtent(kNameLabel, static_cast<int>(std::char_traits<char>::length(kNameLabel))).cy;
  if (old != nullptr) dc.SelectObject(old);
  // For a text height of 12 this is 101: OnPaint puts the rows at 8-26 and 39-57 and the comment
  // frame at 70-93, with 8 pixels left below. Changes to the margins, gaps or row height there
  // must be matched here.
  return 4 * height + 53;
}

void CBDAInfoWnd::OnPaint() {
  CPaintDC dc(this);
  // Set on each paint because the frame refills the same CFont object when the display font
  // changes, and the edit control keeps only the handle it was given.
  if (font_ != nullptr) comment_.SetFont(font_);
  CRect client;
  GetClientRect(&client);
  GD_Draw3DBox(&dc, client, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  CFont* old = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const CSize label = dc.GetTextExtent(kNameLabel, static_cast<int>(std::char_traits<char>::length(kNameLabel)));
  const int rowHeight = label.cy + 6;
  // Both value boxes start where the first label's width ends, so they line up.
  const int labelRight = client.left + kMargin + label.cx + kLabelAllowance;

  char count[16];
  std::snprintf(count, sizeof count, "%d", theIssueTable.CurrentGroupCount);
  // Kept in a local because the table below stores only pointers to the characters.
  const std::string name = query_ != nullptr ? query_->GetName() : std::string();
  const struct {
    const char* label;
    const char* value;
  } rows[] = {{kNameLabel, name.c_str()}, {kCountLabel, count}};
  int top = client.top + kMargin;
  for (const auto& row : rows) {
    CRect labelRect(client.left + kMargin, top, labelRight, top + rowHeight);
    dc.DrawText(row.label, -1, &labelRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    CRect box(labelRight, top, client.right - kMargin, top + rowHeight);
    GD_Draw3DBox(&dc, box, GD_FLAT, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
    dc.DrawText(row.value, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    top += rowHeight + kRowGap;
  }
  // The old font goes back before the paint DC ends, leaving the shared display font selected
  // nowhere.
  if (old != nullptr) dc.SelectObject(old);

  CRect frame(client.left + kMargin, top, client.right - kMargin, client.bottom - kMargin);
  GD_Draw3DBox(&dc, frame, GD_FLAT, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  frame = CRect(frame.left + kCommentInset, frame.top + kCommentInset, frame.right - kCommentInset,
                frame.bottom - kCommentInset);
  comment_.MoveWindow(&frame, TRUE);
  CString shown;
  comment_.GetWindowText(shown);
  const char* text = query_ != nullptr ? query_->comment.c_str() : "";
  // Written only when it differs: setting the text again would scroll the box back to the top at
  // every repaint.
  if (shown != text) comment_.SetWindowText(text);
}

void CBDAInfoWnd::PrintInfo(CDC* dc, RECT rect) const {
  // Measured in the DC's current mapping, so the line step is in the same units as rect. Only the
  // rectangle's left and top are used; nothing here cuts a long comment at its right edge.
  const int lineHeight = dc->GetTextExtent("S", 1).cy;
  CString lines[3];
  lines[0].Format("銘柄グループ名：%s", theIssueTable.CurrentGroupName.c_str());
  lines[1].Format("銘柄数：%d", theIssueTable.CurrentGroupCount);
  lines[2].Format("コメント：%s", query_ != nullptr ? query_->comment.c_str() : "");
  for (int i = 0; i < 3; ++i) dc->TextOut(rect.left, rect.top + i * lineHeight, lines[i]);
}
