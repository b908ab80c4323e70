/*
 * Holds one constant resource set with a single dialog template, a progress bar above a centred
 * line of text; the set's other six lists stay empty, and callers share the one static instance.
 */
#include "resources/widget_resources.h"

#include "platform/afx/control_styles.h"

namespace {

const DialogControlResource kWidgetProgressControls[] = {
    {ControlKind::Progress, IDC_PROGRESS_BAR, "", {10, 10, 180, 10}, 0},
    {ControlKind::Static, IDC_PROGRESS_TEXT, "準備中、お待ちください。", {10, 26, 180, 10}, SS_CENTER},
};

// No caption: a framed box over its owner.
const DialogResource kWidgetDialogs[] = {
    {IDD_PROGRESS, "", nullptr, 0, {0, 0, 200, 44}, WS_POPUP | WS_VISIBLE | WS_BORDER | DS_MODALFRAME | DS_CENTER,
     kWidgetProgressControls},
};

const ResourceSet kSet{{}, {}, {}, {}, {}, {}, kWidgetDialogs};

}  // namespace

const ResourceSet* WidgetResources() { return &kSet; }
