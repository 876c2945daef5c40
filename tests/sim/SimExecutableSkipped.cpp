// In place of SimExecutableTest.cpp where tessaline-sim is not built.
#include <gtest/gtest.h>

TEST(SimExecutable, NeedsThePseudoTerminalProgram) {
    GTEST_SKIP() << "tessaline-sim serves a pseudo-terminal, which this system does not have";
}
