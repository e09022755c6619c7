/*
 * Prepares the fuzzing environment once, then passes each raw input straight to
 * fuzz::subscriptionAnswer.
 */
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setUpFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::subscriptionAnswer(data, size);
}
