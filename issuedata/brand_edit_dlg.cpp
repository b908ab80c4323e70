/*
 * Edits one record of the maintenance table in a dialog, for adding, changing or completing an
 * issue. OnInitDialog fills the controls from the record, and OnOK reads them back, has
 * CheckFields compare them with the rest of the table, and only then writes the record and its
 * URL. The shared table is changed in place, and CheckFields itself may merge a codeless namesake
 * into the record. The focus handlers switch the input method on for name and reading, and off for
 * code and URL.
 */
#include "issuedata/brand_edit_dlg.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/linkvault/linkvault.h"
#include "platform/afx/controls.h"
#include "platform/afx/cstring.h"
#include "platform/afx/list_controls.h"
#include "platform/win/error.h"
#include "platform/win/text.h"
#include "resources/brand_maint_resources.h"
#include "widgets/ime_ctrl.h"

namespace {

constexpr char kEditCaption[] = "銘柄メンテナンス";
constexpr int kMaxReadBytes = 128;
constexpr BYTE kComboMarkets[5] = {0, 1, 2, 3, 5};

// A name may hold only double-byte characters, and no full-width blank.
bool IsFullWidthName(std::string_view name) {
  // Walks the name in byte pairs. The bytes 82 60 41 fail at the third, because 41 is not a lead
  // byte; a lead byte without its partner fails too. 81 40 is the full-width blank.
  for (std::size_t i = 0; i < name.size(); i += 2) {
    const BYTE lead = static_cast<BYTE>(name[i]);
    if (!IsDbcsLeadByte(lead) || i + 1 >= name.size()) return false;
    if (lead == 0x81 && static_cast<BYTE>(name[i + 1]) == 0x40) return false;
  }
  // An empty name passes the loop untouched and is refused here.
  return !name.empty();
}

// The control's text, at most maxBytes bytes.
std::string ReadText(CDialog& dlg, int id, std::size_t maxBytes = kMaxReadBytes) {
  CString text;
  dlg.GetDlgItemText(id, text);
  std::string value(text.GetString());
  value.resize(Cp932CutLength(value, maxBytes));
  return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBrandEditDlg, CDialog)
ON_EN_SETFOCUS(IDC_EDIT_NAME, OnNameFocus)
ON_EN_SETFOCUS(IDC_EDIT_READING, OnReadingFocus)
ON_EN_SETFOCUS(IDC_EDIT_CODE, OnCodeFocus)
ON_EN_SETFOCUS(IDC_EDIT_URL, OnUrlFocus)
END_MESSAGE_MAP()

CBrandEditDlg::CBrandEditDlg(WORD index, BYTE editMode, CWnd* parent)
    : CDialog(IDD_BRAND_EDIT, parent), recordIndex(static_cast<SHORT>(index)), mode(editMode) {}

BOOL CBrandEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const BrandEditRecord& r = *g_pBrandMaint->records[recordIndex];
  if (mode == BRAND_EDIT_ADD) SetWindowText("銘柄追加");
  auto* market = static_cast<CComboBox*>(GetDlgItem(IDC_EDIT_MARKET));
  for (const BYTE m : kComboMarkets) {
    // Unmanaged markets are left out, so an item's position is not its market number. That is why
    // OnOK turns the chosen text back into a market. If the record's own market is left out,
    // nothing is selected.
    if (!(theIssueTable.ManagedMarkets & kMarketBit[m])) continue;
    const int item = market->AddString(ShortMarketName(m));
    if (m == r.Market()) market->SetCurSel(item);
  }
  char code[16] = "";
  // A record without a code shows question marks, and code 0 leaves the field empty.
  if (r.code == ISSUE_NO_CODE) {
    std::strcpy(code, "????");
  } else if (r.code != 0) {
    std::snprintf(code, sizeof code, "%4d", r.code);
  }
  SetDlgItemText(IDC_EDIT_CODE, code);
  SetDlgItemText(IDC_EDIT_NAME, r.name);
  SetDlgItemText(IDC_EDIT_READING, r.reading);
  auto* volume = static_cast<CComboBox*>(GetDlgItem(IDC_EDIT_VOLUME_UNIT));
  volume->AddString("1000");
  volume->AddString("1");
  // OnOK reads these two lists by position, where 1 sets the flag, so the order of the items must
  // match on both sides.
  volume->SetCurSel((r.flags & ISSUE_VOLUME_UNIT_ONE) ? 1 : 0);
  auto* price = static_cast<CComboBox*>(GetDlgItem(IDC_EDIT_PRICE_UNIT));
  price->AddString("1");
  price->AddString("100");
  price->SetCurSel((r.flags & ISSUE_PRICE_UNIT_100) ? 1 : 0);
  // When completing a record, its identity is fixed. The disabled controls keep their text, so
  // OnOK still reads and checks them.
  if (mode == BRAND_EDIT_COMPLETE) {
    GetDlgItem(IDC_EDIT_CODE)->EnableWindow(FALSE);
    GetDlgItem(IDC_EDIT_NAME)->EnableWindow(FALSE);
    market->EnableWindow(FALSE);
  }
  char url[256] = "";
  if (LKQ_GetUrlText(r.code, url, sizeof url) == 1) {
    // An issue with no registered URL is a normal case and leaves the field empty; other errors
    // are shown, but the dialog still opens.
    SetDlgItemText(IDC_EDIT_URL, url);
  } else if (GetLastError() != LKQ_ERR_NOT_REGISTERED) {
    MessageBox("URLの読み込みに失敗しました。", kEditCaption, MB_OK | MB_ICONEXCLAMATION);
  }
  return TRUE;
}

void CBrandEditDlg::SetInputMethod(int editId, BOOL open) {
  if (CWnd* edit = GetDlgItem(editId)) CImeCtrl::SetOpenStatus(edit->m_hWnd, open);
}

// Called before EndDialog on both ways out, while the edit controls still exist.
void CBrandEditDlg::CloseInputMethods() {
  SetInputMethod(IDC_EDIT_NAME, FALSE);
  SetInputMethod(IDC_EDIT_READING, FALSE);
}

void CBrandEditDlg::OnNameFocus() { SetInputMethod(IDC_EDIT_NAME, TRUE); }

void CBrandEditDlg::OnReadingFocus() { SetInputMethod(IDC_EDIT_READING, TRUE); }

void CBrandEditDlg::OnCodeFocus() { SetInputMethod(IDC_EDIT_CODE, FALSE); }

void CBrandEditDlg::OnUrlFocus() { SetInputMethod(IDC_EDIT_URL, FALSE); }

// Each refusal shows its message and returns false. The order matters: the last loop changes the
// table, so it runs only once nothing is left that could refuse the input.
bool CBrandEditDlg::CheckFields(int code, const char* name, const char* reading, BYTE market) {
  const auto refuse = [this](const char* text, const char* caption) {
    MessageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  };
  // The two index codes get messages of their own before the range test, which would also refuse
  // them.
  if (code == ISSUE_CODE_AVERAGE) return refuse("コード番号 \"1001\"は使用できません。", kDataJobAppTitle);
  if (code == ISSUE_CODE_TOPIX) return refuse("コード番号 \"1002\"は使用できません。", kDataJobAppTitle);
  if (code < 1003 || code > 9999) return refuse("コード番号が不正です。", "エラー");
  if (!IsFullWidthName(name)) {
    return refuse("銘柄名が異常です。\n\n銘柄名に半角の文字、空白は使用できません。", kEditCaption);
  }
  // Lengths are counted in bytes: six double-byte characters make 12. The test above has already
  // ruled out single-byte ones.
  if (std::strlen(name) > 12) return refuse("銘柄名は全角６文字以内です。", kEditCaption);
  if (std::strcmp(name, "平均株価") == 0) return refuse("銘柄名 \"平均株価\"は使用できません。", kDataJobAppTitle);
  if (std::strcmp(name, "ＴＯＰＩＸ") == 0) return refuse("銘柄名 \"ＴＯＰＩＸ\"は使用できません。", kDataJobAppTitle);
  if (std::strlen(reading) > 15) return refuse("よみがなは半角１５文字以内です。", kEditCaption);
  CBrandMaint& maint = *g_pBrandMaint;
  const BrandEditRecord& self = *maint.records[recordIndex];
  for (int i = 0; i < maint.recordCount; ++i) {
    const BrandEditRecord& other = *maint.records[i];
    // A duplicate needs the same code and market in another record. Deleted and failed records do
    // not count, nor does one whose live entry is this record's old one.
    if (i == recordIndex || other.code != code || other.Market() != market || other.IsDeleted() ||
        other.state == BRAND_ERROR || other.liveIndex == self.oldIndex) {
      continue;
    }
    return refuse("同一の市場に、同じコード番号の銘柄が存在します。", kEditCaption);
  }
  const auto sameName = [&](int i) {
    const BrandEditRecord& other = *maint.records[i];
    return i != recordIndex && other.Market() == market && !other.IsDeleted() && std::strcmp(other.name, name) == 0;
  };
  // Namesakes with a code are refused in a pass of their own, before anything is changed, so the
  // next loop can only meet records without one.
  for (int i = 0; i < maint.recordCount; ++i) {
    if (sameName(i) && maint.records[i]->code != ISSUE_NO_CODE) {
      return refuse("同じ銘柄名が同一の市場に存在します。", kEditCaption);
    }
  }
  for (int i = 0; i < maint.recordCount; ++i) {
    if (!sameName(i)) continue;
    // An issue registered without a code becomes this one: its received quotes stay with it.
    BrandEditRecord& other = *maint.records[i];
    other.state = BRAND_DELETED;
    // A negative index means no live entry, and then there are no quotes to move.
    if (other.liveIndex >= 0 && self.liveIndex >= 0) {
      IssueEntry& target = *IssueEntryTable[self.liveIndex];
      // The assignment overwrites the whole entry, but the intraday offset belongs to the target's
      // own place, so it is saved and put back.
      const DWORD intraday = target.intradayOffset;
      target = *IssueEntryTable[other.liveIndex];
      target.intradayOffset = intraday;
    }
    break;
  }
  return true;
}

void CBrandEditDlg::OnOK() {
  int code = -1;
  const std::string codeText = ReadText(*this, IDC_EDIT_CODE);
  if (!ParseCodeText(codeText, code)) {
    MessageBox("コード番号が不正です。", "エラー", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::string name = ReadText(*this, IDC_EDIT_NAME);
  const std::string reading = ReadText(*this, IDC_EDIT_READING);
  CString marketText;
  auto* marketBox = static_cast<CComboBox*>(GetDlgItem(IDC_EDIT_MARKET));
  if (marketBox->GetCurSel() >= 0) marketBox->GetLBText(marketBox->GetCurSel(), marketText);
  const BYTE market = MarketFromShortName(marketText.GetString());
  // Until here only local values were filled, so a refusal leaves the record as it was and the
  // dialog open.
  if (!CheckFields(code, name.c_str(), reading.c_str(), market)) return;

  BrandEditRecord& r = *g_pBrandMaint->records[recordIndex];
  r.code = static_cast<WORD>(code);
  CopyToZeroField(r.name, name);
  CopyToZeroField(r.reading, reading);
  // The record stays an issue of the dictionary, and the bit maintenance carries stays with it.
  BYTE flags = market | ISSUE_IN_DICTIONARY | (r.flags & ISSUE_CARRIED_BIT);
  if (static_cast<CComboBox*>(GetDlgItem(IDC_EDIT_VOLUME_UNIT))->GetCurSel() == 1) flags |= ISSUE_VOLUME_UNIT_ONE;
  if (static_cast<CComboBox*>(GetDlgItem(IDC_EDIT_PRICE_UNIT))->GetCurSel() == 1) flags |= ISSUE_PRICE_UNIT_100;
  r.flags = flags;
  // Reads one byte more than the limit, so a text that is too long is still too long when handed
  // on, instead of being cut to a length that fits.
  const std::string url = ReadText(*this, IDC_EDIT_URL, kLinkvaultMaxUrl + 1);
  // Stored under the new code, which is why the record is written first. A failure is only
  // reported: the record keeps its changes and the dialog closes with IDOK.
  if (LKQ_SetUrlText(r.code, url.c_str(), static_cast<DWORD>(url.size())) != 1) {
    MessageBox("URLの保持に失敗しました。", kEditCaption, MB_OK | MB_ICONEXCLAMATION);
  }
  CloseInputMethods();
  EndDialog(IDOK);
}

void CBrandEditDlg::OnCancel() {
  CloseInputMethods();
  EndDialog(IDCANCEL);
}
