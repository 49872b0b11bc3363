// A stand-in program for tests that start processes: it writes down how it was started.
//
// Build target: stub_program. Copy or link it under any name (a game's id, say) and start it.
//
// QUORBEL_STUB_RECORDS  a folder; each run writes one file "<pid>.record" there. The file
//                       appears whole (written beside it, then renamed), so its presence means
//                       the run has recorded everything. Without the variable nothing is written.
// QUORBEL_STUB_HOLD     a path; the run keeps going until something exists there (at most 10 s,
//                       so a failed test never leaves it behind for long). Without it the run
//                       ends right after recording.
//
// The record has one "key value" line each, read by testing/stub_record.h:
//   pid <n>  sid <n>  pgid <n>  cwd <path>  argc <n>  arg <text> (one per argument, in order)
//   fds <n> <n> ... (open descriptors)  blocked <hex>  ignored <hex> (signal masks, as in
//   /proc/self/status)
// On Windows, which has no sessions, descriptors or signal masks, the record has pid, cwd, argc
// and the arguments, and "cmdline <text>": the command line exactly as the process was given it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
std::string narrow(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(std::max(length, 1)) - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    return result;
}

void record(const std::string& folder, int argc, char** argv)
{
    std::ostringstream text;
    text << "pid " << GetCurrentProcessId() << "\n"
         << "cwd " << narrow(std::filesystem::current_path().c_str()) << "\n"
         << "argc " << argc << "\n";
    for (int i = 0; i < argc; ++i) text << "arg " << argv[i] << "\n";
    text << "cmdline " << narrow(GetCommandLineW()) << "\n";
    const std::string name = folder + "/" + std::to_string(GetCurrentProcessId()) + ".record";
    {
        std::ofstream out(name + ".part", std::ios::binary);
        out << text.str();
    }
    MoveFileExW(std::filesystem::path(name + ".part").c_str(), std::filesystem::path(name).c_str(),
                MOVEFILE_REPLACE_EXISTING);
}
#else

std::string openDescriptors()
{
    std::string list;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) return list;
    // The listing's own descriptor is the one that was not there before.
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
        list += " ";
        list += entry->d_name;
    }
    closedir(folder);
    return list;
}

std::string statusField(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            std::istringstream fields(line.substr(key.size() + 1));
            std::string value;
            fields >> value;
            return value;
        }
    }
    return "?";
}

void record(const std::string& folder, int argc, char** argv)
{
    // Taken first, so that no descriptor of the recording itself shows up.
    const std::string fds = openDescriptors();
    std::ostringstream text;
    text << "pid " << getpid() << "\n"
         << "sid " << getsid(0) << "\n"
         << "pgid " << getpgrp() << "\n"
         << "cwd " << std::filesystem::current_path().string() << "\n"
         << "argc " << argc << "\n";
    for (int i = 0; i < argc; ++i) text << "arg " << argv[i] << "\n";
    text << "fds" << fds << "\n"
         << "blocked " << statusField("SigBlk") << "\n"
         << "ignored " << statusField("SigIgn") << "\n";

    const std::string name = folder + "/" + std::to_string(getpid()) + ".record";
    {
        std::ofstream out(name + ".part", std::ios::binary);
        out << text.str();
    }
    std::filesystem::rename(name + ".part", name);
}
#endif

void holdUntil(const std::string& path)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

int main(int argc, char** argv)
{
    if (const char* folder = std::getenv("QUORBEL_STUB_RECORDS")) record(folder, argc, argv);
    if (const char* hold = std::getenv("QUORBEL_STUB_HOLD")) holdUntil(hold);
    return 0;
}
