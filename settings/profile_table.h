// A profile section as one table of its settings: each row names a value, the variable it is kept
// in and its width, its default and its range; the table drives the section's load (with the
// range check: a value outside its range takes its default), its save, in the row order, and the
// first start's values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/win/profile.h"
#include "platform/win/types.h"
#include "settings/profile_fields.h"

struct ProfileRow {
  enum class Type : BYTE {
    kShort,   // SHORT, written sign-extended
    kDword,   // DWORD
    kByte,    // BYTE: the low byte of the stored number, unchecked; written zero-extended
    kText,    // a fixed char field, cut to fit at a character boundary
    kString,  // std::string
    kFont,    // ProfileFont: the 14 font values, each missing one keeping the default font's
    kFolder,  // a fixed char field, replaced only by a stored text that is not empty and fits
    kFixed,   // no variable: never loaded, the save writes the default
    kFirstStart,  // no variable: only the first start writes it
  };
  const char* name;
  Type type;
  void* value;
  std::int64_t def = 0;  // numbers
  std::int64_t lo = 0;
  std::int64_t hi = 0;
  const char* text = nullptr;        // the default of a text
  std::string (*textDefault)() = nullptr;  // a default of a std::string found at load
  std::size_t size = 0;              // the size of a fixed field
  std::size_t reserve = 0;           // a folder's room for the longest name joined to it
  const void* saved = nullptr;       // what the save writes when not the loaded variable
  const ProfileFont* font = nullptr;  // the default of a font
  // Beyond the range: a further check at load (a value it refuses takes the default).
  bool (*accepts)(std::int64_t) = nullptr;
  bool clamps = false;  // a number outside the range is held at the nearer end
  bool read = true;     // false: the load sets the default without reading the stored value
  bool issueTable = false;  // one of the issue table's settings (LoadIssueTableSettings)
  bool firstRun = false;    // a first start writes firstRunValue, or the text firstRunText
  std::int64_t firstRunValue = 0;
  int firstRunText = -1;    // the index of the first start's text handed to WriteFirstRunValues
};

struct ProfileTable {
  const char* section;
  std::span<const ProfileRow> rows;
};

// Rows, by the width a setting is kept in.
constexpr ProfileRow ShortRow(const char* name, SHORT& v, SHORT def, SHORT lo = -32768, SHORT hi = 32767) {
  return {name, ProfileRow::Type::kShort, &v, def, lo, hi};
}
constexpr ProfileRow DwordRow(const char* name, DWORD& v, DWORD def, DWORD lo = 0, DWORD hi = 0xFFFFFFFF) {
  return {name, ProfileRow::Type::kDword, &v, def, lo, hi};
}
// An on/off value: 0 or 1.
constexpr ProfileRow FlagRow(const char* name, DWORD& v, DWORD def) { return DwordRow(name, v, def, 0, 1); }
// A colour 0x00BBGGRR.
constexpr ProfileRow ColorRow(const char* name, COLORREF& v, COLORREF def) { return DwordRow(name, v, def, 0, 0xFFFFFF); }
constexpr ProfileRow ByteRow(const char* name, BYTE& v, BYTE def) { return {name, ProfileRow::Type::kByte, &v, def}; }
template <std::size_t N>
constexpr ProfileRow TextRow(const char* name, char (&v)[N], const char* def) {
  ProfileRow row{name, ProfileRow::Type::kText, v};
  row.text = def;
  row.size = N;
  return row;
}
constexpr ProfileRow StringRow(const char* name, std::string& v, const char* def) {
  ProfileRow row{name, ProfileRow::Type::kString, &v};
  row.text = def;
  return row;
}
// A std::string whose default is found when the load runs.
constexpr ProfileRow StringRow(const char* name, std::string& v, std::string (*def)()) {
  ProfileRow row{name, ProfileRow::Type::kString, &v};
  row.textDefault = def;
  return row;
}
// A folder: a stored text replaces the field only when it is not empty and fits with its
// terminator and the longest name joined to it (reserve); cut, it would name another folder.
template <std::size_t N>
constexpr ProfileRow FolderRow(const char* name, char (&v)[N], std::size_t reserve = 0) {
  ProfileRow row{name, ProfileRow::Type::kFolder, v};
  row.size = N;
  row.reserve = reserve;
  return row;
}
// A number the save writes as it is, never loaded.
constexpr ProfileRow FixedRow(const char* name, DWORD value) {
  return {name, ProfileRow::Type::kFixed, nullptr, value};
}
constexpr ProfileRow FontRow(const char* prefix, ProfileFont& v, const ProfileFont& def) {
  ProfileRow row{prefix, ProfileRow::Type::kFont, &v};
  row.font = &def;
  return row;
}
// The load holds a number outside the range at the nearer end (read as a signed number) instead
// of taking the default.
constexpr ProfileRow Clamped(ProfileRow row) {
  row.clamps = true;
  return row;
}
// The save writes another field of the row's width than the one the load fills.
template <std::size_t N>
constexpr ProfileRow SavedFrom(ProfileRow row, const char (&saved)[N]) {
  row.saved = saved;
  return row;
}
constexpr ProfileRow Accepting(ProfileRow row, bool (*accepts)(std::int64_t)) {
  row.accepts = accepts;
  return row;
}
constexpr ProfileRow NotRead(ProfileRow row) {
  row.read = false;
  return row;
}
// The first start writes the text texts[index] of WriteFirstRunValues.
constexpr ProfileRow FirstRunText(ProfileRow row, int index) {
  row.firstRun = true;
  row.firstRunText = index;
  return row;
}
constexpr ProfileRow OfIssueTable(ProfileRow row) {
  row.issueTable = true;
  return row;
}
constexpr ProfileRow FirstRun(ProfileRow row, std::int64_t value) {
  row.firstRun = true;
  row.firstRunValue = value;
  return row;
}
// A number only the first start writes: never loaded, never saved.
constexpr ProfileRow FirstStartRow(const char* name, int value) {
  return FirstRun({name, ProfileRow::Type::kFirstStart, nullptr}, value);
}

// Loads one row: the stored value checked, else the default.
void LoadProfileRow(const ApplicationProfile& p, const char* section, const ProfileRow& row);
// Loads every row of the table; saves every row in the table's order.
void LoadProfileTable(const ApplicationProfile& p, const ProfileTable& table);
void SaveProfileTable(ApplicationProfile& p, const ProfileTable& table);
// Writes the first-run values of the table's rows that have one, in the table's order; a row's
// first-run text is one of texts.
void WriteFirstRunValues(ApplicationProfile& p, const ProfileTable& table, std::span<const std::string> texts = {});
