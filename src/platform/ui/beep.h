#pragma once

// The system's warning beep.
void beep();
