#include "applicationstart.h"

#include "platform/workahead.h"

#include <fontconfig/fontconfig.h>

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    WorkAhead<bool> fontConfiguration([] { return FcInit() == FcTrue; });
    auto application = std::make_unique<QApplication>(argc, argv);
    // Done before the first text is measured: the toolkit would read it a second time
    // beside this one.
    fontConfiguration.take();
    return application;
}
