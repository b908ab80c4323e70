#include "platform/afx/file_list_columns.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The kinds of the program's own files, which no desktop knows: named as its file dialogs'
// filters name them, not "不明".
struct OwnKind {
  const char* suffix;
  const char8_t* name;
};
constexpr OwnKind kOwnKinds[] = {{"sqi", u8"ｸｴﾘｰﾌｧｲﾙ"}, {"ddt", u8"売買ﾃﾞｰﾀ"}};

// Qt names a folder's type under a context its Japanese translation lacks, so the type column
// said "Folder" among Japanese file types; the file dialog's own word is translated.
class JapaneseTypes final : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isDir() && !info.isRoot()) return QCoreApplication::translate("QFileDialog", "Folder");
    if (info.isFile()) {
      for (const OwnKind& kind : kOwnKinds) {
        if (info.suffix().compare(QLatin1String(kind.suffix), Qt::CaseInsensitive) == 0) {
          return QString::fromUtf8(reinterpret_cast<const char*>(kind.name));
        }
      }
    }
    return QFileIconProvider::type(info);
  }
};

// Qt gives a file's size in binary units ("4.75 KiB"); the list says them as a Japanese desktop
// does, in kilobytes of 1024 bytes ("4.75 KB"), beside "617 バイト".
class JapaneseSizes final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    const QModelIndex file = mapToSource(index);
    if (files == nullptr || index.column() != kSizeColumn || role != Qt::DisplayRole || files->isDir(file)) {
      return QIdentityProxyModel::data(index, role);
    }
    return QLocale().formattedDataSize(files->size(file), 2, QLocale::DataSizeTraditionalFormat);
  }

 private:
  static constexpr int kSizeColumn = 1;
};

}  // namespace

void FitFileListColumns(QFileDialog& dialog) {
  // The dialog keeps the provider it is given without owning it; it owns its proxy model.
  static JapaneseTypes* const types = new JapaneseTypes;
  dialog.setIconProvider(types);
  dialog.setProxyModel(new JapaneseSizes(&dialog));
  auto* list = dialog.findChild<QTreeView*>();
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (list == nullptr || model == nullptr) return;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
    for (int column = 1; column < list->header()->count(); ++column) list->resizeColumnToContents(column);
  });
}
