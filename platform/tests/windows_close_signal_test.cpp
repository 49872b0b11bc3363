// A Ctrl+C that arrives while the Win32 window's loop sleeps with nothing due (no timer, no
// paint waiting, no pads, no sound) wakes the loop itself, which closes the window and ends with
// exit code 0. The Ctrl+C comes the way the system delivers one, on a thread of its own started
// at the system's console control routine. A program of its own: the signal stays noted for
// the rest of the process.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/windows/windows_display.h"

namespace {

using platform::Message;
using platform::MessageKind;

// Time for the loop to fall asleep after its first paint before the signal comes, and for it
// to close once the signal came; past the second, the test wakes the loop itself and fails.
constexpr DWORD asleepAfterMs = 300;
constexpr DWORD closedWithinMs = 10000;

// The system's console control routine: what a console starts a thread at, in the process, for
// each Ctrl+C it sends there.
LPTHREAD_START_ROUTINE consoleControlRoutine()
{
    for (const wchar_t* module : {L"kernelbase.dll", L"kernel32.dll"})
        if (HMODULE loaded = GetModuleHandleW(module))
            if (FARPROC routine = GetProcAddress(loaded, "CtrlRoutine"))
                return reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(routine));
    return nullptr;
}

TEST(WindowsCloseSignal, AControlCWhileTheLoopSleepsWithNothingDueClosesTheWindow)
{
    const LPTHREAD_START_ROUTINE ctrlRoutine = consoleControlRoutine();
    ASSERT_TRUE(ctrlRoutine);
    std::string reason;
    std::unique_ptr<platform::WindowsDisplay> display = platform::openWindowsDisplay("close-test", nullptr, reason);
    ASSERT_TRUE(display) << reason;

    const HANDLE painted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool destroyed = false;
    platform::WindowDescription description;
    description.title = "Close signal";
    description.clientWidth = 32;
    description.clientHeight = 32;
    // No timer: once the first frame is painted nothing is due.
    platform::Window* window = display->createWindow(description, [&](platform::Window&, const Message& message) {
        if (message.kind == MessageKind::paint) {
            message.canvas->fillRect(0, 0, 32, 32, platform::rgb(0, 90, 0));
            SetEvent(painted);
        }
        if (message.kind == MessageKind::destroy) destroyed = true;
    });
    ASSERT_TRUE(window);
    const HWND hwnd = FindWindowW(L"Quorbel.close-test", nullptr);
    ASSERT_TRUE(hwnd);

    std::atomic<bool> rescued{false};
    std::thread console([&] {
        WaitForSingleObject(painted, INFINITE);
        Sleep(asleepAfterMs);
        if (HANDLE control = CreateThread(nullptr, 0, ctrlRoutine, reinterpret_cast<void*>(CTRL_C_EVENT), 0, nullptr))
            CloseHandle(control);
        if (WaitForSingleObject(ended, closedWithinMs) == WAIT_OBJECT_0) return;
        // Still asleep: a message wakes it, for the test to end and say so.
        rescued = true;
        PostMessageW(hwnd, WM_NULL, 0, 0);
    });
    const int exitCode = display->runMessageLoop();
    SetEvent(ended);
    console.join();
    CloseHandle(painted);
    CloseHandle(ended);

    EXPECT_FALSE(rescued) << "the Ctrl+C did not wake the sleeping loop";
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
