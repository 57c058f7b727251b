// parvolo-cli as it is built, but with new master passwords that cost the
// least to derive: for the tests that start the program hundreds of times.
#include "cli/program.h"

int main(int argc, char** argv) {
    return parvolo::RunProgram(argc, argv, parvolo::kCheapestKeyCost);
}
