/*
 * Keeps one process-wide table of window classes by name, already holding the two default classes
 * when it is first used. Registering and looking up both take the mutex around their use of the
 * table, and a lookup copies the entry out, so callers never hold a reference into it.
 */
#include "platform/afx/wnd_class.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/afx/sys_colors.h"

const char* const kAfxWndClass = "AfxWnd";
const char* const kAfxFrameClass = "AfxFrameOrView";

namespace {

struct StoredClass {
  std::string name;
  WNDCLASS wc;
};

std::mutex g_classesMutex;
std::map<std::string, StoredClass>& Classes() {
  static auto* classes = [] {
    auto* map = new std::map<std::string, StoredClass>;
    (*map)[kAfxWndClass] = {kAfxWndClass, {CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_WINDOW), nullptr, 0}};
    (*map)[kAfxFrameClass] = {
        kAfxFrameClass,
        {CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr, GetSysColorBrush(COLOR_WINDOW), nullptr, 0}};
    return map;
  }();
  return *classes;
}

}  // namespace

BOOL AfxRegisterClass(const WNDCLASS* wc) {
  if (wc == nullptr || wc->lpszClassName == nullptr || *wc->lpszClassName == '\0') return FALSE;
  std::lock_guard lock(g_classesMutex);
  // operator[] makes the entry if the name is new, so registering a name twice replaces the class.
  StoredClass& stored = Classes()[wc->lpszClassName];
  stored.name = wc->lpszClassName;
  stored.wc = *wc;
  return TRUE;
}

BOOL GetClassInfo(const char* className, WNDCLASS* wc) {
  if (className == nullptr) return FALSE;
  std::lock_guard lock(g_classesMutex);
  auto it = Classes().find(className);
  if (it == Classes().end()) return FALSE;
  *wc = it->second.wc;
  // The stored struct's own pointer is null for the defaults and otherwise the registering
  // caller's buffer.
  wc->lpszClassName = it->second.name.c_str();
  return TRUE;
}
