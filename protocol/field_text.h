// Text fields of the records: filled by a bounded copy that ends in a zero and never splits a
// double-byte character, read up to their zero and never past their end.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/win/text.h"
#include "protocol/records.h"

// The text of a field as it came: up to its first zero or its end, without a lead byte left alone
// at the end (a sender's cut in the middle of a character).
std::string_view FieldText(const char* field, std::size_t size);

template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// Fields are filled with CopyToZeroField (platform/win/text.h): at most size - 1 bytes, cut at a
// character boundary, the rest zero.

// Clears a log-in record and fills the account; the session key stays empty, as the main program
// always sends it.
void SetLogin(LoginRecord& login, std::string_view userId, std::string_view password,
              std::string_view hostSet);
