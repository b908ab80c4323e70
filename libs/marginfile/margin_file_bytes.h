// A margin file's stored bytes and its buffer, field by field little-endian.
#pragma once

#include "libs/marginfile/margin_records.h"

void DecodeMarginFile(const BYTE* bytes, MarginFileBuffer& buffer);
void EncodeMarginFile(const MarginFileBuffer& buffer, BYTE* bytes);
