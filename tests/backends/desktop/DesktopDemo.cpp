// A small scene drawn by the desktop back end: run it to look at the renderer, or with
// --screenshot FILE --after SECONDS --fixed-step to take a picture of it.
#include "BuildInfo.h"
#include "DemoScene.h"
#include "backends/desktop/DesktopApp.h"
#include "backends/desktop/DesktopOptions.h"
#include "platform/core/Engine.h"

int main(int argc, char** argv) {
  const engine::CommandLineSyntax syntax{.program = "tambrel-desktop-demo",
                                     .version = std::string(engine::kGameVersion),
                                     .summary = "the desktop renderer's demo scene",
                                     .options = desktop::DesktopOptionTable()};
  engine::CommandLine line = engine::CommandLine::Parse(syntax, argc, argv);
  const auto options = desktop::ReadDesktopOptions(line);
  if (const auto exit = line.Answer(syntax)) return *exit;
  engine::Engine engine;
  desktop::DesktopApp app(*options);
  if (!app.Open(engine)) return 1;
  desktop_demo::BuildDemoScene(engine);
  return app.Run();
}
