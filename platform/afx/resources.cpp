/*
 * Keeps the list of added resource sets and finds resources in them by id. One template searches
 * every kind, given the member that holds its table, and a single mutex guards adding, removing
 * and searching. The list and the results are plain pointers into the sets, so a set must outlive
 * their use.
 */
#include "platform/afx/resources.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

std::mutex g_resourcesMutex;
std::vector<const ResourceSet*>& Sets() {
  // Made on first use and never freed, so static constructors and destructors may call in any
  // order.
  static auto* sets = new std::vector<const ResourceSet*>;
  return *sets;
}

template <class T, class Member>
const T* Find(UINT id, Member member) {
  std::lock_guard lock(g_resourcesMutex);
  // Backwards, so the newest set wins when an id occurs twice.
  for (auto it = Sets().rbegin(); it != Sets().rend(); ++it) {
    for (const T& r : (*it)->*member) {
      if (r.id == id) return &r;
    }
  }
  return nullptr;
}

}  // namespace

void AfxAddResourceSet(const ResourceSet* set) {
  std::lock_guard lock(g_resourcesMutex);
  Sets().push_back(set);
}

void AfxRemoveResourceSet(const ResourceSet* set) {
  std::lock_guard lock(g_resourcesMutex);
  auto& sets = Sets();
  // The newest copy only: a test that adds a set its environment already has, and takes it away
  // again, leaves the environment's copy for the tests after it.
  const auto newest = std::find(sets.rbegin(), sets.rend(), set);
  // base() points one past its reverse iterator, hence the next: for the last of three entries it
  // gives index 2.
  if (newest != sets.rend()) sets.erase(std::next(newest).base());
}

const char* FindStringResource(UINT id) {
  const StringResource* r = Find<StringResource>(id, &ResourceSet::strings);
  return r ? r->text : nullptr;
}

const MenuResource* FindMenuResource(UINT id) { return Find<MenuResource>(id, &ResourceSet::menus); }

const AcceleratorResource* FindAcceleratorResource(UINT id) {
  return Find<AcceleratorResource>(id, &ResourceSet::accelerators);
}

const BitmapResource* FindBitmapResource(UINT id) { return Find<BitmapResource>(id, &ResourceSet::bitmaps); }

const BitmapResource* FindIconResource(UINT id) { return Find<BitmapResource>(id, &ResourceSet::icons); }

const CursorResource* FindCursorResource(UINT id) { return Find<CursorResource>(id, &ResourceSet::cursors); }

const DialogResource* FindDialogResource(UINT id) { return Find<DialogResource>(id, &ResourceSet::dialogs); }
