// The issue record and the current group's list entry. The real-time snapshot stores an
// IssueEntry byte for byte, so its layout is fixed.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

constexpr int kMaxIssues = 9999;

// Bits of IssueEntry::flags.
constexpr BYTE ISSUE_MARKET_MASK = 0x07;      // market number 0-5 (7 marks a deletion during a commit)
constexpr BYTE ISSUE_IN_DICTIONARY = 0x08;
constexpr BYTE ISSUE_VOLUME_UNIT_ONE = 0x10;  // set: volume unit "1", clear: "1000"
constexpr BYTE ISSUE_PRICE_UNIT_100 = 0x20;   // set: price unit "100", clear: "1"
constexpr BYTE ISSUE_CARRIED_BIT = 0x40;

// Bits of IssueEntry::status.
constexpr WORD ISSUE_HAS_QUOTE = 0x0001;
constexpr WORD ISSUE_FINAL_QUOTE = 0x0002;
constexpr WORD ISSUE_WEEKLY_TOTAL = 0x0004;
constexpr WORD ISSUE_CHANGED = 0x0008;
constexpr WORD ISSUE_CURRENT_CHANGED = 0x0010;
constexpr WORD ISSUE_HIGH_CHANGED = 0x0020;
constexpr WORD ISSUE_LOW_CHANGED = 0x0040;
constexpr WORD ISSUE_TRADING = 0x0100;
constexpr WORD ISSUE_QUOTED_TODAY = 0x0200;

constexpr WORD ISSUE_NO_CODE = 0xFFFF;
constexpr WORD ISSUE_DELETED_CODE = 10000;
constexpr WORD ISSUE_CODE_AVERAGE = 1001;  // market pseudo-issue "平均株価"
constexpr WORD ISSUE_CODE_TOPIX = 1002;    // market pseudo-issue "ＴＯＰＩＸ"

// Indexes of IssueEntry::marks.
enum IssueMark { MARK_OPEN, MARK_HIGH, MARK_LOW, MARK_CURRENT, MARK_FIFTH, MARK_STATE };

// Every field starts at zero.
struct IssueEntry {
  WORD code{};
  char name[13]{};  // zero-terminated, at most 12 bytes
  char reading[16]{};  // zero-terminated half-width reading, at most 15 bytes
  BYTE flags{};
  LONG open{};
  LONG high{};  // the ask while there is no opening price
  LONG low{};  // the bid while there is no opening price
  LONG current{};  // compared and sorted unsigned
  double volume{};
  LONG changeClose{};
  LONG changeOpen{};
  WORD quoteDay{};  // day of month of the last quote
  WORD quoteTime{};  // hour << 8 | minute when hasTime is 1, else month << 8 | day
  WORD hasTime{};
  SHORT pctClose{};  // 0.1 %
  SHORT pctOpen{};  // 0.1 %
  WORD flashCounter{};
  WORD status{};
  WORD reserved78{};
  LONG riseAlarm{};
  LONG fallAlarm{};
  BYTE alarmFlags{};  // bit 0: alarm check on
  BYTE reserved89{};
  BYTE marks[6]{};  // indexes into the quote mark table
  DWORD intradayOffset{};  // the issue's block in the intraday store, 0 = none; kept by maintenance
  DWORD reserved100{};

  BYTE Market() const { return flags & ISSUE_MARKET_MASK; }
};
static_assert(sizeof(IssueEntry) == 104);
static_assert(offsetof(IssueEntry, code) == 0);
static_assert(offsetof(IssueEntry, name) == 2);
static_assert(offsetof(IssueEntry, reading) == 15);
static_assert(offsetof(IssueEntry, flags) == 31);
static_assert(offsetof(IssueEntry, open) == 32);
static_assert(offsetof(IssueEntry, high) == 36);
static_assert(offsetof(IssueEntry, low) == 40);
static_assert(offsetof(IssueEntry, current) == 44);
static_assert(offsetof(IssueEntry, volume) == 48);
static_assert(offsetof(IssueEntry, changeClose) == 56);
static_assert(offsetof(IssueEntry, changeOpen) == 60);
static_assert(offsetof(IssueEntry, quoteDay) == 64);
static_assert(offsetof(IssueEntry, quoteTime) == 66);
static_assert(offsetof(IssueEntry, hasTime) == 68);
static_assert(offsetof(IssueEntry, pctClose) == 70);
static_assert(offsetof(IssueEntry, pctOpen) == 72);
static_assert(offsetof(IssueEntry, flashCounter) == 74);
static_assert(offsetof(IssueEntry, status) == 76);
static_assert(offsetof(IssueEntry, reserved78) == 78);
static_assert(offsetof(IssueEntry, riseAlarm) == 80);
static_assert(offsetof(IssueEntry, fallAlarm) == 84);
static_assert(offsetof(IssueEntry, alarmFlags) == 88);
static_assert(offsetof(IssueEntry, reserved89) == 89);
static_assert(offsetof(IssueEntry, marks) == 90);
static_assert(offsetof(IssueEntry, intradayOffset) == 96);
static_assert(offsetof(IssueEntry, reserved100) == 100);

// One position of the current group list.
struct GroupListEntry {
  WORD issueIndex;
  WORD marked;  // 1 = marked by the user
};
static_assert(sizeof(GroupListEntry) == 4);
static_assert(offsetof(GroupListEntry, marked) == 2);
