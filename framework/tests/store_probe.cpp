// A stand-in game for the store's tests: it loads and stores scores the way a game does, from
// whatever folder a test copies it to, which is then its program folder.
//
//   store_probe load ID            prints loadBest(ID) and a line end
//   store_probe save ID SCORE...   stores each score in turn (storeBest), then, as a game's
//                                  end does, whatever a busy lock kept back
//
// It first gives up root's power to ignore permission bits, so that an unreadable file or a
// read-only folder stops it as it stops any user.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/score_store.h"

namespace {

void meetPermissionsAsAUserDoes()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    syscall(SYS_capset, &header, data);
}

}  // namespace

int main(int argc, char** argv)
{
    meetPermissionsAsAUserDoes();
    const std::string command = argc >= 3 ? argv[1] : "";
    if (command == "load" && argc == 3) {
        std::printf("%d\n", gamecore::loadBest(argv[2]));
        return 0;
    }
    if (command == "save") {
        for (int i = 3; i < argc; ++i) gamecore::storeBest(argv[2], std::atoi(argv[i]));
        gamecore::storeKeptBestsBeforeExit();
        return 0;
    }
    std::fprintf(stderr, "usage: store_probe load ID | save ID SCORE...\n");
    return 2;
}
