// The page frame of every print-out: page margins in millimetres turned into printer rectangles
// for the body, a header band and a footer band; the printer-to-screen scale; and the standard
// header (caption left, print time right) and footer (page label centred, product line right),
// drawn in screen pixels through a mapping of each band.
//
// Built on the stack around one print job: Prepare once with the printer DC, SetCaption, then
// DrawHeader and DrawFooter on every sheet between StartPage and EndPage.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"

// The print time from the local clock, as every page header shows it: "%4d年%2d月%2d日 %d:%02d".
CString FormatPrintTime();

class CPrintFrame {
 public:
  CPrintFrame();
  ~CPrintFrame();
  CPrintFrame(const CPrintFrame&) = delete;
  CPrintFrame& operator=(const CPrintFrame&) = delete;

  // Takes the printer DC (not owned), the scales, the rectangles of the margins and the print time;
  // nothing when printerDC is null. screenDC is a DC of the caller's window.
  void Prepare(CDC* screenDC, CDC* printerDC, int leftMm, int topMm, int rightMm, int bottomMm);
  // Printer pixels per inch over the screen's, across and down; the outputs stay as they are
  // unless both DCs are given.
  static void CalcScale(CDC* screenDC, CDC* printerDC, double* scaleX, double* scaleY);
  void SetCaption(CString caption);
  // m_dateTime := FormatPrintTime().
  void SetDateTime();
  // The caption and the print time in the header band; nothing without a printer DC.
  void DrawHeader();
  // The page label ("3", or "3-B" for the second of several sheets across) and the product line
  // in the footer band; nothing without a printer DC.
  void DrawFooter(short page, short part, short parts);

  CDC* m_pDC = nullptr;
  CFont m_font;
  CString m_dateTime;
  CString m_caption;
  CString m_brandLine;
  double m_scaleX = 0.0;
  double m_scaleY = 0.0;
  RECT m_marginsMm{};
  RECT m_bodyRect{};       // printer pixels inside the four margins
  RECT m_headerLogical{};  // the header band in screen pixels
  RECT m_headerRect{};     // printer pixels: the top margin strip between the side margins
  RECT m_footerLogical{};
  RECT m_footerRect{};     // printer pixels: the bottom margin strip between the side margins
  COLORREF m_textColor = 0;
  COLORREF m_fillColor = 0xFFFFFF;

 private:
  // Maps the band's screen pixels onto its printer rectangle and draws there; the DC's state is
  // restored afterwards.
  template <typename Draw>
  void InBand(const RECT& logical, const RECT& device, Draw draw);
  // Fills the box with the fill colour and centres text in it.
  void DrawBoxed(const CString& text, RECT box);
};
