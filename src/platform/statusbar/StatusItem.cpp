#include "StatusItem.h"

namespace platform {

// Every item has a button here: the panel always shows something for an item, even without a host.
StatusItem::StatusItem(double length)
    : length_(length)
    , button_(std::make_shared<StatusBarButton>())
{
}

} // namespace platform
