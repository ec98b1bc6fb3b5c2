#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert messages through LogCapture; keep the console readable.
    zorbin::Log::SetPrintToStderr(false);
    return RUN_ALL_TESTS();
}
