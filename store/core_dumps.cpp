#include "store/core_dumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace parvolo {

bool DisableCoreDumps() {
    const rlimit none{0, 0};
    const bool noCoreFile = ::setrlimit(RLIMIT_CORE, &none) == 0;
    // Also covers a core handler that ignores the limit (systemd-coredump
    // pipes), and makes the process's memory unreadable through ptrace.
    const bool notDumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCoreFile && notDumpable;
}

}  // namespace parvolo
