// The trade file's password: salted SHA-256 with a salt from the system's secure random source,
// compared in constant time; older files keep a plain text, which is still accepted.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_messages.h"
#include "platform/win/user.h"

namespace {

constexpr size_t kDigestOffset = 1 + kPasswordSaltSize;
constexpr size_t kDigestSize = 32;
// Marker, salt and digest take 49 of the field's 52 bytes; files depend on this layout.
static_assert(kDigestOffset + kDigestSize == 49);

bool Digest(const BYTE* salt, const std::string& password, BYTE* out) {
  unsigned size = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // The salt goes in before the password, and stored digests match only in that order. The chain
  // stops at the first failing step, including a context that could not be created, which
  // EVP_MD_CTX_free accepts as null.
  const bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
                  EVP_DigestUpdate(ctx, salt, kPasswordSaltSize) == 1 &&
                  EVP_DigestUpdate(ctx, password.data(), password.size()) == 1 &&
                  EVP_DigestFinal_ex(ctx, out, &size) == 1 && size == kDigestSize;
  EVP_MD_CTX_free(ctx);
  return ok;
}

// Fills the field with the hashed form of the password (all zero for an empty one).
bool HashInto(BYTE* field, const std::string& password) {
  // Clears the whole field, so an empty password reads as none and no bytes of an earlier one
  // remain behind the digest.
  std::memset(field, 0, sizeof(TradeFileHeader::password));
  if (password.empty()) return true;
  field[0] = kPasswordHashed;
  return RAND_bytes(field + 1, static_cast<int>(kPasswordSaltSize)) == 1 &&
         Digest(field + 1, password, field + kDigestOffset);
}

}  // namespace

const char* CDealBook::PasswordPromptText(int prompt) {
  switch (prompt) {
    case 1: return "このファイルはパスワードが設定されています。\nパスワードを入力してください。";
    case 2: return "確認のため既に登録されているパスワードを入力してください。";
    case 3: return "新しく登録するパスワードを入力してください。";
    case 4: return "確認のため、もう一度パスワードを入力してください。";
    default: return "パスワードを入力してください。";
  }
}

bool CDealBook::AskPassword(int prompt, std::string& entered) const {
  entered.clear();
  // No asker and a cancelled prompt both count as no answer, which callers must tell apart from an
  // empty password.
  if (!m_passwordAsker || !m_passwordAsker(prompt, entered)) return false;
  // Cut to the same 8 bytes as in SetPassword, so a longer entry matches what was stored from it.
  if (entered.size() > kPasswordMaxChars) entered.resize(kPasswordMaxChars);
  return true;
}

bool CDealBook::PasswordMatches(const BYTE* field, const std::string& entered) const {
  // The first byte decides the form. A digest that cannot be computed counts as a mismatch.
  if (field[0] == kPasswordHashed) {
    BYTE digest[kDigestSize];
    return Digest(field + 1, entered, digest) && CRYPTO_memcmp(digest, field + kDigestOffset, kDigestSize) == 0;
  }
  // Plain form: compare the whole 9-byte text with its NUL, so a prefix never matches.
  BYTE typed[kPasswordMaxChars + 1] = {};
  // Must come before the copy, as typed holds 8 characters and a NUL.
  if (entered.size() > kPasswordMaxChars) return false;
  std::memcpy(typed, entered.data(), entered.size());
  BYTE stored[kPasswordMaxChars + 1] = {};
  std::memcpy(stored, field, kPasswordMaxChars);
  return CRYPTO_memcmp(typed, stored, sizeof typed) == 0;
}

bool CDealBook::CheckPassword(const std::string& entered) const {
  // Without a password just an empty entry is accepted, so a stray one is refused.
  return HasPassword() ? PasswordMatches(m_journal.header.password, entered) : entered.empty();
}

int CDealBook::AcceptPassword(const TradeFileHeader& header) const {
  if (header.password[0] == 0) return 0;
  if (!loaded) return kPasswordRefused;  // the start-up load never asks
  std::string entered;
  // A cancelled prompt gives the same result as a wrong password.
  if (!AskPassword(1, entered)) return kPasswordRefused;
  return PasswordMatches(header.password, entered) ? 0 : kPasswordRefused;
}

bool CDealBook::HashedHeaderPassword(TradeFileHeader& header) {
  // Brings an older plain text into the hashed form; a field that is empty or already hashed is
  // left alone, since hashing it again would lose the password.
  if (header.password[0] == 0 || header.password[0] == kPasswordHashed) return true;
  // The ninth byte ends a text that fills all 8 characters.
  char plain[kPasswordMaxChars + 1] = {};
  std::memcpy(plain, header.password, kPasswordMaxChars);
  return HashInto(header.password, plain);
}

bool CDealBook::SetPassword(const std::string& password) {
  // Hashed into a local field, so a failure leaves the header's password and the modified flag as
  // they were.
  BYTE field[sizeof(TradeFileHeader::password)];
  if (!HashInto(field, password.substr(0, kPasswordMaxChars))) return false;
  std::memcpy(m_journal.header.password, field, sizeof field);
  modified = true;  // a new or changed password is saved like any other change
  return true;
}

bool CDealBook::ChangePassword() {
  std::string entered;
  // A file that has a password needs a Yes and the current password before a new one is asked for;
  // any refusal returns with nothing changed.
  if (HasPassword()) {
    if (ShowDealMessage(30) != IDYES) return false;
    if (!AskPassword(2, entered)) return false;
    if (!CheckPassword(entered)) {
      ShowDealMessage(31);
      return false;
    }
  }
  std::string first, second;
  if (!AskPassword(3, first) || !AskPassword(4, second)) return false;
  // Two empty entries agree as well and remove the password, because HashInto then stores an
  // all-zero field.
  if (first != second) {
    ShowDealMessage(31);
    return false;
  }
  if (!SetPassword(first)) {
    ShowDealMessage(41);
    return false;
  }
  return true;
}
