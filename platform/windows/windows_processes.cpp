// Starting a program as an independent process with CreateProcessW.
#include <windows.h>

#include "platform/processes.h"
#include "platform/windows/windows_paths.h"

namespace platform {

bool startProgram(const std::string& programPath, const std::string& workingFolder)
{
    // The command line is the program's full path in quotes, so that a folder with spaces is not
    // taken for the program and its arguments; a quote cannot be part of a Windows file name, and
    // one in the path could only split the line.
    if (programPath.find('"') != std::string::npos) return false;
    std::wstring application = systemPath(programPath);
    std::wstring commandLine = L"\"" + application + L"\"";
    const std::wstring folder = systemPath(workingFolder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // No handles inherited; a process group of its own, so that a Ctrl+C in the launcher's console
    // does not reach it. A Windows process outlives its parent and leaves nothing to reap once
    // its handles are closed.
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace platform
