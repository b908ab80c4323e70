// The window of a stand-in program: a form of the class and title the main program looks for,
// listing what it has received, newest last.
#pragma once

#include <deque>
#include <string>

#include "platform/vcl/form.h"

class TLabel;

class ReceivedLogForm : public TForm {
 public:
  ReceivedLogForm(const char* className, const char* caption);

  // Adds a line (CP932) to the list; returns how many lines were added so far.
  int AddLine(const std::string& line);
  // Lists every message of that id as it comes and answers it with the count of lines so far.
  void ListMessage(UINT message);
  // The lines shown, oldest first (the newest kShownLines).
  const std::deque<std::string>& Lines() const { return lines_; }

  static constexpr std::size_t kShownLines = 12;

 private:
  TLabel* list_;
  std::deque<std::string> lines_;
  int added_ = 0;
};

// "0x1700 (1, 3)": a message with its parameters as the list shows it.
std::string DescribeMessage(UINT message, WPARAM wParam, LPARAM lParam);
// The program's arguments (UTF-8 from the system) as one CP932 line, "" without any.
std::string ArgumentsLine(int argc, char** argv);
