/*
 * Runs the tests while temporary config and runtime folders exist.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"

int main(int argc, char** argv)
{
    TestFolders folders;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
