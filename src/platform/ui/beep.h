#pragma once

// The system's warning beep.
void beep();

// Sounds every later beep through `sound` instead, until it is given back; returns the sound
// used until then. Tests count the beeps so.
using BeepSound = void (*)();
BeepSound replaceBeep(BeepSound sound);
