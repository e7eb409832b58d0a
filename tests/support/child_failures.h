#pragma once
// What a child process running a test's real window found, for its parent.
#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {

// A test's window runs in a child process that leaves without exit handlers (the display's client
// libraries keep allocations to the end, which the leak checker would report): the child's failed
// checks, told on its error stream (which the parent shows), as its exit code.
inline int ChildFailuresAsExitCode() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    std::fflush(stderr);
    return ::testing::Test::HasFailure() ? 1 : 0;
}

}  // namespace testing_support
