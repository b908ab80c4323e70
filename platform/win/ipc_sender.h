// The sending side of window messages between processes: the link that PostMessage, SendMessage
// and IsWindow use for the windows of other processes.
#pragma once

#include "platform/win/message_queue.h"

RemoteWindowLink& ProcessWindowLink();
