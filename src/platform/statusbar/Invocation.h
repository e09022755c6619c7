#pragma once

#include <platform/core/Object.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

class StatusBar;
class StatusItem;

// An argument or result of an operation called by name: a length (double), an integer, or a status item.
using InvocationValue = std::variant<std::monostate, double, std::int64_t, std::shared_ptr<StatusItem>>;

// The shape of an operation: how many arguments it takes (after the receiver and the selector).
struct MethodSignature {
    std::size_t numberOfArguments = 0;
};

// What a by-name operation does with its arguments (indices 2 and up).
using InvocationBody = std::function<InvocationValue(const std::vector<InvocationValue>& arguments)>;

// Calls an operation that a receiver offers by name. Argument indices 0 and 1 are the receiver and the
// selector, as the toolkit counts them; the operation's own arguments start at index 2.
class Invocation {
public:
    static std::shared_ptr<Invocation> invocationWithMethodSignature(const MethodSignature& signature);

    void setTarget(const std::shared_ptr<StatusBar>& target) { target_ = target; }
    void setSelector(const Selector& selector) { selector_ = selector; }
    void setArgument(const InvocationValue& value, std::size_t index);
    void invoke();
    const InvocationValue& getReturnValue() const { return result_; }

private:
    MethodSignature signature_;
    std::shared_ptr<StatusBar> target_;
    Selector selector_;
    std::vector<InvocationValue> arguments_;
    InvocationValue result_;
};

} // namespace platform
