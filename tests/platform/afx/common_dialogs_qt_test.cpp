// The common dialogs as a person meets them: Qt's dialogs, driven from inside their loops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTreeView>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "platform/afx/color_dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/folder_dialog.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "test_windows.h"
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
    // Until a modal window of the wanted type is up, poll arms itself again every 10 ms.
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      acted = true;
      act(dialog);
    } else {
      QTimer::singleShot(10, poll);
    }
  };
  // The timer must be armed before show(), because show() does not return until the dialog closes
  // and poll has to run inside that loop.
  QTimer::singleShot(0, poll);
  show();
  // Scripted answers are in force again for later tests, and a report from the hooks fails the
  // running test.
  testhooks::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
  // Guards against show() returning without a dialog, when none of act's checks would have run.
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
  // m_ofn holds only a pointer, so dir has to live until DoModal has returned.
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  INT_PTR result = 0;
  WithQtDialog<QFileDialog>(
      [](QFileDialog* d) {
        EXPECT_EQ(d->nameFilters().size(), 1);
        EXPECT_TRUE(SaysCancelInJapanese(d));
        // No extension is typed; the "csv" given to the constructor completes the name in the
        // result.
        d->selectFile(QString::fromUtf8("一覧"));
        // accept is protected in QFileDialog but public in its base, hence the cast.
        static_cast<QDialog*>(d)->accept();
      },
      [&] { result = dlg.DoModal(); });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Cp932ToUtf8(dlg.GetPathName().GetString()), folder.path() + "/一覧.csv");
  // The dialog's own settings go to the program's settings folder, not the user's configuration.
  const std::string toolkit = std::string(std::getenv("TESVANE_CONFIG_DIR")) + "/QtProject.conf";
  EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString(), toolkit);
  // The name alone would not prove a write, so the file is opened too.
  EXPECT_TRUE(std::ifstream(toolkit).good());
}

// The detail list of a file dialog speaks Japanese in every column, whatever the locale the
// program was started in: sizes, types (a folder's and the program's own query and trade files'
// too) and dates, each column wide enough for its texts.
TEST(QtCommonDialogTest, TheFileListsSizesTypesAndDatesAreJapaneseAndWholeInTheirColumns) {
  ScratchFolder folder;
  std::ofstream(folder.path() + "/notes.txt") << std::string(617, 'x');
  // 4864 bytes are 4.75 times 1024, which gives the size text checked below a fraction; 617 stays
  // under one kilobyte and is shown in bytes.
  std::ofstream(folder.path() + "/prices.csv") << std::string(4864, 'x');
  std::ofstream(folder.path() + "/basic.sqi") << "query";
  // The ending is in capitals here and still has to give the type's Japanese name.
  std::ofstream(folder.path() + "/trades.DDT") << "trades";
  ASSERT_EQ(mkdir((folder.path() + "/sub").c_str(), 0700), 0);
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY);
  const std::string dir = Utf8ToCp932(folder.path());
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  WithQtDialog<QFileDialog>(
      [](QFileDialog* d) {
        auto* list = d->findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        d->setViewMode(QFileDialog::Detail);
        QAbstractItemModel* model = list->model();
        // The folder's entries come in from a thread of the model's.
        ASSERT_TRUE(RunUntil([&] { return model->rowCount(list->rootIndex()) == 5; }));
        // Rows are looked up by name, so the checks do not depend on how the view sorts; -1 means
        // the name is not listed.
        const auto rowOf = [&](const char* name) {
          for (int row = 0; row < 5; ++row) {
            if (model->index(row, 0, list->rootIndex()).data().toString() == QString(name)) return row;
          }
          return -1;
        };
        const int file = rowOf("notes.txt");
        ASSERT_GE(file, 0);
        ASSERT_GE(rowOf("sub"), 0);
        const auto typeOf = [&](const char* name) { return model->index(rowOf(name), 2, list->rootIndex()).data().toString(); };
        EXPECT_EQ(typeOf("sub"), QString::fromUtf8(u8"フォルダ"));
        EXPECT_EQ(typeOf("basic.sqi"), QString::fromUtf8(u8"ｸｴﾘｰﾌｧｲﾙ"));
        EXPECT_EQ(typeOf("trades.DDT"), QString::fromUtf8(u8"売買ﾃﾞｰﾀ"));
        const auto text = [&](int column) { return model->index(file, column, list->rootIndex()).data().toString(); };
        const auto fits = [&](int column) {
          return list->header()->sectionSize(column) > list->fontMetrics().horizontalAdvance(text(column));
        };
        // The columns may reach their widths later than the rows arrive, so this waits, up to a
        // limit. Its result is ignored because each column is checked on its own at the end.
        RunUntil([&] { return fits(1) && fits(2) && fits(3); }, 2000);
        EXPECT_EQ(text(1), QString::fromUtf8(u8"617 バイト"));
        EXPECT_EQ(model->index(rowOf("prices.csv"), 1, list->rootIndex()).data().toString(), QString("4.75 KB"));
        EXPECT_NE(text(2), QString("plain text document"));
        // ASCII text has the same bytes in UTF-8 and Latin-1, so a difference proves that the type
        // name holds other characters.
        EXPECT_TRUE(text(2).toUtf8() != text(2).toLatin1()) << text(2).toStdString();  // not ASCII
        // A date such as 2024/01/05 9:30 passes: month and day need two digits, the hour may have
        // one.
        EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$").match(text(3)).hasMatch())
            << text(3).toStdString();
        for (int column = 1; column <= 3; ++column) EXPECT_TRUE(fits(column)) << text(column).toStdString();
        static_cast<QDialog*>(d)->reject();
      },
      [&] { dlg.DoModal(); });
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
  // The item list belongs to the caller once it is returned.
  CoTaskMemFree(item);

  CColorDialog colour(RGB(1, 2, 3));
  WithQtDialog<QColorDialog>(
      [](QColorDialog* d) {
        // The colour given to the constructor has to be the one Qt's dialog starts with.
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
        // The Windows face name is mapped to the IPAMincho family on the way in, and IPAGothic is
        // mapped back to its Windows name on the way out.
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
  // GetSize counts in tenths of a point, so 9 points give 90.
  EXPECT_EQ(font.GetSize(), 90);
  EXPECT_TRUE(font.IsUnderline());
}

}  // namespace
