// The mark of the planted XInput (planted_xinput.cpp), for the tests that look for it.
#pragma once

#include <windows.h>

inline constexpr DWORD plantedPacket = 0x9a17ed;
