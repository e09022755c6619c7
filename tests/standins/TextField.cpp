// Stand-in until the widgets' own TextField lands: a field on an adopted QLabel or QLineEdit.
#include <platform/TextField.h>
#include <platform/qt/WidgetAdoption.h>

#include "ViewImpl.h"

#include <QLabel>
#include <QLineEdit>

namespace platform {

struct TextField::State { };

TextField::TextField(Rect frame)
    : Control(frame, std::make_unique<View::Impl>())
    , state_(std::make_unique<State>())
{
}

TextField::~TextField() = default;

std::string TextField::stringValue() const
{
    if (auto* label = qobject_cast<QLabel*>(widgetOf(*this)))
        return label->text().toStdString();
    return qobject_cast<QLineEdit*>(widgetOf(*this))->text().toStdString();
}

bool TextField::isEditable() const { return qobject_cast<QLineEdit*>(widgetOf(*this)) != nullptr; }

} // namespace platform
