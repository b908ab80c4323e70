// The count-down of the board's change lamps: once a second every issue whose lamps blink counts
// down, and at 0 its high, current and low changes are over.
#pragma once

// Counts down the flash counter of every issue of the table that has one (empty slots are
// skipped); at 0 the change bits 0x0010, 0x0020, 0x0040 are cleared.
void CountDownBoardFlashes();
