// The start's look for what writers that were killed before their commit left behind.
#pragma once

// Removes the temporaries of dead writers in every folder the program writes: the settings folder
// and the system, price (the journal and intraday store below it), margin and converter trees.
void RemoveEndedWritersTemporaries();
