// XInputGetState from the first XInput DLL the system has, in the system's folder.
#include "platform/windows/windows_xinput.h"

namespace platform {

namespace {

using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

class SystemXInput final : public XInputSource {
public:
    SystemXInput(HMODULE library, GetState getState) : library_(library), getState_(getState) {}
    ~SystemXInput() override { FreeLibrary(library_); }
    SystemXInput(const SystemXInput&) = delete;
    SystemXInput& operator=(const SystemXInput&) = delete;

    std::optional<XINPUT_STATE> state(DWORD slot) override
    {
        XINPUT_STATE state{};
        if (getState_(slot, &state) != ERROR_SUCCESS) return std::nullopt;
        return state;
    }

private:
    HMODULE library_;
    GetState getState_;
};

}  // namespace

std::unique_ptr<XInputSource> loadSystemXInput()
{
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        // From the system's own folder only: the usual search order looks in the program's
        // folder first, where a DLL of the same name, put there by anyone, would run as us.
        HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library) continue;
        auto getState = reinterpret_cast<GetState>(reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
        if (getState) return std::make_unique<SystemXInput>(library, getState);
        FreeLibrary(library);
    }
    return nullptr;
}

}  // namespace platform
