// CDealFilterBar: the owner-drawn strip at the top of the asset window. It shows the trade file's
// name and the five filters of the journal's rows (buy year, settle year, order kind, state, tax
// kind) and, in the individual list, the list's issue on a second line. Clicking the file name
// opens a trade file (command 5202 through the main frame); clicking a filter opens its menu, and a
// choice that changes the engine's filter mask or years makes the parent rebuild its rows (5100).
#pragma once

#include <string>

#include "platform/afx/wnd.h"

class CDC;
class CFont;

class CDealFilterBar : public CWnd {
 public:
  static constexpr int kFields = 6;

  CDealFilterBar();

  // A visible child of parent with an empty rectangle; the asset window moves it into place.
  BOOL Create(CWnd* parent);
  // The journal's list font and its row height (1.5 x the character height); the bar draws its
  // fields with them. Without a font the DC's own is used.
  void SetListFont(CFont* font, int rowHeight);

  // The caption of the field (0-5) and its value text, from the engine's file and filters.
  static std::string GetFieldText(int field, const char** caption);

  // Where the field (0-5) was last drawn; hit-testing uses it.
  const RECT& FieldRect(int field) const { return m_fieldRects[field]; }
  int HotField() const { return m_hotField; }
  // The year the last year menu started at.
  int MenuYear() const { return m_menuYear; }

 protected:
  int OnCreate(CREATESTRUCT* create);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  // A choice of a filter menu (1056-1135).
  void OnFilterCommand(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  // Draws one field (caption, then the value in a sunken box) at (x, y); returns its rectangle.
  RECT DrawField(CDC& dc, int x, int y, const char* caption, const char* value) const;
  // Frame looks: 0 none (menu face), 1 raised (hot), 2 pressed, 3 and 4 sunken boxes.
  void DrawFieldBox(CDC& dc, const RECT& rect, int look) const;
  void DrawFieldBox(int field, int look);
  // The field's popup menu at the client point, built afresh; the choice comes back as a command.
  void ShowMenu(int x, int y, int field);
  int FieldAt(CPoint point) const;
  // The row height the fields take: the list's, else 1.5 x the DC font's height.
  int RowHeight(CDC& dc) const;

  RECT m_client{};
  RECT m_fieldRects[kFields]{};
  int m_hotField = -1;
  int m_pressed = 0;
  int m_menuYear = 0;
  CFont* m_font = nullptr;
  int m_rowHeight = 0;
};
