/*
 * Hands the command line to fw::RunProgram and returns its exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) {
    return fw::RunProgram(argc, argv);
}
