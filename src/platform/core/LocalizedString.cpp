#include "LocalizedString.h"

#include <QCoreApplication>

namespace platform {

// lupdate reads a call written platform::localizedString("...") as a translation in the context "platform"
// (it runs with -tr-function-alias tr+=localizedString), so that is the context looked up here.
std::string localizedString(const std::string& english)
{
    return QCoreApplication::translate("platform", english.c_str()).toStdString();
}

} // namespace platform
