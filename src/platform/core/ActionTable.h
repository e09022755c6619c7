#pragma once

#include "Object.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace platform {

// The actions one kind of responder performs, each with what it does. The same table answers whether the
// responder performs an action and performs it, so that the two never disagree.
template <typename Handler> class ActionTable {
public:
    // Performs the action; false when the sender is not one that the action is for.
    using Perform = std::function<bool(Handler& handler, Object* sender)>;

    // Each for a method that takes the sender, nothing, or a sender of one kind.
    struct Entry {
        Entry(Selector action, void (Handler::*method)(Object*))
            : action(action)
            , perform([method](Handler& handler, Object* sender) {
                (handler.*method)(sender);
                return true;
            })
        {
        }
        Entry(Selector action, void (Handler::*method)())
            : action(action)
            , perform([method](Handler& handler, Object*) {
                (handler.*method)();
                return true;
            })
        {
        }
        // An action that only senders of one kind send: another sender's does not reach the method.
        template <typename Sender>
        Entry(Selector action, void (Handler::*method)(const Sender&))
            : action(action)
            , perform([method](Handler& handler, Object* sender) {
                auto* typed = dynamic_cast<Sender*>(sender);
                if (typed)
                    (handler.*method)(*typed);
                return typed != nullptr;
            })
        {
        }

        Selector action;
        Perform perform;
    };

    ActionTable(std::initializer_list<Entry> entries)
        : entries_(entries)
    {
    }

    bool responds(const Selector& action) const { return find(action) != nullptr; }
    bool perform(Handler& handler, const Selector& action, Object* sender) const
    {
        const Entry* entry = find(action);
        return entry && entry->perform(handler, sender);
    }

private:
    const Entry* find(const Selector& action) const
    {
        auto found = std::find_if(
            entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.action == action; });
        return found == entries_.end() ? nullptr : &*found;
    }

    std::vector<Entry> entries_;
};

} // namespace platform
