#pragma once

#include <string>
#include <string_view>

namespace parvolo {

// Where a writer puts the text it makes, piece by piece: a string, or a
// stream that compresses and encrypts it as it comes, so that no whole copy
// of a secret document is ever kept in ordinary memory.
class TextSink {
  public:
    virtual void Append(std::string_view text) = 0;

  protected:
    TextSink() = default;
    ~TextSink() = default;
    TextSink(const TextSink&) = default;
    TextSink& operator=(const TextSink&) = default;
};

class StringSink final : public TextSink {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    void Append(std::string_view text) override { out_.append(text); }

  private:
    std::string& out_;
};

}  // namespace parvolo
