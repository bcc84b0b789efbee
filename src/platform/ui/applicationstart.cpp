#include "applicationstart.h"

#include <fontconfig/fontconfig.h>

#include <thread>

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    std::thread fontConfiguration([] { FcInit(); });
    auto application = std::make_unique<QApplication>(argc, argv);
    // Done before the first text is measured: the toolkit would read it a second time
    // beside this one.
    fontConfiguration.join();
    return application;
}
