#include "issuedata/engine/maint_change_log.h"

#include <string_view>

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "platform/win/user.h"

// The log is text, one step a line, fields split by tabs:
//   B [U]             the run begins; U: a dictionary update, not a maintenance
//   M <from> <to>     a file moved; undone by moving it back
//   K <path> <held>   the file's old content set aside as held; undone by putting held back
//   N <path>          the file did not exist; undone by deleting it
//   C                 the commit: every step stays, the held files go
// A line is only taken whole (with its newline), so a log cut short names no half step.

namespace {

constexpr char kLogName[] = "BrandMaint.jnl";
constexpr char kChangeLogCaption[] = "銘柄メンテナンス";
constexpr char kUpdateCaption[] = "銘柄辞書更新";

bool Exists(const std::string& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }


std::vector<std::vector<std::string>> ParseLog(const std::vector<BYTE>& bytes) {
  std::vector<std::vector<std::string>> steps;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    std::vector<std::string> fields;
    std::string_view line = text.substr(start, end - start);
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1)) {
      fields.emplace_back(line.substr(0, tab));
    }
    fields.emplace_back(line);
    steps.push_back(std::move(fields));
  }
  return steps;
}

// Puts a held file back over its path; true when done or nothing was held.
bool PutBack(const std::string& path, const std::string& held) {
  if (!Exists(held)) return true;
  if (Exists(path) && !DeleteFile(path)) return false;
  return MoveFile(held, path) != FALSE;
}

bool Undo(const std::vector<std::string>& step) {
  const std::string& kind = step[0];
  if (kind == "M" && step.size() == 3) {
    // Only a move that happened is undone: the moved file there, its old name free.
    if (Exists(step[2]) && !Exists(step[1])) return MoveFile(step[2], step[1]) != FALSE;
    return true;
  }
  if (kind == "K" && step.size() == 3) return PutBack(step[1], step[2]);
  if (kind == "N" && step.size() == 2) return !Exists(step[1]) || DeleteFile(step[1]);
  return true;
}

}  // namespace

std::string MaintChangeLog::PathIn(const char* systemFolder) { return std::string(systemFolder) + kLogName; }

bool MaintChangeLog::Begin(const char* systemFolder, Kind kind) {
  path_.clear();
  text_.clear();
  kept_.clear();
  steps_ = 0;
  const std::string path = PathIn(systemFolder);
  // A log that the start could not settle still holds the way back: it is never written over.
  if (Exists(path)) return false;
  path_ = path;
  if (Append(kind == kDictionaryUpdate ? "B\tU" : "B")) return true;
  path_.clear();
  return false;
}

bool MaintChangeLog::Append(const std::string& line) {
  text_ += line;
  text_ += '\n';
  // Flushed: the step that follows must never be on disk before the line that undoes it.
  return WriteFileSafely(path_, text_.data(), text_.size(), true) != FALSE;
}

std::string MaintChangeLog::HeldName(const std::string& path) const {
  const std::size_t slash = path.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, base) + "." + path.substr(base) + ".held" + std::to_string(steps_);
}

BOOL MaintChangeLog::Move(const std::string& from, const std::string& to) {
  if (IsOpen()) {
    ++steps_;
    // Undone to the name as it is on disk, in its own letter case.
    Append("M\t" + SpeltOnDisk(from) + "\t" + to);
  }
  return MoveFile(from, to);
}

BOOL MaintChangeLog::Remove(const std::string& path) {
  if (!IsOpen()) return DeleteFile(path);
  if (!Exists(path)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  ++steps_;
  // Named as the disk spells the file, the held copy sits beside it and is found at its first look.
  const std::string spelt = SpeltOnDisk(path);
  const std::string held = HeldName(spelt);
  Append("K\t" + spelt + "\t" + held);
  return MoveFile(spelt, held);
}

bool MaintChangeLog::WillChange(const std::string& path) {
  if (!IsOpen() || !kept_.insert(path).second) return true;
  ++steps_;
  if (!Exists(path)) return Append("N\t" + path);
  const std::string spelt = SpeltOnDisk(path);
  const std::string held = HeldName(spelt);
  return Append("K\t" + spelt + "\t" + held) && CopyFile(spelt, held, FALSE);
}

void MaintChangeLog::Commit() {
  if (!IsOpen()) return;
  if (Append("C")) RecoverMaintenance(path_.substr(0, path_.size() - (sizeof kLogName - 1)).c_str());
  path_.clear();
  text_.clear();
  kept_.clear();
}

MaintRecovery RecoverMaintenance(const char* systemFolder) {
  const std::string log = MaintChangeLog::PathIn(systemFolder);
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(log, bytes)) return MaintRecovery::kNone;
  const auto steps = ParseLog(bytes);
  const bool committed = !steps.empty() && steps.back().size() == 1 && steps.back()[0] == "C";
  bool settled = true;
  if (committed) {
    for (const auto& step : steps) {
      if (step[0] == "K" && step.size() == 3 && Exists(step[2]) && !DeleteFile(step[2])) settled = false;
    }
  } else {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) settled = Undo(*step) && settled;
  }
  if (!settled) return MaintRecovery::kFailed;
  DeleteFile(log);
  const bool update = !steps.empty() && steps.front().size() == 2 && steps.front()[1] == "U";
  if (update) return committed ? MaintRecovery::kUpdateCompleted : MaintRecovery::kUpdateRolledBack;
  return committed ? MaintRecovery::kCompleted : MaintRecovery::kRolledBack;
}

void ShowMaintRecovery(MaintRecovery recovery) {
  switch (recovery) {
    case MaintRecovery::kNone:
      return;
    case MaintRecovery::kCompleted:
      MessageBox(0, "前回の銘柄メンテナンスは保存の後、後片付けの途中で終了しました。\n変更はすべて保存されています。",
                 kChangeLogCaption, MB_OK | MB_ICONINFORMATION);
      return;
    case MaintRecovery::kRolledBack:
      MessageBox(0,
                 "前回の銘柄メンテナンスは保存の前に終了しました。\n銘柄辞書、株価・信用残データファイル、トレンドライン、"
                 "銘柄グループをメンテナンス前の状態に戻しました。",
                 kChangeLogCaption, MB_OK | MB_ICONEXCLAMATION);
      return;
    case MaintRecovery::kUpdateCompleted:
      MessageBox(0,
                 "前回の銘柄辞書更新は保存の後、後片付けの途中で終了しました。\n新しい銘柄辞書と、市場が変わった銘柄の"
                 "データファイルの名前の変更はすべて保存されています。",
                 kUpdateCaption, MB_OK | MB_ICONINFORMATION);
      return;
    case MaintRecovery::kUpdateRolledBack:
      MessageBox(0,
                 "前回の銘柄辞書更新は完了する前に終了しました。\n銘柄辞書と株価・信用残データファイルを更新前の状態に"
                 "戻しました。\nもう一度「銘柄辞書更新」を行ってください。",
                 kUpdateCaption, MB_OK | MB_ICONEXCLAMATION);
      return;
    case MaintRecovery::kFailed:
      MessageBox(0,
                 "前回終了しなかった銘柄メンテナンスを元に戻せませんでした。\n銘柄辞書とデータファイルが一致していない"
                 "可能性があります。次回の起動時にもう一度戻します。",
                 kChangeLogCaption, MB_OK | MB_ICONEXCLAMATION);
      return;
  }
}
