// The save, restore, delete and dictionary jobs: they move the system's data between its data
// folders and other folders or disks. Each takes its parameters from the job and reports through
// it; each returns 1 when done and 0 when stopped or failed (files already copied or deleted stay).
// Every job that writes files syncs its target once at its end, stopped or failed too.
#pragma once

#include <string>

#include "issuedata/engine/running_data_job.h"
#include "libs/pricebase/price_records.h"

class MaintChangeLog;

// Ops 16 and 49: copy the listed issues' price files (with the dictionary files) flat into the
// job's folder, or their margin files into its "YDDATBAK" folder.
int SaveIssueFiles(RunningDataJob& job);
// Ops 19 and 50: copy price or margin files from the job's folder into their bucket folders,
// disk by disk; op 19 also offers the disk's dictionary, which goes in whole or not at all.
int RestoreIssueFiles(RunningDataJob& job);
// Ops 20 and 51: delete the listed issues' price or margin files.
int DeleteIssueFiles(RunningDataJob& job);
// Op 18: delete the listed issues' bars dated date1 to date2 from the rings of the ring mask.
int DeletePricePeriod(RunningDataJob& job);
// Op 48: delete the listed issues' margin weeks dated date1 to date2.
int DeleteMarginPeriod(RunningDataJob& job);
// Ops 34 and 67: copy the listed daily bulk or margin weekly files out into the job's folder.
int SaveBulkFiles(RunningDataJob& job);
// Ops 35 and 68: copy the listed files from the job's folder into the day-file folder.
int LoadBulkFiles(RunningDataJob& job);
// Ops 17 and 52: copy the whole price or margin tree into the job's folder.
int CopyDataTree(RunningDataJob& job);
// Op 80: copy the dictionary files out into the job's folder.
int SaveDictionaryFiles(RunningDataJob& job);
// Op 81: copy a dictionary in from the job's folder, then move the files of issues whose market
// changed.
int LoadDictionaryFiles(RunningDataJob& job);
// Moves the files of issues whose market differs in the system folder's dictionary, each move
// through the log (an unopened log moves without one).
void CheckMarketChanges(RunningDataJob& job, MaintChangeLog& log);

// The id of an issue of the table.
BrandId IssueBrandId(int issue);
