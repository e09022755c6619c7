#pragma once

#include <cstdlib>

// A count a long benchmark takes from its environment for a shorter run, or the fallback.
inline int countFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}
