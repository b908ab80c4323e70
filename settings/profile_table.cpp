/*
 * Moves a section's settings between the profile and the variables its rows point to. A load sends
 * each row to LoadProfileRow, which picks the conversion by the row's type and passes SHORT and
 * DWORD numbers through CheckedNumber; a save walks the same rows and takes its source from Saved.
 * The row's type is the only record of what the untyped pointers lead to, so it must agree with
 * the variable's real type.
 */
#include "settings/profile_table.h"

#include <algorithm>

#include "platform/win/text.h"

namespace {

template <typename T>
T& Value(const ProfileRow& row) {
  return *static_cast<T*>(row.value);
}
template <typename T>
const T& Saved(const ProfileRow& row) {
  // A row with its own save source writes that one, so the value in effect and the value stored
  // for the next start can differ. Both pointers must lead to a T.
  return *static_cast<const T*>(row.saved != nullptr ? row.saved : row.value);
}

// A number read at the row's width: outside the range (or refused) the default, or the nearer end.
std::int64_t CheckedNumber(const ProfileRow& row, std::int64_t value) {
  // The cast to int turns a large unsigned number negative before the clamp: with the range 0 to
  // 10, a stored 0xFFFFFFFF becomes -1 and is held at 0, not at 10. A clamped row never reaches
  // accepts.
  if (row.clamps) return std::clamp<std::int64_t>(static_cast<int>(value), row.lo, row.hi);
  if (value < row.lo || value > row.hi) return row.def;
  return row.accepts != nullptr && !row.accepts(value) ? row.def : value;
}

}  // namespace

void LoadProfileRow(const ApplicationProfile& p, const char* section, const ProfileRow& row) {
  const int def = static_cast<int>(row.def);
  const auto stored = [&]() -> UINT { return row.read ? p.GetProfileInt(section, row.name, def) : static_cast<UINT>(def); };
  switch (row.type) {
    case ProfileRow::Type::kShort:
      // The narrowing comes before the check, so a stored 65535 is tested as -1.
      Value<SHORT>(row) = static_cast<SHORT>(CheckedNumber(row, static_cast<SHORT>(stored())));
      break;
    case ProfileRow::Type::kDword:
      Value<DWORD>(row) = static_cast<DWORD>(CheckedNumber(row, stored()));
      break;
    case ProfileRow::Type::kByte:
      Value<BYTE>(row) = static_cast<BYTE>(stored());
      break;
    case ProfileRow::Type::kText:
      ReadProfileText(p, section, row.name, row.text, static_cast<char*>(row.value), row.size);
      break;
    case ProfileRow::Type::kString:
      Value<std::string>(row) =
          p.GetProfileString(section, row.name, row.textDefault != nullptr ? row.textDefault().c_str() : row.text);
      break;
    case ProfileRow::Type::kFont:
      Value<ProfileFont>(row) = *row.font;
      ReadProfileFont(p, section, row.name, Value<ProfileFont>(row));
      break;
    case ProfileRow::Type::kFolder:
      // With a size of 256 and a reserve of 20, a text of 235 characters is taken and one of 236
      // is not; the field then keeps what it held before.
      if (const std::string text = p.GetProfileString(section, row.name, "");
          !text.empty() && text.size() + row.reserve < row.size) {
        CopyToZeroField(static_cast<char*>(row.value), row.size, text);
      }
      break;
    case ProfileRow::Type::kFixed:
    case ProfileRow::Type::kFirstStart:
      break;
  }
}

void LoadProfileTable(const ApplicationProfile& p, const ProfileTable& table) {
  for (const ProfileRow& row : table.rows) LoadProfileRow(p, table.section, row);
}

void WriteFirstRunValues(ApplicationProfile& p, const ProfileTable& table, std::span<const std::string> texts) {
  for (const ProfileRow& row : table.rows) {
    if (!row.firstRun) continue;
    // An index of -1 marks a row with a number; otherwise texts must be longer than the index,
    // which is not checked here.
    if (row.firstRunText >= 0) {
      p.WriteProfileString(table.section, row.name, texts[static_cast<std::size_t>(row.firstRunText)].c_str());
    } else {
      p.WriteProfileInt(table.section, row.name, static_cast<int>(row.firstRunValue));
    }
  }
}

void SaveProfileTable(ApplicationProfile& p, const ProfileTable& table) {
  for (const ProfileRow& row : table.rows) {
    switch (row.type) {
      case ProfileRow::Type::kShort: WriteProfileShort(p, table.section, row.name, Saved<SHORT>(row)); break;
      case ProfileRow::Type::kDword: WriteProfileDword(p, table.section, row.name, Saved<DWORD>(row)); break;
      case ProfileRow::Type::kByte: WriteProfileDword(p, table.section, row.name, Saved<BYTE>(row)); break;
      case ProfileRow::Type::kText:
      case ProfileRow::Type::kFolder:
        p.WriteProfileString(table.section, row.name, &Saved<char>(row));
        break;
      case ProfileRow::Type::kString:
        p.WriteProfileString(table.section, row.name, Saved<std::string>(row).c_str());
        break;
      case ProfileRow::Type::kFont: WriteProfileFont(p, table.section, row.name, Saved<ProfileFont>(row)); break;
      case ProfileRow::Type::kFixed:
        WriteProfileDword(p, table.section, row.name, static_cast<DWORD>(row.def));
        break;
      case ProfileRow::Type::kFirstStart: break;
    }
  }
}
