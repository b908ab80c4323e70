// Rules the journal's small dialogs check and the settings apply: tax rates in percent (stored in
// thousandths of a percent) and the length of a commission form's name.
#pragma once

#include <cmath>
#include <cstring>

#include "journal/engine/deal_records.h"

// A rate the tax-rate dialog accepts: 0.0 to 99.999 percent.
inline bool IsValidTaxRate(double percent) { return percent >= 0.0 && percent <= 99.999; }
// The stored integer of a rate, rounded to the nearest thousandth of a percent.
inline DWORD TaxRateToStored(double percent) { return static_cast<DWORD>(std::lround(percent * 1000)); }
inline double TaxRateFromStored(DWORD stored) { return stored * 0.001; }
// A name the form-name dialog accepts: at most 48 bytes (an empty name is accepted).
inline bool IsValidFormName(const char* name) { return std::strlen(name) <= kFormNameMaxChars; }
