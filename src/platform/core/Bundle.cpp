/*
 * Supplies the identifier fixed at build time and finds the executable's folder, with or without a
 * Qt application object.
 */
#include "Bundle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

namespace {
    Bundle theMainBundle;
}

Bundle& Bundle::mainBundle() { return theMainBundle; }

std::optional<std::string> Bundle::bundleIdentifier() const { return std::string(VELMORA_APP_ID); }

std::string Bundle::executableDirectory() const
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    // Resolves the link and drops the last path part: /usr/bin/app gives /usr/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2).toStdString();
}

} // namespace platform
