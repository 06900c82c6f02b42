#pragma once
// Runs a framework application under wxWidgets: InitInstance at start-up, then the
// application's own message loop over the toolkit's event loop. When InitInstance fails the
// bridge runs ExitInstance itself, since the toolkit does not call its exit hook then.

class CWinApp;

// The whole life of the application with the program's arguments (argv[0] the program); the
// exit code. 1 without a display.
int KWxRunApp(CWinApp& app, int argc, char** argv);
