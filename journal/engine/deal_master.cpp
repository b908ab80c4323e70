// The commission master "EntrustCharge.mst": every commission form, shared by all trade files.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_file_io.h"
#include "platform/win/files.h"

namespace {
std::string MasterPath(const char* folder) { return std::string(folder) + "Master/EntrustCharge.mst"; }
}  // namespace

// While masterKept is set this reports success without touching the file; message 21 promises the
// user that an unreadable master stays as it is until a form is changed.
int CDealBook::SaveMaster() { return masterKept ? 0 : WriteMaster(dataFolder); }

int CDealBook::SaveChangedMaster() {
  // Writes even while masterKept is set. The flag falls only after a successful write, so a failed
  // one leaves SaveMaster still holding back.
  const int rc = WriteMaster(dataFolder);
  if (rc == 0) masterKept = false;
  return rc;
}

bool CDealBook::MasterExists() const {
  return GetFileAttributes(MasterPath(dataFolder)) != INVALID_FILE_ATTRIBUTES;
}

int CDealBook::WriteMaster(const char* folder) {
  // Room for the 25 header bytes comes first; they are filled after the loop because the number of
  // forms is known only then. Empty slots are skipped, so the forms lie in the file without gaps.
  std::vector<BYTE> bytes(kMasterFormsOffset);
  DWORD written = 0;
  for (int i = 0; i < formCount && i < kMaxForms; ++i) {
    if (!m_forms[i]) continue;
    const BYTE* p = reinterpret_cast<const BYTE*>(m_forms[i].get());
    bytes.insert(bytes.end(), p, p + sizeof(CommissionForm));
    ++written;
  }
  std::memcpy(bytes.data(), kMasterMagic, kMasterMagicSize);
  std::memcpy(bytes.data() + kMasterHeaderOffset, &written, 4);
  std::memcpy(bytes.data() + kMasterHeaderOffset + 4, &nextFormId, 4);
  const int rc = SaveFileBytes(MasterPath(folder).c_str(), bytes.data(), bytes.size());
  if (rc == 0) formCount = static_cast<int>(written);
  return Fail(rc);
}

int CDealBook::ReadMaster(const char* folder) {
  // Everything is read into locals first: a refused file or a failed allocation returns before
  // m_forms is touched, and the forms in use survive.
  std::vector<BYTE> bytes;
  if (int rc = LoadFileBytes(MasterPath(folder).c_str(), bytes)) return Fail(rc);
  if (bytes.size() < kMasterFormsOffset || !CheckMagic(bytes, kMasterMagic))
    return Fail(kNotOurFile);
  DWORD count = 0, nextId = 0;
  std::memcpy(&count, bytes.data() + kMasterHeaderOffset, 4);
  std::memcpy(&nextId, bytes.data() + kMasterHeaderOffset + 4, 4);
  // At most 100 forms; an early end of the file ends the read (a cut form is not used).
  const size_t stored = (bytes.size() - kMasterFormsOffset) / sizeof(CommissionForm);
  // The smallest of the three wins: a count of 5 in a file with room for 3 whole forms and 100
  // bytes more gives 3.
  const size_t n = std::min<size_t>({count, stored, static_cast<size_t>(kMaxForms)});
  std::unique_ptr<CommissionForm> forms[kMaxForms];
  for (size_t i = 0; i < n; ++i) {
    forms[i].reset(new (std::nothrow) CommissionForm);
    if (!forms[i]) return Fail(kNoSlot);
    std::memcpy(forms[i].get(), bytes.data() + kMasterFormsOffset + i * sizeof(CommissionForm), sizeof(CommissionForm));
    forms[i]->name[sizeof forms[i]->name - 1] = '\0';
    // A next id at or below a stored one would hand out an id twice.
    nextId = std::max(nextId, forms[i]->id + 1);
  }
  // All slots are replaced, so those past n become empty and no earlier form stays behind.
  for (int i = 0; i < kMaxForms; ++i) m_forms[i] = std::move(forms[i]);
  formCount = static_cast<int>(n);
  nextFormId = nextId;
  return Fail(0);
}
