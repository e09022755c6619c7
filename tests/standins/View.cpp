/*
 * Holds the frame given at construction in a private Impl.
 */
#include "platform/View.h"

namespace platform {

struct View::Impl {
    Rect frame;
};

View::View(Rect frame)
    : impl_(std::make_unique<Impl>())
{
    impl_->frame = frame;
}
View::~View() = default;

} // namespace platform
