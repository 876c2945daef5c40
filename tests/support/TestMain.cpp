// The main of the test executables: Google Test and Mock, with fatal failures in helpers
// ending their test.
#include <gmock/gmock.h>

#include "support/StopOnFatalFailure.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    tessaline::test::stopTestsOnFatalFailure();
    return RUN_ALL_TESTS();
}
