#pragma once
// Makes a fatal failure (ASSERT_*, FAIL()) on the main thread end the whole test, not only
// the function it is written in, so that a helper whose set-up failed stops its test
// instead of letting it go on with a missing device or link.

namespace tessaline::test {

// Call once in main, after InitGoogleTest.
void stopTestsOnFatalFailure();

}  // namespace tessaline::test
