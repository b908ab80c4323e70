/*
 * Checks the file, folder, colour and font dialogs with scripted answers in place of a user. A
 * test queues an answer, made of a button and texts by control id, and then opens the dialog,
 * which takes its input from it; the result is read from the dialog object, its structure or the
 * caller's buffer. A callback in the answer can look at the parameters while the dialog is up and
 * chooses the button itself. Answers are taken in the order queued, so a dialog that asks a
 * further question needs a second one behind the first.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/afx/color_dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/folder_dialog.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/message_queue.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/support/scratch_folder.h"

namespace {

using testhooks::Kind;

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8); }

std::vector<std::string> ChosenPaths(const CFileDialog& dlg) {
  std::vector<std::string> paths;
  for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) paths.push_back(Cp932ToUtf8(dlg.GetNextPathName(pos).GetString()));
  return paths;
}

TEST(FileDialogTest, OpenTakesTheTypedNameInTheDialogsFolderWithTheDefaultExtension) {
  const std::string filter = Sjis("売買ﾃﾞｰﾀ(*.ddt)|*.ddt|Ver3.0売買ﾃﾞｰﾀ(*.dat)|*.dat||");
  std::string listed = filter;
  // The constructor takes the filter with bars, but the structure holds it with a zero in place of
  // each, so this builds the form the callback expects to see.
  for (char& ch : listed) ch = ch == '|' ? '\0' : ch;
  const std::string title = Sjis("資産管理－売買データの選択");
  // What is typed is completed from what the dialog knows: "trade" gets the folder of the initial
  // name and the default extension and becomes /data/trade.ddt, while "/other/売買" brings its own
  // folder and gets only the extension.
  struct Case {
    const char* typed;  // nullptr: OK on the initial name
    const char* type;   // the file type chosen, nullptr none
    const char* path;
    const char* name;
    const char* ext;
    const char* fileTitle;
    // Counted from 1: it is 2 when the second type is picked and stays 0 when the script picks
    // none.
    DWORD filterIndex;
  } cases[] = {
      {"trade", nullptr, "/data/trade.ddt", "trade.ddt", "ddt", "trade", 0},
      {"v3.dat", "Ver3.0売買ﾃﾞｰﾀ(*.dat)", "/data/v3.dat", "v3.dat", "dat", "v3", 2},
      {"/other/売買", nullptr, "/other/売買.ddt", "売買.ddt", "ddt", "売買", 0},
      {nullptr, nullptr, "/data/old.ddt", "old.ddt", "ddt", "old", 0},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    CFileDialog dlg(TRUE, "ddt", "/data/old.ddt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str());
    dlg.m_ofn.lpstrTitle = title.c_str();
    testhooks::Answer answer{.kind = Kind::CommonDialog, .caption = title};
    // edt1 is the name box and cmb1 the type list; a field left out of the answer keeps what the
    // dialog started with.
    if (c.typed != nullptr) answer.fields[edt1] = Sjis(c.typed);
    if (c.type != nullptr) answer.fields[cmb1] = Sjis(c.type);
    answer.callback = [&](const testhooks::Shown& shown) {
      const OPENFILENAME* ofn = AfxShownFileDialog(shown.window);
      EXPECT_EQ(AfxShownColorDialog(shown.window), nullptr);
      // Leaving early avoids reading through null, and the IDCANCEL then fails the assertion on
      // DoModal.
      if (ofn == nullptr) return IDCANCEL;
      EXPECT_STREQ(ofn->lpstrDefExt, "ddt");
      // The length is given because the list has zeros inside, where a plain C string would end.
      EXPECT_EQ(std::string(ofn->lpstrFilter, listed.size()), listed);
      EXPECT_STREQ(ofn->lpstrFile, "/data/old.ddt");
      return IDOK;
    };
    testhooks::QueueAnswer(answer);
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.path;
    EXPECT_EQ(Cp932ToUtf8(dlg.GetPathName().GetString()), c.path);
    EXPECT_EQ(Cp932ToUtf8(dlg.GetFileName().GetString()), c.name);
    EXPECT_EQ(Cp932ToUtf8(dlg.GetFileExt().GetString()), c.ext);
    EXPECT_EQ(Cp932ToUtf8(dlg.GetFileTitle().GetString()), c.fileTitle);
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, c.filterIndex);
    EXPECT_EQ(ChosenPaths(dlg), std::vector<std::string>{c.path});
  }
}

TEST(FileDialogTest, CancelAndRefusedAnswersChooseNothing) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "a|*.a||");
  testhooks::QueueButton(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Zero tells a plain cancel from a failure, as both make DoModal return IDCANCEL.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // OK on an empty name or a pattern only filters the list: nothing is chosen.
  for (const char* typed : {"", "Ds*.*"}) {
    testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, typed}}});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << typed;
  }
  // The filter offers only the type "a", so asking for "b" is an error in the script and is
  // reported as a test failure, which the macro catches.
  testhooks::QueueAnswer({.button = IDOK, .fields = {{cmb1, "b"}, {edt1, "x.a"}}});
  EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "no file type");
  EXPECT_EQ(testhooks::ShownSoFar().front().caption, Sjis("開く"));
}

TEST(FileDialogTest, SeveralFilesAreListedUnderTheirFolderAndMustFitTheBuffer) {
  std::vector<char> buffer(2048, '\0');
  CFileDialog dlg(TRUE, nullptr, "Ds*.*", OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                  Sjis("株価日々ﾃﾞｰﾀﾌｧｲﾙ(DS*.*)|Ds*.*||").c_str());
  // The caller's buffer takes the place of the dialog's own and receives the result, so its size
  // has to be set along with it.
  dlg.m_ofn.lpstrFile = buffer.data();
  dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  dlg.m_ofn.lpstrInitialDir = "/prices/";
  std::strcpy(buffer.data(), "Ds*.*");
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, "\"Ds20240105.txt\" \"Ds20240104.txt\""}}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ChosenPaths(dlg), (std::vector<std::string>{"/prices/Ds20240105.txt", "/prices/Ds20240104.txt"}));
  // The folder comes first, without its trailing slash, then the names, each closed by a zero: 8 +
  // 15 + 15 = 38 bytes. One more zero ends the list.
  EXPECT_EQ(std::string(buffer.data(), 38), std::string("/prices\0Ds20240105.txt\0Ds20240104.txt\0", 38));
  EXPECT_EQ(buffer[38], '\0');
  EXPECT_STREQ(dlg.GetFolderPath().GetString(), "/prices");
  EXPECT_EQ(dlg.m_ofn.nFileOffset, 8);

  // One file of a multiple selection is a whole path.
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, "Ds1.txt"}}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(ChosenPaths(dlg), std::vector<std::string>{"/prices/Ds1.txt"});
  EXPECT_STREQ(dlg.GetFolderPath().GetString(), "/prices");

  // A choice longer than the buffer fails and says how much it needs.
  dlg.m_ofn.nMaxFile = 20;
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, "\"Ds20240105.txt\" \"Ds20240104.txt\""}}});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // The need is the 38 bytes above and the closing zero, 39 in all, stored low byte first in the
  // buffer's first two bytes. The casts keep a byte above 127 from turning negative.
  EXPECT_EQ(static_cast<unsigned char>(buffer[0]) | static_cast<unsigned char>(buffer[1]) << 8, 39);

  // Several names without multiple selection are the script's mistake.
  CFileDialog single(TRUE);
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, "\"a\" \"b\""}}});
  EXPECT_NONFATAL_FAILURE(single.DoModal(), "without multiple selection");
}

TEST(FileDialogTest, SaveAsksBeforeAnExistingFileIsOverwritten) {
  ScratchFolder folder;
  folder.Put("売買.ddt", "x");
  const std::string dir = Sjis(folder.path());
  const std::string title = Sjis("資産管理－売買データの保存");
  // The existing file is 売買.ddt. Typing it without its extension still finds it, since the check
  // is made on the completed name; without OFN_OVERWRITEPROMPT, or with a new name, no question
  // comes.
  struct Case {
    const char* typed;
    const char* chosen;
    DWORD flags;
    int reply;  // 0: no question expected
    INT_PTR result;
  } cases[] = {
      {"売買", "売買.ddt", OFN_OVERWRITEPROMPT, IDYES, IDOK},
      {"売買.DDT", "売買.DDT", OFN_OVERWRITEPROMPT, IDNO, IDCANCEL},  // names match in any case
      {"売買", "売買.ddt", 0, 0, IDOK},
      {"新規", "新規.ddt", OFN_OVERWRITEPROMPT, 0, IDOK},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    CFileDialog dlg(FALSE, "ddt", nullptr, c.flags | OFN_HIDEREADONLY, Sjis("売買ﾃﾞｰﾀ(*.ddt)|*.ddt||").c_str());
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    dlg.m_ofn.lpstrTitle = title.c_str();
    testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, Sjis(c.typed)}}});
    // The question follows the first dialog, so its answer is queued second, and only where one is
    // due.
    if (c.reply != 0) testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = title, .button = c.reply});
    EXPECT_EQ(dlg.DoModal(), c.result) << c.typed;
    if (c.result == IDOK) {
      EXPECT_EQ(Cp932ToUtf8(dlg.GetPathName().GetString()), folder.path() + "/" + c.chosen);
    }
    std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), c.reply != 0 ? 2u : 1u) << c.typed;
    if (c.reply != 0) {
      EXPECT_EQ(Cp932ToUtf8(shown[1].text), folder.path() + "/" + c.chosen + " は既に存在します。\n上書きしますか?");
      EXPECT_EQ(shown[1].buttons, MB_YESNO);
    }
  }
}

// Called while the dialog is up, first when it is initialised and then when the selection changes.
// data is the lParam of BROWSEINFO, here the address of the test's counter.
int BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data) {
  // OK only while a folder is selected, as the folder picker's callback does.
  if (message == BFFM_SELCHANGED) {
    SendMessage(window, BFFM_ENABLEOK, 0, lParam != 0 ? 1 : 0);
  } else {
    SendMessage(window, BFFM_ENABLEOK, 0, 0);
  }
  ++*reinterpret_cast<int*>(data);
  return 0;
}

TEST(FolderDialogTest, ChosenFolderComesBackAsAPathAndOkWaitsForASelection) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() + "/株価");
  const std::string chosen = Sjis(folder.path() + "/株価");
  const std::string title = Sjis("株価データの保存先を選択してください。");
  int notices = 0;
  char name[MAX_PATH] = {};
  BROWSEINFO bi;
  bi.pszDisplayName = name;
  bi.lpszTitle = title.c_str();
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = &BrowseCallback;
  bi.lParam = reinterpret_cast<LPARAM>(&notices);

  // The folder is typed with a slash at the end, and the path that comes back has none.
  testhooks::QueueAnswer({.kind = Kind::CommonDialog, .caption = Sjis("フォルダの参照"), .button = IDOK,
                          .fields = {{edt1, chosen + "/"}}});
  LPITEMIDLIST item = SHBrowseForFolder(&bi);
  ASSERT_NE(item, nullptr);
  char path[MAX_PATH] = {};
  EXPECT_TRUE(SHGetPathFromIDList(item, path));
  EXPECT_EQ(std::string(path), chosen);
  EXPECT_EQ(Cp932ToUtf8(name), "株価");
  EXPECT_EQ(notices, 2);  // initialised, then the selection
  CoTaskMemFree(item);
  EXPECT_EQ(testhooks::ShownSoFar().back().text, title);

  testhooks::QueueButton(IDCANCEL);
  EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
  // The callback keeps OK disabled until a folder is selected.
  testhooks::QueueButton(IDOK);
  // With no folder in the answer nothing gets selected, so OK stays off: the script's press is
  // reported and the call gives null.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(SHBrowseForFolder(&bi), nullptr), "disabled");
  testhooks::QueueAnswer({.button = IDCANCEL, .fields = {{edt1, chosen + "/none"}}});
  EXPECT_NONFATAL_FAILURE(SHBrowseForFolder(&bi), "no folder");
  EXPECT_FALSE(SHGetPathFromIDList(nullptr, path));
}

TEST(ColorDialogTest, ColourrefInAndOut) {
  // Only the channels named in fields change; the others keep their initial value. COLORREF holds
  // red in the lowest byte, so blue 1 on black is 0x010000.
  struct Case {
    COLORREF initial;
    std::map<int, std::string> fields;
    COLORREF result;
  } cases[] = {
      {RGB(10, 20, 30), {{COLOR_RED, "255"}}, RGB(255, 20, 30)},
      {RGB(10, 20, 30), {{COLOR_GREEN, "0"}, {COLOR_BLUE, "128"}}, RGB(10, 0, 128)},
      {0, {{COLOR_BLUE, "1"}}, 0x010000},
  };
  for (const Case& c : cases) {
    CColorDialog dlg(c.initial);
    testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                            .caption = Sjis("色の設定"),
                            .fields = c.fields,
                            .callback = [&](const testhooks::Shown& shown) {
                              const CHOOSECOLOR* cc = AfxShownColorDialog(shown.window);
                              // 0xFFFFFFFF is no colour of three bytes, so a missing structure
                              // cannot pass for a match.
                              EXPECT_EQ(cc != nullptr ? cc->rgbResult : 0xFFFFFFFF, c.initial);
                              // An initial colour of 0 comes without CC_RGBINIT; the other cases
                              // have the flag set.
                              EXPECT_EQ(cc != nullptr && (cc->Flags & CC_RGBINIT) != 0, c.initial != 0);
                              return IDOK;
                            }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), c.result);
  }
  CColorDialog dlg(RGB(1, 2, 3));
  testhooks::QueueAnswer({.button = IDCANCEL, .fields = {{COLOR_RED, "9"}}});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
  testhooks::QueueAnswer({.button = IDOK, .fields = {{COLOR_RED, "256"}}});
  EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "0 to 255");
}

TEST(FontDialogTest, LogfontInAndOutWithTheSystemFacesNames) {
  LOGFONT initial{};
  initial.lfHeight = -12;
  initial.lfWeight = FW_NORMAL;
  CopyToZeroField(initial.lfFaceName, Sjis("ＭＳ ゴシック"));
  // Heights are negative pixels at 96 dots per inch: 10.5 points * 96 / 72 = 14, so -14, and 105
  // in tenths. An empty fields map gives back the initial font.
  struct Case {
    std::map<int, std::string> fields;
    const char* face;
    LONG height;
    int tenths;
    // The style field sets weight and slant together: 太字 斜体 gives FW_BOLD and italic 1, while 斜体
    // alone leaves the weight at FW_NORMAL.
    LONG weight;
    BYTE italic, underline;
  } cases[] = {
      {{}, "ＭＳ ゴシック", -12, 90, FW_NORMAL, 0, 0},
      {{{cmb1, "IPAPGothic"}, {cmb2, Sjis("太字 斜体")}, {cmb3, "10.5"}, {chx2, "1"}}, "ＭＳ Ｐゴシック", -14, 105, FW_BOLD, 1, 1},
      {{{cmb1, Sjis("ＭＳ P 明朝")}, {cmb3, "12"}}, "ＭＳ Ｐ明朝", -16, 120, FW_NORMAL, 0, 0},
      {{{cmb1, "Arial"}, {cmb2, Sjis("斜体")}}, "Arial", -12, 90, FW_NORMAL, 1, 0},
  };
  for (const Case& c : cases) {
    CFontDialog dlg(&initial);
    testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                            .caption = Sjis("フォント"),
                            .fields = c.fields,
                            .callback = [&](const testhooks::Shown& shown) {
                              const CHOOSEFONT* cf = AfxShownFontDialog(shown.window);
                              EXPECT_TRUE(cf != nullptr && (cf->Flags & CF_INITTOLOGFONTSTRUCT) != 0);
                              EXPECT_TRUE(cf != nullptr && std::strcmp(cf->lpLogFont->lfFaceName, initial.lfFaceName) == 0);
                              return IDOK;
                            }});
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.face;
    LOGFONT chosen{};
    dlg.GetCurrentFont(&chosen);
    EXPECT_EQ(Cp932ToUtf8(chosen.lfFaceName), c.face);
    EXPECT_EQ(chosen.lfHeight, c.height) << c.face;
    EXPECT_EQ(dlg.GetSize(), c.tenths) << c.face;
    EXPECT_EQ(chosen.lfWeight, c.weight);
    EXPECT_EQ(chosen.lfItalic, c.italic);
    EXPECT_EQ(chosen.lfUnderline, c.underline);
  }
  CFontDialog dlg(&initial);
  // A size of 0 is refused as an error in the script; a cancel after it still works as usual.
  testhooks::QueueAnswer({.button = IDOK, .fields = {{cmb3, "0"}}});
  EXPECT_NONFATAL_FAILURE(dlg.DoModal(), "no size");
  testhooks::QueueButton(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
