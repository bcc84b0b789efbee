#pragma once

#include <QApplication>

#include <memory>

// The toolkit started for the program's windows. The font configuration, which the first
// window's first text would wait for, is read on a second core while the toolkit connects
// to the display.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);
