// Answers to a test's question on X whether the program has taken all it was sent. The test sends
// its keys or clicks, then the probe (a client message to one of the program's windows) through the
// X server, so the probe reaches the program behind that input on its connection. The answer goes
// back once a whole turn of the loop has passed in which nothing was delivered and the layer's
// queue holds nothing: all that the input caused inside the program is done, and whatever the
// program asked of the X server meanwhile (a window shown, a grab) went ahead of the answer. A test
// hook that only answers: a program nobody probes pays one comparison per X event.
#pragma once

// Answers the probes of the running application, on its thread; does nothing off X.
void AnswerIdleProbes();
