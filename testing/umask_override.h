// The process's umask set for one scope and put back as it was afterwards.
#pragma once

#include <sys/stat.h>

namespace testsupport {

// The umask belongs to the whole process: tests set it around single steps, while no other
// thread of theirs makes files, and a child process started meanwhile inherits it.
class UmaskOverride {
public:
    explicit UmaskOverride(mode_t mask) : previous_(umask(mask)) {}
    ~UmaskOverride() { umask(previous_); }
    UmaskOverride(const UmaskOverride&) = delete;
    UmaskOverride& operator=(const UmaskOverride&) = delete;

private:
    mode_t previous_;
};

}  // namespace testsupport
