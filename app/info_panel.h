// CVtr_InfoPanel: the narrow panel at the right of the main window. It shows the issue table's
// reception counts in a framed box and offers a column of picture buttons: the home-trade page,
// the two support pages (opened in the information viewer, a program of its own) and the three
// built-in analysis queries (commands to the main window).
#pragma once

#include <cstddef>

#include "platform/afx/controls.h"
#include "platform/afx/gdi.h"
#include "platform/afx/wnd.h"

// Button ids and the commands the query buttons send to the parent.
constexpr UINT IDC_HOMETRADE = 3451;
constexpr UINT IDC_SUPPORT_PRODUCT = 3453;
constexpr UINT IDC_SUPPORT_SERVICE = 3454;
constexpr UINT IDC_QUERY1 = 3457;
constexpr UINT IDC_QUERY2 = 3458;
constexpr UINT IDC_QUERY3 = 3459;
constexpr UINT IDB_QUERY_LABEL = 3422;
constexpr UINT IDB_HOMETRADE = 3452;

// The support pages of the product and of the data service (also the main window's commands).
extern const char kProductSupportUrl[];
extern const char kDataServiceSupportUrl[];

// What the information viewer receives with WM_COPYDATA (dwData 1): five texts, Shift-JIS.
struct SolvikHandover {
  LONG count;
  char text[5][260];
};
static_assert(sizeof(SolvikHandover) == 1304);
static_assert(offsetof(SolvikHandover, text) == 4);
// The one record; texts a call does not set keep what earlier calls put there.
extern SolvikHandover g_solvikHandover;

class CVtr_InfoPanel : public CWnd {
 public:
  // Creates the panel as a visible child of parent with an empty rectangle (the parent lays it
  // out).
  explicit CVtr_InfoPanel(CWnd* parent);
  ~CVtr_InfoPanel() override;

  // Brings the status box up to date at once: only its lines whose text changed since it was
  // drawn (a quote block changes one or two of them), the whole box when it has moved.
  void RepaintNow();
  // Repaints at once; the grade itself shows nothing.
  void SetGrade(int grade);
  // Starts the information viewer on an address and, once its window is there, hands it the
  // support-page record. A start that fails is reported in a message box.
  void OpenUrlInSolvik(const char* address);

  // The eleven lines of the status box (a title, then five names each with its count) (CP932), from the issue table and the reception.
  static void StatusLines(char lines[11][16]);

  // The buttons, nullptr where there is none (for the frame's layout checks and tests).
  CButton* Button(UINT id) const;
  WORD CenterX() const { return m_centerX; }

 protected:
  DECLARE_MESSAGE_MAP()

  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  LRESULT OnShowLoadFailure(WPARAM which, LPARAM);
  void OnHomeTrade();
  void OnProductSupport();
  void OnServiceSupport();
  void OnQuery1();
  void OnQuery2();
  void OnQuery3();

 private:
  // A picture button and the bitmap it shows.
  struct ImageButton {
    CButton* button = nullptr;
    CBitmap* bitmap = nullptr;
  };
  enum ButtonSlot { kSupport1, kSupport2, kQuery1, kQuery2, kQuery3, kSlotCount };

  void DrawStatusBox(CDC* dc);
  // Draws the status box's lines, all or, over the box's face, those that differ from the lines
  // shown, and keeps them as the lines shown.
  void DrawStatusLines(CDC* dc, const char lines[11][16], bool changedOnly);
  // Creates the home-trade button with the "BmpPath" picture or, without one, the built-in one.
  void CreateHomeTradeButton();
  void DestroyHomeTradeButton();
  // Creates one of the other buttons with its picture file from the program folder.
  void CreateFileButton(ButtonSlot slot);
  static void DestroyButton(ImageButton& b);
  // Shows a picture's load failure: at once, or after the paint when it happened inside one.
  void ReportLoadFailure(bool homeTrade);
  // Starts the viewer on address; once its window is found, fill sets the record's texts and the
  // record is sent.
  void StartViewer(const char* address, void (*fill)(SolvikHandover&));

  CFont m_font;
  WORD m_centerX = 0;
  ImageButton m_homeTrade;
  char m_homeTradePath[256] = {};
  DWORD m_homeTradeFromFile = 0;
  ImageButton m_buttons[kSlotCount];
  CBitmap m_label;
  bool m_painting = false;
  char m_shownLines[11][16] = {};
  int m_shownCenterX = -1;  // where the status box was drawn last; -1 before its first draw
};

extern CVtr_InfoPanel* g_pInfoPanel;
