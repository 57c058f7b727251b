#pragma once

#include <unistd.h>

namespace parvolo {

// An open file descriptor, closed when it goes; -1 holds nothing.
struct Descriptor {
    int fd;

    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

}  // namespace parvolo
