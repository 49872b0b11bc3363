// The state a page starts from, laid out for a native program: the site's programs as files in
// a scratch folder, and the scores that storage holds in a scratch data folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/score_store.h"
#include "platform/canvas.h"
#include "platform/png_writer.h"

namespace webreference {

// A scratch installation, removed again by the destructor. XDG_DATA_HOME points into it, so
// scores stored while it lives are the ones a program constructed now loads.
class ScratchInstallation {
public:
    ScratchInstallation()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorbel-web-reference-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        root_ = pattern;
        std::filesystem::create_directory(root_ / "programs");
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    }
    ~ScratchInstallation()
    {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    ScratchInstallation(const ScratchInstallation&) = delete;
    ScratchInstallation& operator=(const ScratchInstallation&) = delete;

    bool ready() const { return !root_.empty(); }

    // A program of the site; best, when not 0, is its score in storage.
    void addProgram(const std::string& id, int best)
    {
        std::ofstream(root_ / "programs" / id);
        if (best != 0) gamecore::storeBest(id, best);
    }

    std::string programs() const { return (root_ / "programs").string() + "/"; }

private:
    std::filesystem::path root_;
};

inline int writeFrame(const platform::Canvas& frame, const char* path)
{
    if (platform::writePng(frame, path)) return 0;
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
}

}  // namespace webreference
