// Reading a text line by line, for the readers of the system's small text files.
#pragma once

#include <cstddef>
#include <string_view>

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // The next line without its "\n" and a CR before it (a last line without "\n" counts too);
  // false when the text is used up.
  bool Next(std::string_view& line) {
    if (next_ >= text_.size()) return false;
    start_ = next_;
    std::size_t end = text_.find('\n', start_);
    if (end == std::string_view::npos) end = text_.size();
    next_ = end + 1;
    line = text_.substr(start_, end - start_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  // Where the line that Next gave last starts in the text.
  std::size_t LineStart() const { return start_; }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
  std::size_t start_ = 0;
};
