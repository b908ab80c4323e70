/*
 * Reads bounded text from record fields and fills log-in records.
 */
#include "protocol/field_text.h"

#include <cstring>

std::string_view FieldText(const char* field, std::size_t size) {
  const std::size_t length = strnlen(field, size);
  std::size_t n = 0;
  while (n < length) {
    // Characters are stepped from the start because a trail byte can have a lead byte's value, so
    // the last byte alone decides nothing.
    const std::size_t step = IsDbcsLeadByte(static_cast<BYTE>(field[n])) ? 2 : 1;
    if (n + step > length) break;
    n += step;
  }
  return {field, n};
}

void SetLogin(LoginRecord& login, std::string_view userId, std::string_view password,
              std::string_view hostSet) {
  login = LoginRecord{};
  CopyToZeroField(login.userId, userId);
  CopyToZeroField(login.password, password);
  CopyToZeroField(login.hostSet, hostSet);
}
