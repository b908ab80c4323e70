/*
 * Collects failed settings writes in one list while deferral is on; taking them swaps the list
 * out, so the next deferral starts with an empty one.
 */
#include "settings/deferred_settings_failures.h"

namespace {

bool g_deferring = false;
std::vector<SettingsFailure> g_deferred;

}  // namespace

void DeferSettingsFailures() { g_deferring = true; }

bool DeferSettingsFailure(const std::string& fsPath, DWORD error) {
  if (!g_deferring) return false;
  g_deferred.emplace_back(fsPath, error);
  return true;
}

std::vector<SettingsFailure> TakeDeferredSettingsFailures() {
  g_deferring = false;
  std::vector<SettingsFailure> taken;
  taken.swap(g_deferred);
  return taken;
}
