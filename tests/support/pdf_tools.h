// Reading printed PDF files back in tests: the text of the pages and their words' places
// (pdftotext), the page count and paper (pdfinfo) and a page as a PNG picture (pdftoppm), all from
// poppler-utils.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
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

// The number of pages pdfinfo counts, 0 when the file cannot be read.
inline int PageCount(const std::string& pdf) {
  const std::string info = Info(pdf);
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The size of page 1 in points, width then height (a landscape page is the wider); zeros when the
// file cannot be read.
struct PageSize {
  double width = 0;
  double height = 0;
};
inline PageSize FirstPageSize(const std::string& pdf) {
  const std::string info = Info(pdf);
  const std::size_t at = info.find("Page size:");
  PageSize size;
  if (at != std::string::npos) std::sscanf(info.c_str() + at + 10, " %lf x %lf", &size.width, &size.height);
  return size;
}

// A word of a page with its box in points from the page's top-left corner (pdftotext -bbox).
struct Word {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;  // UTF-8, entities as pdftotext writes them
};
inline std::vector<Word> Words(const std::string& pdf) {
  const std::string out = pdf + ".words.html";
  std::vector<Word> words;
  if (!Run({"/usr/bin/pdftotext", "-bbox", "-enc", "UTF-8", pdf, out})) return words;
  std::ifstream in(out, std::ios::binary);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int page = 0;
  for (std::size_t at = 0; at < html.size();) {
    const std::size_t pageAt = html.find("<page ", at);
    const std::size_t wordAt = html.find("<word ", at);
    if (wordAt == std::string::npos) break;
    if (pageAt < wordAt) {
      ++page;
      at = pageAt + 6;
      continue;
    }
    Word w;
    w.page = page;
    const std::size_t close = html.find('>', wordAt);
    const std::size_t end = html.find("</word>", close);
    if (close == std::string::npos || end == std::string::npos) break;
    std::sscanf(html.c_str() + wordAt, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.xMin, &w.yMin,
                &w.xMax, &w.yMax);
    w.text = html.substr(close + 1, end - close - 1);
    words.push_back(w);
    at = end;
  }
  return words;
}

// Renders page 1 of the PDF at dpi into png (a path ending in ".png"); true when done.
inline bool PageToPng(const std::string& pdf, const std::string& png, int dpi) {
  const std::string prefix = png.substr(0, png.size() - 4);
  return Run({"/usr/bin/pdftoppm", "-png", "-singlefile", "-r", std::to_string(dpi), pdf, prefix});
}

}  // namespace pdftools
