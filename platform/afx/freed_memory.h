// Giving the heap's freed memory back to the system.
#pragma once

// Returns the heap's free pages to the system, now and again once the windows destroyed so far
// are deleted (their widgets go at a later turn of the event loop), each time the heap holds
// enough of them to be worth it. After a burst of large short-lived allocations, such as a group
// of windows with their images, the heap otherwise keeps the pages and grows over each new burst
// as the old free space breaks up. Called on the GUI thread.
void ReturnFreedMemory();
