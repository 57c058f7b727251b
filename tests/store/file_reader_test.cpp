#include "store/file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + '\n';
    }
    return text;
}

// Writes `text` to the pipe's writing end from a thread of its own, then
// closes it: more than a pipe holds reaches the reader while it reads.
std::thread Writer(int fd, const std::string& text) {
    return std::thread([fd, &text] {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        ::close(fd);
    });
}

std::string Failure(const FileContents& contents) {
    return contents.failure ? contents.failure->Message() : "";
}

// Standard input read from a file at a position, from a pipe, and empty.
TEST(FileReader, ReadsADescriptorFromWhereItIs) {
    const TempDirectory home;
    const fs::path file = home.Path() / "list.txt";
    const std::string text = Lines(30000);
    test::WriteRaw(file, text);
    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped" : "read");
        const ReadRules rules{.regularOnly = false, .mapRegular = mapped};
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::lseek(fd, 5, SEEK_SET), 5);
        const FileContents rest = ReadFrom(fd, rules);
        EXPECT_EQ(Failure(rest), "");
        EXPECT_EQ(rest.View(), text.substr(5));
        EXPECT_EQ(ReadFrom(fd, rules).View(), "") << "read to its end";
        ::close(fd);
    }
    for (const std::size_t size : {std::size_t{60000}, std::size_t{5} << 20}) {
        // The larger one is more than the room read into at first, written
        // while it is read: the text grows and keeps every byte in place.
        SCOPED_TRACE(size);
        std::string piped = text;
        while (piped.size() < size) {
            piped += text;
        }
        piped.resize(size);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::thread writer = Writer(ends[1], piped);
        const FileContents read = ReadFrom(ends[0], kListRules);
        writer.join();
        ::close(ends[0]);
        EXPECT_EQ(Failure(read), "");
        EXPECT_TRUE(read.View() == piped) << "read " << read.View().size() << " of " << size;
    }
}

// What each kind of file may be, and what is refused with which words.
TEST(FileReader, LimitsAndRefusals) {
    const TempDirectory home;
    const fs::path atLimit = home.Path() / "at-limit.txt";
    const fs::path overLimit = home.Path() / "over-limit.txt";
    const fs::path empty = home.Path() / "empty.txt";
    const fs::path fifo = home.Path() / "fifo";
    test::WriteRaw(atLimit, std::string(4096, 'a'));
    test::WriteRaw(overLimit, std::string(4097, 'a'));
    test::WriteRaw(empty, "");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ReadRules small{.maxBytes = 4096};
    const ReadRules smallMapped{.maxBytes = 4096, .regularOnly = false, .mapRegular = true};
    struct Case {
        const char* name;
        fs::path path;
        ReadRules rules;
        std::size_t size;
        std::string failure;
    };
    for (const Case& c : {
             Case{"at the limit", atLimit, small, 4096, ""},
             Case{"a byte over it", overLimit, small, 0, "larger than 0 MB"},
             Case{"a byte over it, mapped", overLimit, smallMapped, 0, "larger than 0 MB"},
             Case{"empty", empty, small, 0, ""},
             Case{"a data file of any size", overLimit, kDataFileRules, 4097, ""},
             // Opened without waiting for a writer that never comes.
             Case{"a pipe where a regular file is wanted", fifo, small, 0, "not a regular file"},
             Case{"a directory", home.Path(), kListRules, 0, "Is a directory"},
             Case{"missing", home.Path() / "missing", kListRules, 0, "No such file or directory"},
         }) {
        SCOPED_TRACE(c.name);
        const FileContents read = ReadFile(c.path, c.rules);
        EXPECT_EQ(Failure(read), c.failure);
        EXPECT_EQ(read.View().size(), c.size);
    }
    // The limit is in megabytes as the user reads it.
    EXPECT_EQ((ReadFailure{ReadFailure::Kind::kTooLarge, 0, std::size_t{64} << 20}.Message()),
              "larger than 64 MB");
}

// A pipe named on the command line (`<(command)`) is a list like any other,
// and a pipe that gives more than a limit is stopped a byte past it.
TEST(FileReader, PipesAreReadToTheirEndOrTheirLimit) {
    const TempDirectory home;
    const fs::path fifo = home.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = Lines(1000);
    std::thread writer([&fifo, &text] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            Writer(fd, text).join();
        }
    });
    const FileContents named = ReadFile(fifo, kListRules);
    writer.join();
    EXPECT_EQ(Failure(named), "");
    EXPECT_TRUE(named.View() == text);

    // The writer is left with the rest: it stops at the broken pipe.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string large(std::size_t{3} << 20, 'x');
    std::thread endless = Writer(ends[1], large);
    const FileContents limited =
        ReadFrom(ends[0], {.maxBytes = std::size_t{2} << 20, .regularOnly = false});
    ::close(ends[0]);
    endless.join();
    std::signal(SIGPIPE, previous);
    EXPECT_EQ(Failure(limited), "larger than 2 MB");
}

}  // namespace
}  // namespace parvolo
