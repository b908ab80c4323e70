/*
 * Exchanges the query's comment between its edit control and m_comment, and limits its length to
 * 256.
 */
#include "analysis/bda_q_about_pge.h"

#include "platform/afx/ddx.h"

CBDAQAboutPge::CBDAQAboutPge(const char* comment) : CPropertyPage(2160), m_comment(comment) {}

CBDAQAboutPge::~CBDAQAboutPge() = default;

void CBDAQAboutPge::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, 2161, m_comment);
  DDV_MaxChars(dx, m_comment, 256);
}
