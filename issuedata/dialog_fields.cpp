/*
 * Gives the data dialogs one way to turn text fields into numbers and dates and back, to report a
 * failed save and to run a job over issues. The date routines expect year, month and day in
 * consecutive control ids and pass a date around as one number, which WriteDateFields splits by
 * its decimal digits. StepDateFields builds on both directions: read, step, write back.
 */
#include "issuedata/dialog_fields.h"

#include <cmath>
#include <cstdio>

#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/bulk_text_fields.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/daywheel/daywheel.h"
#include "platform/afx/cstring.h"
#include "platform/win/user.h"

namespace {

// Rows follow the order of DatePart; column 0 steps down and column 1 up.
constexpr int kStepCodes[3][2] = {{DATE_STEP_YEAR_DOWN, DATE_STEP_YEAR_UP},
                                  {DATE_STEP_MONTH_DOWN, DATE_STEP_MONTH_UP},
                                  {DATE_STEP_DAY_DOWN, DATE_STEP_DAY_UP}};

}  // namespace

// The line break after each text keeps field borders visible: "1" and "23" differ from "12" and
// "3". The ids from first to last have to be consecutive.
std::string FieldTexts(const CDialog& d, int first, int last) {
  std::string all;
  for (int id = first; id <= last; ++id) {
    CString text;
    d.GetDlgItemText(id, text);
    all += text.GetString();
    all += '\n';
  }
  return all;
}

bool ReadLongField(const CDialog& d, int id, LONG& out) {
  CString text;
  d.GetDlgItemText(id, text);
  return ParseFieldLong(text.GetString(), out);
}

// The value is tested after narrowing, because 1e39 is finite as a double but not as a float. On
// failure out keeps its old value.
bool ReadFloatField(const CDialog& d, int id, float& out) {
  CString text;
  d.GetDlgItemText(id, text);
  double value = 0;
  if (!ParseFieldDouble(text.GetString(), value) || !std::isfinite(static_cast<float>(value))) return false;
  out = static_cast<float>(value);
  return true;
}

// The format has to match the overload's type: a double here, a long ("%ld") or an int below. Text
// beyond 63 bytes is cut.
void WriteField(CDialog& d, int id, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  d.SetDlgItemText(id, text);
}

void WriteField(CDialog& d, int id, const char* format, long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  d.SetDlgItemText(id, text);
}

void WriteField(CDialog& d, int id, const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  d.SetDlgItemText(id, text);
}

bool ReadDateFields(const CDialog& d, int yearId, LONG& date) {
  LONG year = 0, month = 0, day = 0;
  if (!ReadLongField(d, yearId, year) || !ReadLongField(d, yearId + 1, month) || !ReadLongField(d, yearId + 2, day)) {
    return false;
  }
  // These limits only keep each part within its digits of the packed date; whether the day exists
  // is decided below. At that point date is already overwritten, so callers must not use it after
  // false.
  if (year < 0 || month < 0 || day < 0 || year > 9999 || month > 99 || day > 99) return false;
  date = date_ConvDate1(year, month, day);
  return IsCalendarDate(date);
}

void WriteDateFields(CDialog& d, int yearId, LONG date, const char* yearFormat, const char* format) {
  // For 20240305 this gives 2024, then 202403 % 100 = 3, then 5.
  WriteField(d, yearId, yearFormat, static_cast<int>(date / 10000));
  WriteField(d, yearId + 1, format, static_cast<int>(date / 100 % 100));
  WriteField(d, yearId + 2, format, static_cast<int>(date % 100));
}

void StepDateFields(CDialog& d, int yearId, DatePart part, bool up) {
  LONG date = 0;
  if (!ReadDateFields(d, yearId, date)) return;
  int year = 0, month = 0, day = 0;
  date_ConvDate2(date, &year, &month, &day);
  // A step that reports an error leaves the fields as they are.
  if (date_GetAddAndSubtractDate(kStepCodes[part][up ? 1 : 0], &year, &month, &day) != 0) return;
  WriteDateFields(d, yearId, date_ConvDate1(year, month, day), "%d", "%d");
}

void ShowInconsistentData(CWnd& owner) { owner.MessageBox("データに矛盾があります。", "エラー", MB_OK | MB_ICONEXCLAMATION); }

bool EditorSaved(CWnd& owner, SHORT code, SHORT changedMeanwhile, const char* noun) {
  if (code == 0) return true;
  char text[160];
  // The caller supplies the code that means a changed file, so that case gets its own text; other
  // nonzero codes are shown as a number.
  if (code == changedMeanwhile) {
    std::snprintf(text, sizeof text, "編集中に%sが更新されたため、保存できません。\n変更は書き込まれていません。", noun);
  } else {
    std::snprintf(text, sizeof text, "%sの書き込みに失敗しました。\n\n< ｴﾗｰNo. %d >", noun, code);
  }
  owner.MessageBox(text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// The caller owns the font and has to keep it while a control uses it.
void CreateListFont(CFont& font) {
  font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
}

bool RunIssueJob(WORD op, const char* title, const std::vector<WORD>& issues, CWnd* parent, const char* done,
                 const std::function<void(RunningDataJob&)>& setup, const char* caption) {
  CDataJobDlg job(op, title, parent);
  job.issueList = issues;
  job.issueCount = static_cast<SHORT>(issues.size());
  // Setup runs after the issues are in place and before the job starts, so it can add to or
  // replace what the job holds.
  if (setup) setup(job);
  if (job.DoModal() != 1) return false;
  MessageBox(parent != nullptr ? parent->GetSafeHwnd() : 0, done, caption != nullptr ? caption : title, MB_OK);
  return true;
}
