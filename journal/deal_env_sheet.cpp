/*
 * Holds the option pages and moves their values between the book and the page members. The list
 * pages are filled during construction, but the font page and the key setting only by
 * LoadFromBook, which must therefore run before the sheet is shown. StoreToBook then writes the
 * members of every page back.
 */
#include "journal/deal_env_sheet.h"

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_font.h"
#include "platform/afx/ddx.h"
#include "resources/journal_option_resources.h"

CDealEnvEtc::CDealEnvEtc() : CPropertyPage(IDD_DEAL_ENV_ETC) {}

CDealEnvEtc::~CDealEnvEtc() = default;

void CDealEnvEtc::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, IDC_DEAL_KEY_ACTION, m_keyAction);
}

CDealEnvSheet::CDealEnvSheet(const char* caption, CWnd* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage) {
  // The order of these calls sets the page numbers that startPage refers to, with 0 for the font
  // page.
  AddPage(&m_font);
  AddPage(&m_listM);
  AddPage(&m_listS);
  AddPage(&m_etc);
  for (CDealEnvList* page : {static_cast<CDealEnvList*>(&m_listM), static_cast<CDealEnvList*>(&m_listS)}) {
    // GetColumnOrder fills an int, while the page keeps its count as a SHORT, hence the local
    // variable.
    int count = 0;
    g_dealBook.GetColumnOrder(page->m_order, count, page == &m_listM ? 0 : 1);
    page->m_count = static_cast<SHORT>(count);
  }
}

CDealEnvSheet::~CDealEnvSheet() = default;

void CDealEnvSheet::LoadFromBook() {
  const CDealBook& book = g_dealBook;
  m_font.m_logFont = DealLogFont(book.listFont);
  m_font.m_fontPoint = static_cast<int>(book.listFont.point);
  m_font.m_stkTxtColor.m_color = book.stkTxtColor;
  m_font.m_stkBakColor.m_color = book.stkBakColor;
  m_font.m_dcdTxtColor.m_color = book.dcdTxtColor;
  m_font.m_dcdBakColor.m_color = book.dcdBakColor;
  m_font.m_etcTxtColor.m_color = book.etcTxtColor;
  m_font.m_etcBakColor.m_color = book.etcBakColor;
  m_font.m_lineColor.m_color = book.lineColor;
  // Any nonzero setting becomes TRUE, so the check box gets only its two plain states.
  m_etc.m_keyAction = book.keyAction != 0 ? TRUE : FALSE;
}

void CDealEnvSheet::StoreToBook() const {
  CDealBook& book = g_dealBook;
  // Pages the user never opened still hold the values loaded earlier, so writing everything leaves
  // their settings as loaded.
  SetDealFont(book.listFont, m_font.m_logFont, m_font.m_fontPoint);
  book.stkTxtColor = m_font.m_stkTxtColor.m_color;
  book.stkBakColor = m_font.m_stkBakColor.m_color;
  book.dcdTxtColor = m_font.m_dcdTxtColor.m_color;
  book.dcdBakColor = m_font.m_dcdBakColor.m_color;
  book.etcTxtColor = m_font.m_etcTxtColor.m_color;
  book.etcBakColor = m_font.m_etcBakColor.m_color;
  book.lineColor = m_font.m_lineColor.m_color;
  // The last argument, 0 for the overall and 1 for the individual list, must match the one used
  // when the page was filled, or the two orders would be swapped.
  book.SetColumnOrder(m_listM.m_order, m_listM.m_count, 0);
  book.SetColumnOrder(m_listS.m_order, m_listS.m_count, 1);
  book.keyAction = m_etc.m_keyAction != FALSE ? 1 : 0;
}
