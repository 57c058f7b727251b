/*
 * Passes the arguments and kNewKeyCost to RunProgram, whose result becomes the exit status.
 */
#include "cli/program.h"

int main(int argc, char** argv) {
    return parvolo::RunProgram(argc, argv, parvolo::kNewKeyCost);
}
