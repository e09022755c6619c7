// Stand-in until the real Bundle lands: only the executable's folder.
#include <platform/Bundle.h>

#include <QCoreApplication>

namespace platform {

namespace {
    Bundle theMainBundle;
}

Bundle& Bundle::mainBundle() { return theMainBundle; }

std::string Bundle::executableDirectory() const { return QCoreApplication::applicationDirPath().toStdString(); }

} // namespace platform
