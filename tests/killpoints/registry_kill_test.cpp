// The registry file with two writers at once, one of them killed at any point: the survivor's
// values all arrive, the killed one's up to where it died, and the values that were there stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/registry_store.h"
#include "tests/killpoints/kill_harness.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kValues = 12;

// Sets the values 0.. of the writer's key, one locked read-modify-write each.
void SetValues(const std::string& key) {
  for (int i = 0; i < kValues; ++i) {
    ChangeRegistry([&](RegistryTree& tree) {
      return tree.Create(key).SetValue("v" + std::to_string(i), REG_DWORD, {static_cast<BYTE>(i), 0, 0, 0});
    });
  }
}

// How many of the writer's values the file holds, or -1 when they are not the first ones in order.
int ValuesHeld(RegistryTree& tree, const std::string& key) {
  RegistryKey* found = tree.Find(key);
  int held = 0;
  while (found != nullptr && held < kValues && found->FindValue("v" + std::to_string(held)) != nullptr) ++held;
  for (int i = held; found != nullptr && i < kValues; ++i) {
    if (found->FindValue("v" + std::to_string(i)) != nullptr) return -1;
  }
  return held;
}

TEST(RegistryKill, TwoWritersAtOnceOneKilledAnywhere) {
  ScratchFolder folder;
  SetRegistryFolder(folder.path());
  ASSERT_EQ(ChangeRegistry([](RegistryTree& tree) {
              return tree.Create("Software\\Earlier").SetValue("kept", REG_SZ, {'y', 'e', 's'});
            }),
            ERROR_SUCCESS);
  const std::string before = folder.Get("registry.txt");
  const long calls = killpoints::RunInChild([] { SetValues("Software\\Killed"); }, 0, 0);
  ASSERT_GT(calls, 0);

  killpoints::ForEachKillPoint(calls, 50, [&](const killpoints::KillPoint& point) {
    folder.Put("registry.txt", before);
    killpoints::Child survivor([] { SetValues("Software\\Survivor"); }, 0, 0);
    killpoints::Child killed([] { SetValues("Software\\Killed"); }, point.killAt, point.tear);
    EXPECT_GE(survivor.Wait(), 0);
    EXPECT_EQ(killed.Wait(), -1) << "the writer was not killed";
    ASSERT_EQ(ReadRegistry([](RegistryTree& tree) {
                EXPECT_EQ(ValuesHeld(tree, "Software\\Survivor"), kValues);
                EXPECT_GE(ValuesHeld(tree, "Software\\Killed"), 0);
                RegistryKey* earlier = tree.Find("Software\\Earlier");
                EXPECT_TRUE(earlier != nullptr && earlier->FindValue("kept") != nullptr);
              }),
              ERROR_SUCCESS);
    SetValues("Software\\Next");
    EXPECT_EQ(killpoints::Temporaries(folder.path()), std::vector<std::string>{});
  });
  SetRegistryFolder("");
}

}  // namespace
