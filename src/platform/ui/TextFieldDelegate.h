#pragma once

#include <platform/core/Notification.h>

namespace platform {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // After every edit of an editable field.
    virtual void controlTextDidChange(TextField& field) = 0;
};

} // namespace platform
