/*
 * Defines the program-wide table of mark texts and fills its first ten entries on construction;
 * the remaining slots are zeroed and so read as empty strings.
 */
#include "issuedata/engine/quote_mark_table.h"

#include <cstring>

QuoteMarkTable g_quoteMarkTable;

QuoteMarkTable::QuoteMarkTable() : fullWidth(), halfWidth(), count(10) {
  static const char* const kFull[10] = {"　", "　", "－", "－－", "ケハイ", "トクカイ", "トクウリ", "テイシ", "カイケハイ", "ウリケハイ"};
  static const char* const kHalf[10] = {"      ", "      ", "   -- ", "   -- ", "   ｹﾊｲ",
                                        "  ﾄｸｶｲ", "  ﾄｸｳﾘ", "   ﾃｲｼ", " ｶｲｹﾊｲ", " ｳﾘｹﾊｲ"};
  for (int i = 0; i < 10; ++i) {
    std::strcpy(fullWidth[i], kFull[i]);
    std::strcpy(halfWidth[i], kHalf[i]);
  }
}
