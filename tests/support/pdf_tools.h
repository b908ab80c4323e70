// Reading printed PDF files back in tests: the text of the pages (pdftotext) and a page as a PNG
// picture (pdftoppm), both from poppler-utils.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pdftools {

// Runs a program by absolute path with its arguments; true when it exited with 0.
inline bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text of the PDF's pages in UTF-8, in reading order with the page's layout kept ("-layout"),
// pages separated by form feeds; empty when the file cannot be read.
inline std::string Text(const std::string& pdf) {
  const std::string out = pdf + ".txt";
  if (!Run({"/usr/bin/pdftotext", "-layout", "-enc", "UTF-8", pdf, out})) return {};
  std::ifstream in(out, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The document's information as pdfinfo lists it ("Title:   ...", "Pages:   1", ...); empty when
// the file cannot be read.
inline std::string Info(const std::string& pdf) {
  const std::string out = pdf + ".info";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>("/usr/bin/pdfinfo"), const_cast<char*>(pdf.c_str()), nullptr};
  pid_t pid = 0;
  int status = 0;
  const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                   waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!ran) return {};
  std::ifstream in(out, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of each page of the PDF, blank pages left out.
inline std::vector<std::string> PageTexts(const std::string& pdf) {
  std::vector<std::string> pages;
  std::stringstream in(Text(pdf));
  std::string page;
  while (std::getline(in, page, '\f'))
    if (!page.empty()) pages.push_back(page);
  return pages;
}

// Renders page 1 of the PDF at dpi into png (a path ending in ".png"); true when done.
inline bool PageToPng(const std::string& pdf, const std::string& png, int dpi) {
  const std::string prefix = png.substr(0, png.size() - 4);
  return Run({"/usr/bin/pdftoppm", "-png", "-singlefile", "-r", std::to_string(dpi), pdf, prefix});
}

}  // namespace pdftools
