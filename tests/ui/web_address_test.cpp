/*
 * Table test of WebAddress: which typed texts become addresses to open, and the form each address
 * takes.
 */
#include "ui/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace parvolo::ui {
namespace {

TEST(WebAddress, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {"no scheme is a web address", "www.example.com", "http://www.example.com"},
        {"no scheme with a port", "www.example.com:8080/a", "http://www.example.com:8080/a"},
        {"surrounding blanks", "  example.org  ", "http://example.org"},
        {"http", "http://example.com/x?y=1", "http://example.com/x?y=1"},
        {"https in capitals", "HTTPS://example.com", "https://example.com"},
        {"ftp", "ftp://ftp.example.com/pub", "ftp://ftp.example.com/pub"},
        {"mailto", "mailto:someone@example.com", "mailto:someone@example.com"},
        {"empty", "", std::nullopt},
        {"blanks", "   ", std::nullopt},
        {"absolute path", "/etc/passwd", std::nullopt},
        {"home path", "~/notes.txt", std::nullopt},
        {"relative path", "./run.sh", std::nullopt},
        {"file scheme", "file:///etc/passwd", std::nullopt},
        {"drive letter", "C:\\Windows\\notepad.exe", std::nullopt},
        {"script", "javascript:alert(1)", std::nullopt},
        {"other scheme", "ssh://host", std::nullopt},
        {"http without host", "http://", std::nullopt},
        {"mailto without address", "mailto:", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUrl> url = WebAddress(c.text);
        // ASSERT, so the address is compared only when both sides agree that one exists.
        ASSERT_EQ(url.has_value(), c.expected.has_value());
        if (url) {
            EXPECT_EQ(url->toString(), *c.expected);
        }
    }
}

}  // namespace
}  // namespace parvolo::ui
