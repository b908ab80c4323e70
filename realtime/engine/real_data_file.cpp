#include "realtime/engine/real_data_file.h"

CRealDataFile g_realDataFile;

int CRealDataFile::ReadHeaderFile(const char*, int) { return 0; }

int CRealDataFile::CreateDataFile(const char*, int) { return 0; }

void CRealDataFile::CloseDataFile() {}

void CRealDataFile::DeleteDataFile(const char*) {}

int CRealDataFile::WriteHeaderFile(const char*, int, int) { return 0; }

int CRealDataFile::RecordTick(int) { return 99; }

int CRealDataFile::ReadBlock(int, RealBlock& block) {
  block.first = block.last = 0;
  return 0;
}

void CRealDataFile::ReleaseChartSlot(int slot) {
  if (slot >= 0 && slot < kRealChartSlots) m_charts[slot] = {};
}
