// A small scene drawn by the desktop back end: run it to look at the renderer, or with
// --screenshot FILE --after SECONDS --fixed-step to take a picture of it.
#include "DemoScene.h"
#include "backends/desktop/DesktopApp.h"
#include "platform/core/Engine.h"

int main(int argc, char** argv) {
  engine::Engine engine;
  desktop::DesktopApp app(desktop::ParseDesktopOptions(argc, argv));
  if (!app.Open(engine)) return 1;
  desktop_demo::BuildDemoScene(engine);
  return app.Run();
}
