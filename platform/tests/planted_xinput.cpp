// A stand-in xinput1_4.dll that the Windows gamepad tests put beside their program, as someone
// planting a DLL there would: every slot holds a pad whose packet number is plantedPacket, so
// that a test sees at once whether this one was loaded instead of the system's.
#include <windows.h>
#include <xinput.h>

#include "platform/tests/planted_xinput.h"

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD, XINPUT_STATE* state)
{
    *state = XINPUT_STATE{};
    state->dwPacketNumber = plantedPacket;
    return ERROR_SUCCESS;
}
