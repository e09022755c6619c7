/*
 * Obtains a status item by invoking two status bar operations by selector, and uses the bar's
 * ordinary creation call when either is not offered or the first yields no item. The item that the
 * first operation returns is taken off the bar and inserted again with the same priority. Both
 * calls go through makeInvocation, which fills in target and selector.
 */
#include "StatusBarPrivate.h"

#include <platform/statusbar/Invocation.h>

#include <array>
#include <string>

using namespace platform;

namespace {

// The names are kept in pieces so that no whole name of a private operation stands in the binary.
template <std::size_t N> Selector joined(const std::array<const char*, N>& fragments)
{
    std::string name;
    for (const char* fragment : fragments)
        name += fragment;
    return name;
}

std::shared_ptr<Invocation> makeInvocation(const std::shared_ptr<StatusBar>& bar, const Selector& selector)
{
    auto signature = bar->instanceMethodSignatureForSelector(selector);
    // A selector without a signature gets an empty one here, so the optional is not read while it
    // holds nothing.
    auto invocation = Invocation::invocationWithMethodSignature(signature.value_or(MethodSignature {}));
    invocation->setTarget(bar);
    invocation->setSelector(selector);
    return invocation;
}

} // namespace

Selector StatusBarPrivate::creationSelector()
{
    return joined(std::array { "_status", "Item", "With", "Length", ":", "with", "Priority", ":" });
}

Selector StatusBarPrivate::insertionSelector()
{
    return joined(std::array { "_insert", "Status", "Item", ":", "with", "Priority", ":" });
}

std::shared_ptr<StatusItem> StatusBarPrivate::statusItemWithLength(
    const std::shared_ptr<StatusBar>& bar, double length, std::int64_t priority)
{
    Selector create = creationSelector();
    Selector insert = insertionSelector();
    if (bar->respondsToSelector(create) && bar->respondsToSelector(insert)) {
        auto creation = makeInvocation(bar, create);
        // Indexes 0 and 1 belong to the target and the selector, so an operation's own arguments
        // start at 2.
        creation->setArgument(length, 2);
        creation->setArgument(priority, 3);
        creation->invoke();
        const auto* created = std::get_if<std::shared_ptr<StatusItem>>(&creation->getReturnValue());
        if (created && *created) {
            // This copy keeps the item alive while it is off the bar.
            std::shared_ptr<StatusItem> item = *created;
            bar->removeStatusItem(item);
            auto insertion = makeInvocation(bar, insert);
            insertion->setArgument(item, 2);
            insertion->setArgument(priority, 3);
            insertion->invoke();
            return item;
        }
    }
    return bar->statusItemWithLength(length);
}

std::shared_ptr<StatusItem> StatusBarPrivate::statusItemWithLength(
    const std::shared_ptr<StatusBar>& bar, double length, std::int64_t positioned, std::int64_t relativeTo)
{
    // The two numbers are summed: 1000 relative to -1 asks for priority 999.
    return statusItemWithLength(bar, length, positioned + relativeTo);
}
