/*
 * Runs the command-line tool on the standard streams and returns its exit status.
 */
#include <iostream>

#include "tools/cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return quendrel::cli::run(argc, argv, std::cin, std::cout, std::cerr);
}
