#pragma once
class QApplication;
class PlatformRegistry;

// The library's entry: prepares the runtime, opens the preferences, describes the
// device, builds the application scope and runs the root until the program ends.
// Options read from the command line: --self-test (quit after the first frame,
// failing on any QML warning) and --benchmark (print start-up figures and quit).
int kelvaroMain(QApplication &app, PlatformRegistry &registry);
