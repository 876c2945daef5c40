#include "support/StopOnFatalFailure.h"

#include <gtest/gtest.h>

#include <thread>

namespace tessaline::test {
namespace {

// Google Test catches AssertionException around each test and reports the failure once.
// Other threads keep the usual behaviour: an exception there would end the program.
class ThrowOnFatalFailure : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.fatally_failed() && std::this_thread::get_id() == mainThread_)
            throw ::testing::AssertionException(result);
    }

private:
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace

void stopTestsOnFatalFailure() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ThrowOnFatalFailure);
}

}  // namespace tessaline::test
