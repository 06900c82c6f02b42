// The program: the application over the wx host. Arguments after the program name are the
// application's command line.

#include "app/shell/CSorvaleApp.h"
#include "platform/ui/wx/CWxAppBridge.h"

int main(int argc, char** argv) {
  CSorvaleApp app;
  app.SetCommandLine(argc - 1, argv + 1);
  return KWxRunApp(app, argc, argv);
}
