#pragma once

// The windowed start: creates the application and the main window and runs the message loop
// until the window closes. Returns the process exit status. Without a display it prints how
// to convert without a window and returns 1.
int RunMainWindow(int &argc, char **argv);
