// Giving the heap's freed memory back to the system.
#pragma once

#include <functional>

// Returns the heap's free pages to the system, now and again once the windows destroyed so far
// are deleted (their widgets go at a later turn of the event loop), each time the heap holds
// enough of them to be worth it. After a burst of large short-lived allocations, such as a group
// of windows with their images, the heap otherwise keeps the pages and grows over each new burst
// as the old free space breaks up. Called on the GUI thread.
void ReturnFreedMemory();

// For tests: called each time the heap is looked at for a trim, now or queued, before it is judged
// worth one, so a test sees when the trims come. An empty one for none. Set on the GUI thread.
void SetHeapTrimWatch(std::function<void()> watch);
