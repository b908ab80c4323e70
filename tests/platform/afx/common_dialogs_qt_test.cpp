// The common dialogs as a person meets them: Qt's dialogs, driven from inside their loops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/afx/color_dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/folder_dialog.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/support/scratch_folder.h"

namespace {

// Runs show with the test script switched off, so the real dialog comes; act gets the dialog
// once it is shown, and closes it.
template <class Dialog>
void WithQtDialog(const std::function<void(Dialog*)>& act, const std::function<void()>& show) {
  testhooks::SetFailureReporter(nullptr);
  bool acted = false;
  std::function<void()> poll;
  poll = [&] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      acted = true;
      act(dialog);
    } else {
      QTimer::singleShot(10, poll);
    }
  };
  QTimer::singleShot(0, poll);
  show();
  testhooks::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
  EXPECT_TRUE(acted);
}

// Qt's dialogs speak Japanese, as a Japanese desktop's do.
bool SaysCancelInJapanese(QWidget* dialog) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    if (b->text() == QString::fromUtf8(u8"キャンセル")) return true;
  }
  return false;
}

TEST(QtCommonDialogTest, FileDialogsReturnThePathWithTheDefaultExtension) {
  ScratchFolder folder;
  CFileDialog dlg(FALSE, "csv", nullptr, OFN_HIDEREADONLY, Utf8ToCp932("csvﾌｧｲﾙ(*.csv)|*.csv||").c_str());
  const std::string dir = Utf8ToCp932(folder.path());
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  INT_PTR result = 0;
  WithQtDialog<QFileDialog>(
      [](QFileDialog* d) {
        EXPECT_EQ(d->nameFilters().size(), 1);
        EXPECT_TRUE(SaysCancelInJapanese(d));
        d->selectFile(QString::fromUtf8("一覧"));
        static_cast<QDialog*>(d)->accept();
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Cp932ToUtf8(dlg.GetPathName().GetString()), folder.path() + "/一覧.csv");
}

TEST(QtCommonDialogTest, FolderColourAndFontDialogs) {
  ScratchFolder folder;
  BROWSEINFO bi;
  LPITEMIDLIST item = nullptr;
  WithQtDialog<QFileDialog>(
      [&](QFileDialog* d) {
        EXPECT_TRUE(SaysCancelInJapanese(d));
        d->setDirectory(QString::fromStdString(folder.path()));
        d->selectFile(QString::fromStdString(folder.path()));
        static_cast<QDialog*>(d)->accept();
      },
      [&] { item = SHBrowseForFolder(&bi); });
  char path[MAX_PATH] = {};
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(SHGetPathFromIDList(item, path));
  EXPECT_EQ(Cp932ToUtf8(path), folder.path());
  CoTaskMemFree(item);

  CColorDialog colour(RGB(1, 2, 3));
  WithQtDialog<QColorDialog>(
      [](QColorDialog* d) {
        EXPECT_EQ(d->currentColor(), QColor(1, 2, 3));
        EXPECT_TRUE(SaysCancelInJapanese(d));
        d->setCurrentColor(QColor(200, 100, 50));
        static_cast<QDialog*>(d)->accept();
      },
      [&] { EXPECT_EQ(colour.DoModal(), IDOK); });
  EXPECT_EQ(colour.GetColor(), RGB(200, 100, 50));

  LOGFONT initial{};
  initial.lfHeight = -16;
  CopyToZeroField(initial.lfFaceName, Utf8ToCp932("ＭＳ 明朝"));
  CFontDialog font(&initial);
  WithQtDialog<QFontDialog>(
      [](QFontDialog* d) {
        EXPECT_EQ(d->currentFont().family(), QString("IPAMincho"));
        EXPECT_TRUE(SaysCancelInJapanese(d));
        QFont f("IPAGothic");
        f.setPointSize(9);
        f.setUnderline(true);
        d->setCurrentFont(f);
        static_cast<QDialog*>(d)->accept();
      },
      [&] { EXPECT_EQ(font.DoModal(), IDOK); });
  EXPECT_EQ(Cp932ToUtf8(font.GetFaceName().GetString()), "ＭＳ ゴシック");
  EXPECT_EQ(font.GetSize(), 90);
  EXPECT_TRUE(font.IsUnderline());
}

}  // namespace
