// Start of the window layer in a process.
#pragma once

// Creates the application's Qt side when there is none yet, reads the screen,
// hooks the message queue into the loop and installs the layer's providers.
// Safe to call again. False when no display can be opened.
bool AfxInitLayer(int& argc, char** argv);
