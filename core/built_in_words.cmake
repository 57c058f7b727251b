# Writes the C++ source of the built-in word list from the EFF large word
# list as published (res/eff_large_wordlist.txt: five dice digits, a tab and
# the word on each line). Run by the build: cmake -DINPUT=... -DOUTPUT=... -P
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${INPUT}" lines)
list(LENGTH lines count)
if(NOT count EQUAL 7776)
  message(FATAL_ERROR "${INPUT}: ${count} lines, not the 7776 of the EFF large word list")
endif()
set(body "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[1-6][1-6][1-6][1-6][1-6]\t([a-z-]+)$")
    message(FATAL_ERROR "${INPUT}: not a line of the EFF large word list: '${line}'")
  endif()
  string(APPEND body "    \"${CMAKE_MATCH_1}\",\n")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Made by the build from res/eff_large_wordlist.txt (core/built_in_words.cmake).
#include <array>
#include <string_view>

#include \"core/words.h\"

namespace parvolo {
namespace {

constexpr std::array<std::string_view, 7776> kEffLargeWordList{{
${body}}};

}  // namespace

std::span<const std::string_view> BuiltInWords() {
    return kEffLargeWordList;
}

}  // namespace parvolo
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
