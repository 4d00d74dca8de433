/*
 * Parses the command line and runs it; bad arguments exit with 2.
 */
#include <cstdio>

#include "app/Options.h"

int main(int argc, char** argv) {
    torvane::app::Options opt;
    if (!torvane::app::ParseOptions(argc, argv, opt)) return 2;
    return torvane::app::Run(opt);
}
