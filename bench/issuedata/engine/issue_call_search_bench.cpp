// One keystroke of the issue look-up over 9,999 issues (a two-character name text, searched in
// names and readings on character boundaries), against a plain byte scan (strstr) of the same
// names and readings; and the keystroke with its hit lines formatted as the list shows them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "issuedata/engine/issue_call_search.h"
#include "issuedata/engine/issue_table.h"

namespace {

// A fictional dictionary: names of two to six full-width characters, half-width readings.
void FillTable() {
  static bool filled = false;
  if (filled) return;
  filled = true;
  static const char* const kChars[] = {"東", "京", "大", "阪", "電", "機", "精", "密", "化", "学", "工", "業",
                                       "商", "事", "建", "設", "製", "薬", "鉄", "鋼", "食", "品", "銀", "行",
                                       "ア", "イ", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ", "ラ", "ワ", "ン"};
  constexpr unsigned kCharCount = sizeof kChars / sizeof kChars[0];
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  // The whole table from its first slot, in place of the issues the other benchmarks of the
  // program set up before (adding 9,999 slots after theirs would overflow it).
  theIssueTable.IssueCount = 0;
  for (int i = 0; i < kMaxIssues; ++i) {
    const int index = theIssueTable.AddIssueSlot();
    IssueEntry& e = *IssueEntryTable[index];
    e.code = static_cast<WORD>(1000 + i % 9000);
    e.flags = static_cast<BYTE>(i % 6);
    std::string name;
    for (unsigned n = 2 + next() % 5; n > 0; --n) name += kChars[next() % kCharCount];
    std::strcpy(e.name, name.c_str());
    unsigned length = 4 + next() % 12;
    for (unsigned k = 0; k < length; ++k) e.reading[k] = static_cast<char>(0xB1 + next() % 45);
  }
  theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
}

const char* const kText = "精密";

void BM_LookUpKeystroke(benchmark::State& state) {
  FillTable();
  const std::vector<CallEntry> entries = CollectCallEntries(kCallSourceIssues);
  std::vector<int> hits;
  for (auto _ : state) {
    SearchCallEntries(entries, true, kText, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_LookUpKeystroke);

void BM_PlainByteScan(benchmark::State& state) {
  FillTable();
  std::vector<int> hits;
  hits.reserve(kMaxIssues);
  for (auto _ : state) {
    hits.clear();
    for (int i = 0; i < theIssueTable.IssueCount; ++i) {
      const IssueEntry& e = *IssueEntryTable[i];
      if (std::strstr(e.name, kText) != nullptr || std::strstr(e.reading, kText) != nullptr) hits.push_back(i);
    }
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_PlainByteScan);

void BM_LookUpKeystrokeWithLines(benchmark::State& state) {
  FillTable();
  const std::vector<CallEntry> entries = CollectCallEntries(kCallSourceIssues);
  std::vector<int> hits;
  std::vector<std::string> lines;
  for (auto _ : state) {
    SearchCallEntries(entries, true, kText, hits);
    lines.clear();
    for (int hit : hits) lines.push_back(FormatCallHit(entries[hit]));
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_LookUpKeystrokeWithLines);

}  // namespace
