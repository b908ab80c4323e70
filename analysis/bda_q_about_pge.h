// CBDAQAboutPge: the query sheet's page "その他" (template 2160), the query's comment.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/property_page.h"

class CBDAQAboutPge : public CPropertyPage {
 public:
  explicit CBDAQAboutPge(const char* comment);
  ~CBDAQAboutPge() override;

  CString m_comment;  // at most 256 bytes

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
