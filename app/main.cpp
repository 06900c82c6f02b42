// The program: the application over the wx host. Arguments after the program name are the
// application's command line.

#include <cstdlib>

#include "app/shell/CSorvaleApp.h"
#include "platform/memory/StartHeap.h"
#include "platform/ui/wx/CWxAppBridge.h"

int main(int argc, char** argv) {
  KPrepareStartHeap();  // before the toolkit, whose start fills much of the heap
  // The program draws nothing through OpenGL: without this the toolkit loads the GL driver
  // stack at start-up to choose its visuals, a good part of the time to the first frame.
  // A value the user set stays.
  setenv("GDK_GL", "disable", 0);
  CSorvaleApp app;
  app.SetCommandLine(argc - 1, argv + 1);
  return KWxRunApp(app, argc, argv);
}
