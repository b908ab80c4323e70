#include "settings/profile_table.h"

#include "platform/win/text.h"

namespace {

template <typename T>
T& Value(const ProfileRow& row) {
  return *static_cast<T*>(row.value);
}

// A number read at the row's width: outside the range (or refused) the default.
std::int64_t CheckedNumber(const ProfileRow& row, std::int64_t value) {
  if (value < row.lo || value > row.hi) return row.def;
  return row.accepts != nullptr && !row.accepts(value) ? row.def : value;
}

}  // namespace

void LoadProfileRow(const ApplicationProfile& p, const char* section, const ProfileRow& row) {
  const int def = static_cast<int>(row.def);
  const auto stored = [&]() -> UINT { return row.read ? p.GetProfileInt(section, row.name, def) : static_cast<UINT>(def); };
  switch (row.type) {
    case ProfileRow::Type::kShort:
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
      Value<std::string>(row) = p.GetProfileString(section, row.name, row.text);
      break;
    case ProfileRow::Type::kFont:
      Value<ProfileFont>(row) = *row.font;
      ReadProfileFont(p, section, row.name, Value<ProfileFont>(row));
      break;
  }
}

void LoadProfileTable(const ApplicationProfile& p, const ProfileTable& table) {
  for (const ProfileRow& row : table.rows) LoadProfileRow(p, table.section, row);
}

void WriteFirstRunValues(ApplicationProfile& p, const ProfileTable& table) {
  for (const ProfileRow& row : table.rows) {
    if (row.firstRun) p.WriteProfileInt(table.section, row.name, static_cast<int>(row.firstRunValue));
  }
}

void SaveProfileTable(ApplicationProfile& p, const ProfileTable& table) {
  for (const ProfileRow& row : table.rows) {
    switch (row.type) {
      case ProfileRow::Type::kShort: WriteProfileShort(p, table.section, row.name, Value<SHORT>(row)); break;
      case ProfileRow::Type::kDword: WriteProfileDword(p, table.section, row.name, Value<DWORD>(row)); break;
      case ProfileRow::Type::kByte: WriteProfileDword(p, table.section, row.name, Value<BYTE>(row)); break;
      case ProfileRow::Type::kText:
        p.WriteProfileString(table.section, row.name, static_cast<const char*>(row.value));
        break;
      case ProfileRow::Type::kString:
        p.WriteProfileString(table.section, row.name, Value<std::string>(row).c_str());
        break;
      case ProfileRow::Type::kFont: WriteProfileFont(p, table.section, row.name, Value<ProfileFont>(row)); break;
    }
  }
}
