// The Qt cursor of a cursor handle (inside platform/ only).
#pragma once

#include <QCursor>

#include "platform/afx/cursor.h"

QCursor QCursorOf(HCURSOR cursor);
