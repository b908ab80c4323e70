/*
 * Edits a record of calculation periods on a property page, with one table tying each record field
 * to its control and upper limit. The three page classes supply only a template number and a bar
 * kind; the shared base derives its control ids from the first and picks the reset question and
 * defaults by the second. A reset changes the record first and then pushes it out to the edits
 * through the same exchange that reads them.
 */
#include "widgets/calc_period_pages.h"

#include "platform/afx/control_styles.h"
#include "platform/afx/ddx.h"
#include "platform/win/user.h"
#include "resources/calc_period_resources.h"

namespace {

struct PeriodField {
  std::int16_t CalcPeriodRec::*field;
  int control;  // offset from the template number
  int maximum;
};

// In the order of the edits on the page.
constexpr PeriodField kFields[] = {
    {&CalcPeriodRec::Kabuka1, 1, 180},    {&CalcPeriodRec::Kabuka2, 2, 180},    {&CalcPeriodRec::Kabuka3, 3, 180},
    {&CalcPeriodRec::Dekidaka1, 4, 180},  {&CalcPeriodRec::Dekidaka2, 5, 180},  {&CalcPeriodRec::Dekidaka3, 6, 180},
    {&CalcPeriodRec::VRatio1, 7, 180},    {&CalcPeriodRec::VRatio2, 8, 180},    {&CalcPeriodRec::VRatio3, 9, 180},
    {&CalcPeriodRec::RCI1, 10, 180},      {&CalcPeriodRec::RCI2, 11, 180},      {&CalcPeriodRec::RCI3, 12, 180},
    {&CalcPeriodRec::SLogic1, 13, 180},   {&CalcPeriodRec::SLogic2, 14, 180},   {&CalcPeriodRec::RSI, 15, 180},
    {&CalcPeriodRec::SRV_K, 16, 180},     {&CalcPeriodRec::SRV_D, 17, 180},     {&CalcPeriodRec::KabukaDev, 18, 180},
    {&CalcPeriodRec::VolumeDev, 19, 180}, {&CalcPeriodRec::Sinne, 20, 180},     {&CalcPeriodRec::Kagi, 21, 100},
    {&CalcPeriodRec::BalBase, 22, 180},   {&CalcPeriodRec::BalConv, 23, 180},   {&CalcPeriodRec::BalLate, 24, 180},
    {&CalcPeriodRec::BalPrece, 25, 100},  {&CalcPeriodRec::RevWatch, 26, 180},  {&CalcPeriodRec::Weight, 27, 190},
};

// Added to the template number like the table's offsets: on the day page the button is 7300 + 29 =
// 7329.
constexpr int kResetButton = 29;

// The day text also serves any kind that is neither week nor month.
const char* ResetQuestion(std::uint16_t kind) {
  switch (kind) {
    case kCalcPeriodWeek: return "週足計算期間の設定を初期値に戻します。\nよろしいですか？";
    case kCalcPeriodMonth: return "月足計算期間の設定を初期値に戻します。\nよろしいですか？";
    default: return "日足計算期間の設定を初期値に戻します。\nよろしいですか？";
  }
}

// The pages' templates are their own resources; they join the program's with the first page,
// whichever sheet makes it.
void AddPageTemplates() {
  // The initializer of a function-local static runs once, so pages made later do not add the set
  // again.
  static const bool added = [] {
    AfxAddResourceSet(CalcPeriodResources());
    return true;
  }();
  (void)added;
}

}  // namespace

CCalcPeriodPage::CCalcPeriodPage(UINT templateId, std::uint16_t kind)
    : CPropertyPage(templateId), base_(templateId), kind_(kind) {
  AddPageTemplates();
}

void CCalcPeriodPage::DoDataExchange(CDataExchange* dx) {
  for (const PeriodField& f : kFields) {
    int value = m_calcPeriod.*f.field;
    DDX_Text(dx, static_cast<int>(base_) + f.control, value);
    DDV_MinMaxInt(dx, value, 1, f.maximum);
    // Leaving here keeps the current value out of the record, while the fields earlier in the
    // table are already stored.
    if (!dx->Active()) return;
    // The largest maximum in the table is 190, so a value within its range fits 16 bits.
    m_calcPeriod.*f.field = static_cast<std::int16_t>(value);
  }
}

BOOL CCalcPeriodPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == base_ + kResetButton && HIWORD(wParam) == BN_CLICKED) {
    OnResetDefaults();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CCalcPeriodPage::OnResetDefaults() {
  if (MessageBox(ResetQuestion(kind_), "計算期間", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CCalcPeriodSet set;
  set.SetDefaults(&m_calcPeriod, kind_);
  // FALSE copies record to edits. Without it the edits would still show the old numbers, and the
  // next read of the page would put them back over the defaults.
  UpdateData(FALSE);
}

CCalcPeriodDay::CCalcPeriodDay() : CCalcPeriodPage(7300, kCalcPeriodDay) {}
CCalcPeriodDay::~CCalcPeriodDay() = default;
CCalcPeriodWeek::CCalcPeriodWeek() : CCalcPeriodPage(7350, kCalcPeriodWeek) {}
CCalcPeriodWeek::~CCalcPeriodWeek() = default;
CCalcPeriodMonth::CCalcPeriodMonth() : CCalcPeriodPage(7400, kCalcPeriodMonth) {}
CCalcPeriodMonth::~CCalcPeriodMonth() = default;
