#include "LocalizedString.h"

#include <QCoreApplication>

namespace platform {

std::string localizedString(const std::string& english)
{
    return QCoreApplication::translate("Velmora", english.c_str()).toStdString();
}

} // namespace platform
