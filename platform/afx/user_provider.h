// The layer's provider of the system's message boxes and screen size.
#pragma once

// Routes MessageBox and the screen metrics of platform/win to the window layer.
void AfxInstallUserProvider();
