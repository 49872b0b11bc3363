// The file-system services in the browser: the user's data folder is the site's local storage,
// where each file is one entry under its path, and the program folder is the page's folder on
// the web server, whose only files are the site's pages.
#include "platform/files.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/web/web_site.h"

namespace platform {

namespace {

// The folder that stands for local storage. It cannot be mistaken for a page's URL, and the
// entry of a file is its path below it: "Quorbel/Zentrop.score".
constexpr std::string_view storageFolder = "/local-storage";

struct ScriptString {
    void operator()(char* text) const { std::free(text); }
};
using OwnedText = std::unique_ptr<char, ScriptString>;

// Local storage may be switched off, or refused to a page (a file: URL in some browsers); any
// access then throws, and the page has no user data folder at all.
// clang-format off
EM_JS(int, storageUsable, (), {
    try {
        return window.localStorage ? 1 : 0;
    } catch (error) {
        return 0;
    }
});

// The entry's text as UTF-8, or null when there is none.
EM_JS(char*, storageRead, (const char* entry), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(entry));
    } catch (error) {
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// One setItem replaces the whole entry at once; a full or refused storage throws.
EM_JS(int, storageWrite, (const char* entry, const char* text, int size), {
    try {
        window.localStorage.setItem(UTF8ToString(entry), UTF8ToString(text, size));
        return 1;
    } catch (error) {
        return 0;
    }
});

// Whether entry is a file, or a folder that holds one.
EM_JS(int, storageHas, (const char* entry), {
    try {
        var name = UTF8ToString(entry);
        var storage = window.localStorage;
        if (storage.getItem(name) !== null) return 1;
        for (var i = 0; i < storage.length; ++i) {
            if (storage.key(i).startsWith(name + "/")) return 1;
        }
    } catch (error) {
    }
    return 0;
});
// clang-format on

// The entry a path names: its part below the storage folder, or nothing for a path outside it.
std::optional<std::string> storageEntry(const std::string& path)
{
    if (!path.starts_with(storageFolder)) return std::nullopt;
    std::string_view rest = std::string_view(path).substr(storageFolder.size());
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    while (rest.starts_with('/')) rest.remove_prefix(1);
    while (rest.ends_with('/')) rest.remove_suffix(1);
    return std::string(rest);
}

}  // namespace

// A page has no environment of its own.
std::optional<std::string> environmentVariable(const char*) { return std::nullopt; }

std::string programFolder() { return siteFolder(); }

std::string userDataFolder() { return storageUsable() ? std::string(storageFolder) : std::string(); }

bool createFolders(const std::string& path)
{
    // Folders in storage exist as soon as one of their files does.
    return storageEntry(path).has_value() && storageUsable();
}

bool pathExists(const std::string& path)
{
    if (const auto entry = storageEntry(path)) return entry->empty() ? storageUsable() : storageHas(entry->c_str());
    return sitePage(path).has_value();
}

std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes)
{
    // The site's pages are no files a program reads.
    const auto entry = storageEntry(path);
    if (!entry || entry->empty()) return std::nullopt;
    const OwnedText text(storageRead(entry->c_str()));
    if (!text) return std::nullopt;
    std::string content(text.get());
    if (content.size() > maxBytes) content.resize(maxBytes);
    return content;
}

// A page reads a file, decides and replaces it within one task of its event loop, which the
// site's other pages in the same browser cannot interleave with: the lock only names the file,
// is never busy and never waited for, and storage leaves no temporaries to clear. Outside
// storage nothing can be written, so there is nothing to lock.
WriteLockAttempt FileWriteLock::take(const std::string& path, TimePoint)
{
    const auto entry = storageEntry(path);
    if (!entry || entry->empty()) return {};
    return {FileWriteLock(path, -1), false};
}

FileWriteLock::FileWriteLock(FileWriteLock&& other) noexcept : path_(std::move(other.path_)), lockFd_(other.lockFd_)
{
    other.lockFd_ = -1;
}

FileWriteLock::~FileWriteLock() = default;

bool replaceFileAtomically(const FileWriteLock& lock, std::string_view content)
{
    const auto entry = storageEntry(lock.path());
    if (!entry || entry->empty()) return false;
    return storageWrite(entry->c_str(), content.data(), static_cast<int>(content.size())) != 0;
}

}  // namespace platform
