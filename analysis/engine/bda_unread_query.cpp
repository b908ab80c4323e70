// The query files this version cannot read as its own: the current query at the start, and one
// opened later. Such a file is told and kept: a copy beside it, and no write over it at the close
// unless the user changed the query.
#include <string>

#include "analysis/engine/bda_folders.h"
#include "analysis/engine/bda_mgr.h"
#include "platform/win/kept_aside.h"
#include "platform/win/paths.h"
#include "platform/win/user.h"
#include "settings/sys_env.h"

namespace {

constexpr SHORT kQueryOfAnotherVersion = 16;

}  // namespace

void CBDAMgr::LoadActiveQuery() {
  const std::string active = SysEnv::Common::ActiveQueryName;
  const SHORT loaded = query->Load(active.c_str());
  TellUnreadQuery(active, loaded);
  if (loaded != 0) {
    query->Reset();
    query->path = AnalysisFolder() + "基本クエリー" + ".sqi";
    query->comment = "これは、基本クエリーです。";
    SysEnv::Common::ActiveQueryName = query->path;
  }
}

bool CBDAMgr::TellUnreadQuery(const std::string& path, SHORT loaded) {
  const bool otherVersion = loaded == kQueryOfAnotherVersion;
  if (!otherVersion && (loaded != 0 || query->unreadBlocks == 0)) return false;
  keptQueryPath_ = SpeltOnDisk(path);
  std::string text = "分析クエリーファイルを、このバージョンのファイルとして読み込めませんでした。\n\n" + keptQueryPath_ +
                     (otherVersion ? "\n  (他のバージョンのクエリーファイルです)\n" : "\n  (このバージョンにない項目があります)\n") +
                     KeepFileAside(path) + "\n" +
                     (otherVersion ? "基本クエリーの初期設定を使います。" : "読み込めない項目を除いて使います。") +
                     "クエリーを変更しない限り、このファイルには書き込みません。";
  MessageBox(owner, text.c_str(), "", MB_OK | MB_ICONEXCLAMATION);
  return true;
}
