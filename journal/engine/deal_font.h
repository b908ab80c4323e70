// The journal's fonts as the settings keep them and as logical fonts for drawing and the font
// dialogs.
#pragma once

#include "journal/engine/deal_display_settings.h"
#include "platform/win/logfont.h"

// The logical font of the fields.
LOGFONT DealLogFont(const DealFontFields& fields);
// The fields take the logical font and its point size.
void SetDealFont(DealFontFields& fields, const LOGFONT& font, LONG point);
