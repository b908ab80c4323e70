// What the companion keeps of each block the main program sends: the part its kind names, taken
// only at the kind's exact size, with the counts clamped.
#include <cstddef>
#include <cstring>

#include "companion/engine/norrow_core.h"
#include "protocol/field_text.h"
#include "protocol/intake.h"

void NorrowCore::StoreBlock(const COPYDATASTRUCT& block) {
  NorrowStores& s = *stores_;
  switch (block.dwData) {
    case COPYKIND_ISSUE_TABLE:
      if (!TakePart<IssueRequestBlock>(block, offsetof(IssueRequestBlock, table), s.block.table)) return;
      std::memcpy(&s.cycleTable, &s.block.table, sizeof s.cycleTable);
      state_.issueListLoaded = true;
      break;
    case COPYKIND_LOGIN:
      // The main program's key is never used: the next log-in makes one.
      if (TakePart<IssueRequestBlock>(block, offsetof(IssueRequestBlock, login), s.block.login)) {
        std::memset(s.block.login.sessionKey, 0, sizeof s.block.login.sessionKey);
      }
      break;
    case COPYKIND_REQUEST_BLOCK:
      if (!TakeBlock(block, s.block)) return;
      std::memcpy(&s.cycleTable, &s.block.table, sizeof s.cycleTable);
      state_.issueListLoaded = true;
      break;
    case COPYKIND_FOLDER:
      TakePart<IssueRequestBlock>(block, offsetof(IssueRequestBlock, useFolder), s.block.useFolder);
      break;
    case COPYKIND_DOWNLOAD_ORDER:
      TakeBlock(block, s.downloadOrder);
      break;
    case COPYKIND_PAST_DATA_REQUEST:
      if (TakeBlock(block, s.pastData)) s.pastDataStored = true;
      break;
    case COPYKIND_PAST_DATA_LOGIN: {
      LoginRecord login{};
      if (!TakePart<IssueRequestBlock>(block, offsetof(IssueRequestBlock, login), login)) return;
      CopyToZeroField(s.pastData.account, FieldText(login.userId));
      CopyToZeroField(s.pastData.accountPassword, FieldText(login.password));
      CopyToZeroField(s.pastData.hostSet, FieldText(login.hostSet));
      break;
    }
    default:
      break;
  }
}
