/*
 * Keeps one copy of each run-time name in a set, whose elements never move, so a Selector's view
 * stays valid.
 */
#include "Selector.h"

#include <mutex>
#include <set>

namespace platform {

Selector Selector::named(std::string_view name)
{
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    std::lock_guard lock(mutex);
    auto found = names.find(name);
    if (found == names.end())
        found = names.emplace(name).first;
    return Selector(Kept {}, *found);
}

} // namespace platform
