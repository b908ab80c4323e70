/*
 * Looks up message map entries: a search starts at the map GetMessageMap() returns and follows the
 * base pointers to null, reading each entry array up to its End entry. The first match wins, so an
 * entry in a nearer map hides one in its base. FindMessageEntry and FindNotifyEntry hand back the
 * entry, while OnCmdMsg calls the handler itself.
 */
#include "platform/afx/message_map.h"

const MessageMap* CCmdTarget::ClassMessageMap() {
  static const MessageMapEntry entries[] = {{MapEntryKind::End, 0, 0, 0, 0, nullptr, nullptr, nullptr}};
  static const MessageMap map{nullptr, entries};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return ClassMessageMap(); }

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry* e = map->entries; e->kind != MapEntryKind::End; ++e) {
      if (e->kind == MapEntryKind::Message && e->message == message) return e;
    }
  }
  return nullptr;
}

const MessageMapEntry* CCmdTarget::FindNotifyEntry(UINT code, UINT id) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry* e = map->entries; e->kind != MapEntryKind::End; ++e) {
      // The id range is inclusive: firstId 100 and lastId 102 take 100, 101 and 102.
      if (e->kind == MapEntryKind::Notify && e->notifyCode == code && id >= e->firstId && id <= e->lastId) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry* e = map->entries; e->kind != MapEntryKind::End; ++e) {
      if (id < e->firstId || id > e->lastId) continue;
      if (code == CN_UPDATE_COMMAND_UI) {
        if (e->kind != MapEntryKind::UpdateUI) continue;
        auto* ui = static_cast<CCmdUI*>(extra);
        // Set before the handler runs, so a change the handler makes to it stands.
        ui->m_handled = true;
        e->onUpdate(this, ui);
        return TRUE;
      }
      // The cast lets negative codes match: -2 compares as 0xFFFFFFFE, the value of 0u - 2u.
      if (e->kind != MapEntryKind::Command || e->notifyCode != static_cast<UINT>(code)) continue;
      // With handler information the caller only asks whether there is a handler.
      if (handlerInfo == nullptr) e->onCommand(this, id);
      return TRUE;
    }
  }
  return FALSE;
}
