// The dialog template of the price-list settings page: 4020 (その他). The colour boxes with their
// labels, the font, the column order with the width controls, the high-and-low option and the
// reset button.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* ListSettingsResources();
