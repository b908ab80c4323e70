// The progress dialog the intraday store shows while it builds a new data file.
#pragma once

#include "realtime/engine/real_data_file.h"

class CWnd;
class CProgressDlg;

class RealBuildDialog final : public RealBuildProgress {
 public:
  explicit RealBuildDialog(CWnd* parent) : parent_(parent) {}
  ~RealBuildDialog() override { End(); }
  RealBuildDialog(const RealBuildDialog&) = delete;
  RealBuildDialog& operator=(const RealBuildDialog&) = delete;

  void Begin(const char* text, int steps) override;
  void Step() override;
  void End() override;

 private:
  CWnd* parent_;
  CProgressDlg* progress_ = nullptr;
};
