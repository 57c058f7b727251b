#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace parvolo::test {

// A pipe whose reading end is the descriptor a command reads its passwords
// from (--password-fd); `text` is written and the writing end closed.
class PasswordPipe {
  public:
    explicit PasswordPipe(const std::string& text) {
        EXPECT_EQ(::pipe(fds_), 0);
        EXPECT_EQ(::write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fds_[1]);
    }
    ~PasswordPipe() { ::close(fds_[0]); }
    PasswordPipe(const PasswordPipe&) = delete;
    PasswordPipe& operator=(const PasswordPipe&) = delete;

    [[nodiscard]] std::string Fd() const { return std::to_string(fds_[0]); }

  private:
    int fds_[2] = {-1, -1};
};

}  // namespace parvolo::test
