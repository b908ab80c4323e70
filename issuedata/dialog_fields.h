// Reading and writing the number and date fields of the data dialogs. A field counts only when its
// whole text is one number (blanks around it allowed), and a float only when it is finite.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

// The texts of the fields first to last, one after the other (to see whether the user changed any).
std::string FieldTexts(const CDialog& d, int first, int last);

bool ReadLongField(const CDialog& d, int id, LONG& out);
bool ReadFloatField(const CDialog& d, int id, float& out);
void WriteField(CDialog& d, int id, const char* format, double value);
void WriteField(CDialog& d, int id, const char* format, long value);
void WriteField(CDialog& d, int id, const char* format, int value);

// The date part a step button moves.
enum DatePart : int { DATE_PART_YEAR, DATE_PART_MONTH, DATE_PART_DAY };

// The date of the year, month and day fields yearId, yearId + 1, yearId + 2: false unless it is
// a date that exists.
bool ReadDateFields(const CDialog& d, int yearId, LONG& date);
// Writes a date into the three fields, the year with yearFormat and month and day with format
// (formats of an int).
void WriteDateFields(CDialog& d, int yearId, LONG date, const char* yearFormat, const char* format);
// Steps the part of the three fields' date one up or down and writes it back "%d"; nothing when
// the fields hold no date that exists.
void StepDateFields(CDialog& d, int yearId, DatePart part, bool up);

// "データに矛盾があります。", the answer to values that do not fit together.
void ShowInconsistentData(CWnd& owner);

// After an editor's save of noun ("株価データ", "信用残データ"): true when it was written (code 0);
// else says why nothing was written (changedMeanwhile: the file changed since it was read).
bool EditorSaved(CWnd& owner, SHORT code, SHORT changedMeanwhile, const char* noun);

// The fixed-pitch face of the data lists, 12 pixels high.
void CreateListFont(CFont& font);

// Runs the job of op titled title over issues (setup fills what else it takes) and, when it
// completed, shows done captioned with caption (the title when null). True when it completed.
class RunningDataJob;
bool RunIssueJob(WORD op, const char* title, const std::vector<WORD>& issues, CWnd* parent, const char* done,
                 const std::function<void(RunningDataJob&)>& setup = nullptr, const char* caption = nullptr);
