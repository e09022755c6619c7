#include "SystemTimeZoneWatcher.h"

#include "TimeZone.h"
#include <platform/core/FileSystem.h>
#include <platform/core/qt/SettingFilesWatcher.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

    // What the system's zone is read from, cheaply: the link's target, or the identity of a copied zone file, and the
    // zone name file's text. Reading the zone itself could mean searching the zone database.
    std::string zoneFilesSignature()
    {
        std::string link = TimeZone::systemZoneLinkPath();
        std::string signature;
        char target[4096];
        auto length = readlink(link.c_str(), target, sizeof target);
        struct stat info;
        if (length >= 0)
            signature = "link " + std::string(target, static_cast<std::size_t>(length));
        else if (stat(link.c_str(), &info) == 0)
            signature = "file " + std::to_string(info.st_dev) + ' ' + std::to_string(info.st_ino) + ' '
                + std::to_string(info.st_size) + ' ' + std::to_string(info.st_mtim.tv_sec) + '.'
                + std::to_string(info.st_mtim.tv_nsec);
        return signature + '\n' + FileSystem::readFile(TimeZone::systemZoneNamePath(), 4096).text.value_or("");
    }
}

struct SystemTimeZoneWatcher::Impl {
    explicit Impl(std::function<void()> onChange)
        : onChange(std::move(onChange))
        , signature(zoneFilesSignature())
        , files(
              [] {
                  return std::vector<std::string> { TimeZone::systemZoneLinkPath(), TimeZone::systemZoneNamePath() };
              },
              { "org.freedesktop.timedate1", "/org/freedesktop/timedate1" }, [this] { check(); })
    {
    }
    void check();

    std::function<void()> onChange;
    std::string signature;
    // The folder shows the link or the name file replaced; the files themselves a copied zone file or the name file
    // written in place. A file watch follows a link to the zone it named.
    SettingFilesWatcher files;
};

void SystemTimeZoneWatcher::Impl::check()
{
    std::string current = zoneFilesSignature();
    if (current == signature)
        return;
    signature = current;
    TimeZone::resetSystemTimeZone();
    if (onChange)
        onChange();
}

SystemTimeZoneWatcher::SystemTimeZoneWatcher(std::function<void()> onChange)
    : impl_(std::make_unique<Impl>(std::move(onChange)))
{
}

SystemTimeZoneWatcher::~SystemTimeZoneWatcher() = default;

} // namespace platform
