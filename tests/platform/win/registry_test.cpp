/*
 * Tests a registry kept as a UTF-8 text file, from the parser up to the Reg calls and the typed
 * helpers above them. The fixture points the registry at a scratch folder, and PutDword and
 * GetDword open a key, move one number and close it again. RegistryTree is first tested on plain
 * text, then through the calls, where names and texts are in CP932. The later tests cover the file
 * itself: several processes writing under a lock, batches that save once, failed saves, left-over
 * temporary files and the folder's access rights.
 */
#include "platform/win/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/error.h"
#include "platform/win/registry_values.h"
#include "tests/platform/win/ended_process.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/utf8_literal.h"

namespace {

// True once the process waits for a file lock (/proc/locks lists its blocked request with "->"),
// false after 30 s.
bool WaitsForALock(pid_t pid) {
  // The table is read afresh every 10 ms. A blocked request reads like "1: -> POSIX ADVISORY WRITE
  // 1234 ...", so the arrow is the second word and the process id the sixth. A held lock has no
  // arrow, which shifts its words and fails the test for "->".
  for (int waited = 0; waited < 30000; waited += 10) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
      std::istringstream words(line);
      std::string number, arrow, kind, advisory, mode, owner;
      if (words >> number >> arrow >> kind >> advisory >> mode >> owner && arrow == "->" && owner == std::to_string(pid)) {
        return true;
      }
    }
    usleep(10 * 1000);
  }
  return false;
}

class Registry : public testing::Test {
 protected:
  void SetUp() override { SetRegistryFolder(dir.path()); }
  // An empty folder name drops the scratch folder, so that later tests do not reach into a folder
  // that has been removed.
  void TearDown() override { SetRegistryFolder(""); }

  // Writes a number under HKCU\<path>; the result of the calls.
  static LONG PutDword(const char* path, const char* name, DWORD value) {
    HKEY key = 0;
    // Creates the key when it is missing and opens it otherwise, so callers need no set-up. The
    // value's result is returned, and the key is closed in either case.
    LONG r = RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (r != ERROR_SUCCESS) return r;
    r = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return r;
  }
  // Reads a number under HKCU\<path>, or ~0 when it cannot be read.
  static DWORD GetDword(const char* path, const char* name) {
    // ~0 stands for every failure: no key, no value, or a value that is not a REG_DWORD. Tests
    // using this must therefore not store 0xFFFFFFFF.
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return ~0u;
    // On entry size tells how much room value has; the call replaces it with the size of the data.
    DWORD value = 0, type = 0, size = sizeof value;
    LONG r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS && type == REG_DWORD ? value : ~0u;
  }

  ScratchFolder dir;
};

TEST(RegistryText, RoundTripsEveryKindOfValue) {
  RegistryTree tree;
  RegistryKey& key = tree.Create("Software\\Maker\\" + U8(u8"「アプリ」") + "\\Common");
  // The bytes are in little-endian order, so 3F 01 00 80 is the number 0x8000013F, which the last
  // check finds in the file as dword:8000013f.
  key.SetValue("Number", REG_DWORD, {0x3F, 0x01, 0, 0x80});
  // Backslashes, quotes, a line break, a tab and a control character would break a line-based
  // format if they were written unescaped.
  std::string text = "C:\\dir\\ \"q\"\n" + U8(u8"表示") + "\t\x01";
  key.SetValue("Text", REG_SZ, std::vector<BYTE>(text.begin(), text.end()));
  // The empty name is a value like the others, found again below by the same empty name.
  key.SetValue("", REG_BINARY, {0x00, 0xFF, 0x10});
  key.SetValue("Empty", REG_SZ, {});
  // A key without values has nothing but its header to carry it through the file.
  tree.Create("Software\\Other");

  std::string saved = tree.Serialize();
  RegistryTree back = RegistryTree::Parse(saved);
  // Saving what was parsed must give the same text, or the file would change with each load and
  // save.
  EXPECT_EQ(back.Serialize(), saved);
  RegistryKey* k = back.Find("SOFTWARE\\maker\\" + U8(u8"「アプリ」") + "\\common");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(std::string(k->FindValue("text")->data.begin(), k->FindValue("text")->data.end()), text);
  EXPECT_EQ(k->FindValue("NUMBER")->data, (std::vector<BYTE>{0x3F, 0x01, 0, 0x80}));
  EXPECT_EQ(k->FindValue("")->type, REG_BINARY);
  EXPECT_NE(back.Find("Software\\Other"), nullptr);
  EXPECT_NE(saved.find("\"Number\"=dword:8000013f"), std::string::npos);
}

TEST(RegistryText, DamagedLinesAreSkippedAlone) {
  // The lines end partly in \r\n and partly in \n; both must parse. Of the lines under the key,
  // the good ones before and after the damaged ones are kept, so damage does not end the reading
  // of a key.
  RegistryTree tree = RegistryTree::Parse(
      "\"orphan\"=dword:00000001\n"  // before any key
      "[A\\B]\r\n"
      "\"good1\"=dword:00000002\r\n"
      "\"bad\"=dword:123\n"
      "\"bad2\"=sz:\"unterminated\n"
      "\"bad3\"=hex:0g\n"
      "garbage\n"
      "\"good2\"=sz:\"x\"\n");
  RegistryKey* key = tree.Find("A\\B");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->values.size(), 2u);
  EXPECT_NE(key->FindValue("good1"), nullptr);
  EXPECT_NE(key->FindValue("good2"), nullptr);
  // The empty path finds the root. The orphan line before any header must not end up there as a
  // value.
  EXPECT_EQ(tree.Find("")->values.size(), 0u);
}

// What does not parse is kept where it was and comes back with every save: under its key, or
// before the keys when it lies outside one (before any key, under a header that is no key path).
TEST_F(Registry, LinesThatDoNotParseSurviveASave) {
  const std::string kept[] = {
      "\"orphan\"=dword:00000001",
      "[Bad\x01Key]",
      "\"under bad\"=dword:00000003",
  };
  const std::string keptUnderKey[] = {"\"bad\"=dword:123", "\"v2\"=float:1.5", "garbage"};
  // The header that is no key path also takes the line after it out of any key: "under bad" must
  // not be attached to a key.
  std::string text = kept[0] + "\n" + kept[1] + "\n" + kept[2] + "\n[Software\\A]\r\n\"good\"=dword:00000002\r\n";
  for (const std::string& line : keptUnderKey) text += line + "\n";
  std::ofstream(dir + "registry.txt", std::ios::binary) << text;
  // The second round reads what the first one wrote, so it shows that kept lines are still kept
  // after being saved once.
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE("save " + std::to_string(save));
    // Writing a value makes the registry load the file and save all of it, which is when unparsed
    // lines could be lost.
    ASSERT_EQ(PutDword("Software\\A", "new", static_cast<DWORD>(save)), ERROR_SUCCESS);
    std::ifstream in(dir + "registry.txt", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header was read with \r\n and is searched with \n alone, the line ending that a save
    // writes.
    const std::size_t key = saved.find("[Software\\A]\n");
    ASSERT_NE(key, std::string::npos) << saved;
    for (const std::string& line : kept) EXPECT_LT(saved.find(line + "\n"), key) << line;
    for (const std::string& line : keptUnderKey) EXPECT_GT(saved.find(line + "\n"), key) << line;
    EXPECT_EQ(GetDword("Software\\A", "good"), 2u);
    EXPECT_EQ(GetDword("Software\\A", "new"), static_cast<DWORD>(save));
  }
}

TEST_F(Registry, KeysAndValuesInAnyCaseWithCp932AtTheApi) {
  HKEY key = 0;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\PELTRAX\\「Tesvane」Brenlowバージョン\\Common", 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  const char* path = "表\\ソフト";  // both have 0x5C as a trail byte in CP932
  // The size includes the terminator, and the query below reports the same size back.
  ASSERT_EQ(RegSetValueEx(key, "KDatPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), std::strlen(path) + 1),
            ERROR_SUCCESS);
  RegCloseKey(key);

  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\peltrax\\「Tesvane」BRENLOWバージョン\\common", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // With no buffer the call gives only the type and the size, so a caller can ask first and then
  // make room.
  ASSERT_EQ(RegQueryValueEx(key, "kdatpath", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, std::strlen(path) + 1);
  char small[4];
  // Four bytes are too few. The call fails with ERROR_MORE_DATA and puts the needed size in
  // smallSize, from which the caller can try again.
  DWORD smallSize = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "KDatPath", nullptr, &type, reinterpret_cast<BYTE*>(small), &smallSize), ERROR_MORE_DATA);
  EXPECT_EQ(smallSize, size);
  char text[64] = {};
  size = sizeof text;
  ASSERT_EQ(RegQueryValueEx(key, "KDatPath", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(Cp932Text(text), Cp932Text(path));
  RegCloseKey(key);

  // On disk the text is UTF-8, and a key with a backslash trail byte stays one key.
  std::string file = dir.Get("registry.txt");
  EXPECT_NE(file.find(U8(u8"[Software\\PELTRAX\\「Tesvane」Brenlowバージョン\\Common]")), std::string::npos) << file;
  EXPECT_NE(file.find(U8(u8"\"KDatPath\"=sz:\"表\\\\ソフト\"")), std::string::npos) << file;

  // The same at the end of a path: the last byte of this key name equals a backslash in CP932 and
  // must not be cut off as a separator.
  ASSERT_EQ(PutDword("Software\\表", "柄A", 7), ERROR_SUCCESS);
  EXPECT_EQ(GetDword("software\\表", "柄a"), 7u);
}

TEST_F(Registry, Errors) {
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  DWORD value = 1, type = 0, size = sizeof value;
  EXPECT_EQ(RegQueryValueEx(key, "none", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_FILE_NOT_FOUND);
  // A REG_DWORD must come with exactly its four bytes; two are refused.
  EXPECT_EQ(RegSetValueEx(key, "short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 2), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(key, "kind", 0, 7, reinterpret_cast<const BYTE*>(&value), 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(12345, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_INVALID_HANDLE);
  // A name with a line break is refused, since it could not stand in a one-line header. The failed
  // call leaves key as it was: the checks below still use it for Software\A\B.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Bad\nName", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValue(key, "none"), ERROR_FILE_NOT_FOUND);

  // Keys are removed from the leaves up: A can't go while B is below it.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\A"), ERROR_ACCESS_DENIED);  // it has a sub-key
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\A\\X"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "software\\a\\b"), ERROR_SUCCESS);
  // The handle still names the deleted key.
  EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_KEY_DELETED);
  // Closing still works after the key is deleted, because the handle is separate from the key it
  // names. The second close finds no such handle.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

// The typed values read back what they wrote and refuse a missing or mistyped value, or a text
// longer than the reader's size, without touching the result.
TEST_F(Registry, TypedValues) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Typed", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string longText(600, 'x');
  ASSERT_EQ(WriteRegistryText(key, "text", longText), ERROR_SUCCESS);
  ASSERT_EQ(WriteRegistryText(key, "empty", ""), ERROR_SUCCESS);
  ASSERT_EQ(WriteRegistryNumber(key, "number", 0xFFFFFFFEu), ERROR_SUCCESS);
  std::string text = "kept";
  DWORD number = 7;
  // This reader takes no size limit, so 600 characters come back whole.
  EXPECT_TRUE(ReadWholeRegistryText(key, "text", &text));
  EXPECT_EQ(text, longText);
  EXPECT_TRUE(ReadWholeRegistryText(key, "empty", &text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(ReadRegistryNumber(key, "number", &number));
  EXPECT_EQ(number, 0xFFFFFFFEu);

  // A reader's size counts the terminator: 600 characters need 601 bytes.
  const struct {
    DWORD maxSize;
    bool read;
  } limits[] = {{1, false}, {600, false}, {601, true}, {1024, true}};
  for (const auto& limit : limits) {
    // Set again for each limit, so a refused read shows that it left the text alone and not that
    // an earlier round had filled it.
    text = "kept";
    EXPECT_EQ(ReadRegistryText(key, "text", limit.maxSize, &text), limit.read) << limit.maxSize;
    EXPECT_EQ(text, limit.read ? longText : "kept") << limit.maxSize;
  }
  // An empty text still needs one byte, for its terminator.
  EXPECT_TRUE(ReadRegistryText(key, "empty", 1, &text));
  EXPECT_EQ(text, "");

  text = "kept";
  number = 7;
  // "none" is missing and "number" has the wrong type; both readers of text must refuse them
  // alike.
  for (const char* name : {"none", "number"}) {
    EXPECT_FALSE(ReadRegistryText(key, name, 1024, &text)) << name;
    EXPECT_FALSE(ReadWholeRegistryText(key, name, &text)) << name;
  }
  for (const char* name : {"none", "text"}) EXPECT_FALSE(ReadRegistryNumber(key, name, &number)) << name;
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(number, 7u);
  RegCloseKey(key);
}

TEST_F(Registry, ValuesAreDeletedAndBinaryKept) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  // Zero bytes inside and 0xFF at the end must survive, so the data can be measured by its size
  // alone.
  const BYTE bytes[] = {0, 1, 2, 0, 0xFF};
  ASSERT_EQ(RegSetValueEx(key, "Bin", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
  BYTE out[8] = {};
  DWORD type = 0, size = sizeof out;
  ASSERT_EQ(RegQueryValueEx(key, "BIN", nullptr, &type, out, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<BYTE>(out, out + size), std::vector<BYTE>(bytes, bytes + sizeof bytes));
  EXPECT_EQ(RegDeleteValue(key, "bin"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key, "Bin", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

// Runs body in count child processes at once and waits for all; true when every one exited 0.
template <typename Body>
bool InChildren(int count, Body body) {
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    // All children are started before the first wait, so they really run side by side. A child
    // leaves through _exit, which skips destructors and exit handlers: otherwise it would remove
    // the scratch folder its parent still uses.
    pid_t pid = fork();
    if (pid == 0) _exit(body(i) ? 0 : 1);
    children.push_back(pid);
  }
  bool ok = true;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Every child is waited for even after one has failed, because waitpid comes before the test
    // of ok. A child killed by a signal counts as failed.
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

TEST_F(Registry, ProcessesWritingAtOnceLoseNothing) {
  // Written before the fork, so each child starts with the parent's view of the registry. A child
  // saving from that view, without first taking in what the others wrote, would drop their values.
  ASSERT_EQ(PutDword("Shared", "before", 1), ERROR_SUCCESS);
  constexpr int kProcesses = 4;
  constexpr int kValues = 40;
  ASSERT_TRUE(InChildren(kProcesses, [](int p) {
    for (int i = 0; i < kValues; ++i) {
      std::string name = "p" + std::to_string(p) + "v" + std::to_string(i);
      // Each process writes its own names and numbers: value 39 of process 3 is "p3v39" with 3039.
      // A lost or mixed-up write can thus be named exactly.
      if (PutDword("Shared", name.c_str(), static_cast<DWORD>(p * 1000 + i)) != ERROR_SUCCESS) return false;
    }
    return true;
  }));
  // This process's own view is refreshed from the file the children wrote.
  EXPECT_EQ(GetDword("Shared", "before"), 1u);
  for (int p = 0; p < kProcesses; ++p) {
    for (int i = 0; i < kValues; ++i) {
      std::string name = "p" + std::to_string(p) + "v" + std::to_string(i);
      EXPECT_EQ(GetDword("Shared", name.c_str()), static_cast<DWORD>(p * 1000 + i)) << name;
    }
  }
  // No temporary file may remain after 160 saves, and the folder holds nothing beyond the two
  // expected files.
  EXPECT_FALSE(dir.Has("registry.txt.tmp"));
  EXPECT_EQ(dir.Count(), 2u);  // the file and its lock file
}

TEST_F(Registry, BatchSavesOnceAndOtherWritersWait) {
  ASSERT_EQ(PutDword("Batch", "old", 1), ERROR_SUCCESS);
  // A save puts a new file in place of the old one, which gives it another inode. The inode is
  // noted here so that an unchanged one later proves that no save took place.
  struct stat before;
  ASSERT_EQ(stat((dir + "registry.txt").c_str(), &before), 0);
  // Another process writing during the batch waits for it and keeps both its value and the
  // batch's. It is started first: a child forked inside the batch would inherit it.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t child = fork();
  if (child == 0) {
    char c;
    // The child blocks in read until the byte comes, so it begins its write only when the batch is
    // already open. Its exit status tells whether that write succeeded.
    _exit(read(go[0], &c, 1) == 1 && PutDword("Batch", "other", 5) == ERROR_SUCCESS ? 0 : 1);
  }
  {
    RegistryBatch batch;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(PutDword("Batch", ("v" + std::to_string(i)).c_str(), i), ERROR_SUCCESS);
    EXPECT_EQ(GetDword("Batch", "v99"), 99u);  // the batch reads its own writes
    ASSERT_EQ(write(go[1], "g", 1), 1);
    // The other process waits for the batch's lock, nothing written.
    ASSERT_TRUE(WaitsForALock(child)) << "the other process never came to the registry's lock";
    struct stat during;
    // Taken after the child is known to be waiting, so the check covers both the hundred values of
    // the batch and the child's one.
    ASSERT_EQ(stat((dir + "registry.txt").c_str(), &during), 0);
    EXPECT_EQ(during.st_ino, before.st_ino);  // nothing saved yet, by either process
    EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);
  }
  close(go[0]);
  close(go[1]);
  int status = 0;
  // The child can finish only when the batch has let go of the lock. Waiting for it inside the
  // batch, before the commit, would leave both processes waiting for each other.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(GetDword("Batch", "old"), 1u);
  // The value is really 0; a missing one would read as ~0.
  EXPECT_EQ(GetDword("Batch", "v0"), 0u);
  EXPECT_EQ(GetDword("Batch", "v99"), 99u);
  EXPECT_EQ(GetDword("Batch", "other"), 5u);
}

TEST_F(Registry, AFailedSaveKeepsTheFileAndForgetsTheValue) {
  ASSERT_EQ(PutDword("K", "kept", 1), ERROR_SUCCESS);
  // The file cannot be replaced when its folder refuses new entries: a folder in its place.
  std::filesystem::rename(dir + "registry.txt", dir + "saved.txt");
  // A file cannot be renamed over a folder, so the save fails at its last step whatever rights the
  // test runs with.
  std::filesystem::create_directory(dir + "registry.txt");
  EXPECT_NE(PutDword("K", "lost", 2), ERROR_SUCCESS);
  std::filesystem::remove(dir + "registry.txt");
  std::filesystem::rename(dir + "saved.txt", dir + "registry.txt");
  // With the old file back, its value is read again, while the refused one must not live on in
  // memory: a value whose write reported an error is not to be seen later.
  EXPECT_EQ(GetDword("K", "kept"), 1u);
  EXPECT_EQ(GetDword("K", "lost"), ~0u);
}

TEST_F(Registry, ASaveRemovesWhatKilledWritersLeft) {
  // The temporary file's name carries the id of its writer. This one belongs to a process that has
  // ended, so nobody will finish it and the next save may remove it.
  const std::string left = ".registry.txt." + std::to_string(EndedProcessId()) + ".0badf00d.tmp";
  dir.Put(left, "[Software\\Half");
  ASSERT_EQ(PutDword("Software\\PELTRAX", "a", 1), ERROR_SUCCESS);
  EXPECT_FALSE(dir.Has(left));
}

TEST(RegistryFolder, SettingsFolderIsCreatedPrivate) {
  ScratchFolder dir;
  ScopedEnv config("TESVANE_CONFIG_DIR", dir + "settings/sub");
  // With no folder set, the registry takes the settings folder from the environment, here two
  // levels that do not exist yet.
  SetRegistryFolder("");
  EXPECT_EQ(RegistryFilePath(), dir + "settings/sub/registry.txt");
  HKEY key = 0;
  // Creating a key without any value is enough to have the folder and the file made.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  RegCloseKey(key);
  struct stat st;
  ASSERT_EQ(stat((dir + "settings/sub").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(dir.Has("settings/sub/registry.txt"));
}

}  // namespace
