#include "mainwindowfixture.h"
