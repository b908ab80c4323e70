/*
 * A fixed-size window that shows the latest lines it was given in one label, plus the helpers that
 * word a message or the command line for it. ListMessage ties them together: each message it
 * handles becomes a line through DescribeMessage and AddLine.
 */
#include "siblings/received_log_form.h"

#include <cstdio>

#include "platform/vcl/label.h"
#include "platform/win/text.h"

ReceivedLogForm::ReceivedLogForm(const char* className, const char* caption) : TForm(className, caption) {
  SetBorderStyle(TBorderStyle::bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetBounds(40, 40, 380, 240);
  SetClientSize(372, 212);
  list_ = new TLabel(this);
  list_->SetBounds(8, 8, 356, 196);
  list_->SetAutoSize(false);
  // Keeps an ampersand in a listed text visible instead of underlining the next letter.
  list_->SetShowAccelChar(false);
}

int ReceivedLogForm::AddLine(const std::string& line) {
  lines_.push_back(line);
  if (lines_.size() > kShownLines) lines_.pop_front();
  std::string text;
  for (const std::string& l : lines_) {
    if (!text.empty()) text += "\r\n";
    text += l;
  }
  list_->SetCaption(text);
  // Counts lines already dropped too; ListMessage returns this number as the message's result.
  return ++added_;
}

void ReceivedLogForm::ListMessage(UINT message) {
  SetMessageHandler(message, [this](TMessage& m) { m.Result = AddLine(DescribeMessage(m.Msg, m.WParam, m.LParam)); });
}

std::string DescribeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  char line[64];
  std::snprintf(line, sizeof line, "0x%04X (%lu, %ld)", message, static_cast<unsigned long>(wParam),
                static_cast<long>(lParam));
  return line;
}

std::string ArgumentsLine(int argc, char** argv) {
  std::string line;
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += Utf8ToCp932(argv[i]);
  }
  return line;
}
