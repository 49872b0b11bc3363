// Environment variables set or unset for one test and put back as they were afterwards.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

// The variable that names the per-user data folder the store uses: XDG_DATA_HOME on Linux (with
// HOME behind it), LOCALAPPDATA on Windows.
#ifdef _WIN32
inline constexpr const char* dataHomeVariable = "LOCALAPPDATA";
#else
inline constexpr const char* dataHomeVariable = "XDG_DATA_HOME";
#endif

// Sets or unsets variables for one scope; the destructor restores each one it touched.
class EnvironmentOverride {
public:
    EnvironmentOverride() = default;
    ~EnvironmentOverride()
    {
        for (const auto& [name, value] : saved_) apply(name, value);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    // nullopt unsets the variable.
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        apply(name, value);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value)
    {
#ifdef _WIN32
        // An empty value removes the variable; the system's environment follows the C library's.
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
#endif
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testsupport
