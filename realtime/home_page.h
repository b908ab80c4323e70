// Opening an issue's registered home page in the browser, with the box that says why it failed:
// the one routine of the frame's, the board's and the issue list's home-page commands.
#pragma once

#include "platform/win/types.h"

class CWnd;

// TRUE when the page was handed to the browser; otherwise the reason was shown in a box owned by
// owner, titled "ホームページ情報".
BOOL ShowHomePage(CWnd* owner, WORD code);
