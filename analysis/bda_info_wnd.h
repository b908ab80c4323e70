// CBDAInfoWnd: the strip above the analysis list that names the query in force, counts the
// issues of the display list and shows the query's comment in a read-only box that scrolls.
#pragma once

#include "analysis/engine/bda_query.h"
#include "platform/afx/controls.h"
#include "platform/afx/dc.h"
#include "platform/afx/wnd.h"

class CBDAInfoWnd : public CWnd {
 public:
  static constexpr int kCommentId = 2972;

  CBDAInfoWnd(CBDAQuery* query, CFont* font, CWnd* parent);
  // The pane as a visible child of its parent, with the comment box in it.
  BOOL Create();
  // Four heights of "分析クエリー" in the font, plus 53 pixels.
  int GetHeight();
  // The three header lines of a printed page: group name, issue count, comment.
  void PrintInfo(CDC* dc, RECT rect) const;

  CEdit& CommentBox() { return comment_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();

 private:
  CWnd* parent_;
  CBDAQuery* query_;
  CFont* font_;
  CEdit comment_;
};
