#include <gtest/gtest.h>

#include "startup/startupwarmup.h"

// The thread waits to hear whether the application object was made; each way of ending
// must tell it, or the wait for the thread never ends.
TEST(StartupWarmup, EndsWhenTheApplicationWasNeverMade)
{
    rastrel::StartupWarmup warmup;
}

TEST(StartupWarmup, EndsWithTheApplicationMade)
{
    rastrel::StartupWarmup warmup;
    const rastrel::StartupWarmup::Running running = warmup.applicationCreated();
}
