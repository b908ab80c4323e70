#include "resources/data_job_resources.h"

#include "platform/afx/controls.h"

namespace {

// The title above the bar, the status line under it, and the stop button; Enter and Escape also
// ask to stop.
const DialogControlResource kDataJobControls[] = {
    {ControlKind::Static, IDC_JOB_TITLE, "", {7, 7, 206, 9}, SS_LEFT},
    {ControlKind::Progress, IDC_JOB_PROGRESS, "", {7, 19, 206, 10}, PBS_SMOOTH},
    {ControlKind::Static, IDC_JOB_STATUS, "", {7, 33, 206, 9}, SS_LEFT},
    {ControlKind::Button, IDC_JOB_STOP, "中止(&S)", {85, 48, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DialogResource kDataJobDialogs[] = {
    {IDD_DATA_JOB, "変換中", nullptr, 0, {0, 0, 220, 68}, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER,
     kDataJobControls},
};

const ResourceSet kDataJobResources{{}, {}, {}, {}, {}, {}, kDataJobDialogs};

}  // namespace

const ResourceSet* DataJobResources() { return &kDataJobResources; }
