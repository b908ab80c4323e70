/*
 * Owns the storage of the issue table: each slot pairs a record with a group list entry, made and
 * freed together. Making or freeing a slot renews DictionaryRevision but leaves the counts alone;
 * only AddIssueSlot raises IssueCount here.
 */
#include "issuedata/engine/issue_table.h"

#include <new>

#include "settings/issue_table_settings.h"

IssueEntry* IssueEntryTable[kMaxIssues];
GroupListEntry* CurrentGroupList[kMaxIssues];

CIssueTable theIssueTable;

namespace {

bool IsSlotIndex(SHORT index) { return index >= 0 && index < kMaxIssues; }

}  // namespace

DWORD AllocIssueSlot(SHORT index) {
  if (!IsSlotIndex(index)) return 0;
  FreeIssueSlot(index);
  theIssueTable.DictionaryChanged();
  IssueEntryTable[index] = new (std::nothrow) IssueEntry();
  CurrentGroupList[index] = new (std::nothrow) GroupListEntry{0xFFFF, 0};
  if (IssueEntryTable[index] != nullptr && CurrentGroupList[index] != nullptr) return 1;
  // If just one of the two allocations failed, this deletes the other, so no slot stays half
  // filled.
  FreeIssueSlot(index);
  return 0;
}

DWORD FreeIssueSlot(SHORT index) {
  if (!IsSlotIndex(index)) return 0;
  theIssueTable.DictionaryChanged();
  delete IssueEntryTable[index];
  delete CurrentGroupList[index];
  IssueEntryTable[index] = nullptr;
  CurrentGroupList[index] = nullptr;
  return 1;
}

CIssueTable::CIssueTable() {
  SysEnv::Receive::ReadRDatFlg = 1;
  SysEnv::Alarm::AlarmCtrl = 2;
}

CIssueTable::~CIssueTable() {
  // Runs over all slots rather than up to IssueCount, so the counts need not be right; deleting
  // null does nothing.
  for (int i = 0; i < kMaxIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
}

int CIssueTable::AddIssueSlot() {
  if (!AllocIssueSlot(IssueCount)) return 65535;
  return IssueCount++;
}

void CIssueTable::UpdateInverseColor() {
  // The mask drops the top byte that the inversion sets: 0x00FF00 becomes 0xFF00FF.
  BrandPointInverseColor = ~SysEnv::Common::BrandPointColor & 0xFFFFFF;
}

void CIssueTable::ClearAllAlarms() {
  for (int i = 0; i < IssueCount; ++i) {
    if (IssueEntryTable[i] != nullptr) IssueEntryTable[i]->alarmFlags &= ~1;
  }
}
