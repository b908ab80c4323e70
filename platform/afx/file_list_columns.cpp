#include "platform/afx/file_list_columns.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Qt names a folder's type under a context its Japanese translation lacks, so the type column
// said "Folder" among Japanese file types; the file dialog's own word is translated.
class JapaneseTypes final : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isDir() && !info.isRoot()) return QCoreApplication::translate("QFileDialog", "Folder");
    return QFileIconProvider::type(info);
  }
};

}  // namespace

void FitFileListColumns(QFileDialog& dialog) {
  // The dialog keeps the provider it is given without owning it.
  static JapaneseTypes* const types = new JapaneseTypes;
  dialog.setIconProvider(types);
  auto* list = dialog.findChild<QTreeView*>();
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (list == nullptr || model == nullptr) return;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
    for (int column = 1; column < list->header()->count(); ++column) list->resizeColumnToContents(column);
  });
}
