#include "Invocation.h"

#include "StatusBar.h"

namespace platform {

namespace {
    constexpr std::size_t firstArgumentIndex = 2;
}

std::shared_ptr<Invocation> Invocation::invocationWithMethodSignature(const MethodSignature& signature)
{
    auto invocation = std::make_shared<Invocation>();
    invocation->signature_ = signature;
    invocation->arguments_.resize(signature.numberOfArguments);
    return invocation;
}

// Indices 0 and 1 stand for the receiver and the selector, which have their own setters; an index past
// the signature has no slot. Both are ignored rather than growing the argument list behind the
// signature's back.
void Invocation::setArgument(const InvocationValue& value, std::size_t index)
{
    if (index < firstArgumentIndex || index - firstArgumentIndex >= arguments_.size())
        return;
    arguments_[index - firstArgumentIndex] = value;
}

void Invocation::invoke()
{
    result_ = std::monostate {};
    if (!target_)
        return;
    if (auto body = target_->operation(selector_))
        result_ = (*body)(arguments_);
}

} // namespace platform
