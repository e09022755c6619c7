/*
 * Redirects the zone lookup to a link in the given folder through environment variables and undoes
 * this on destruction. Both times the reset comes last, so that it runs with the new environment
 * in place. The link itself exists only after linkTo or renameLinkTo.
 */
#include "FakeSystemZone.h"

#include <platform/time/TimeZone.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace testing_support {

namespace {
    std::string zoneFile(const std::string& zone) { return "/usr/share/zoneinfo/" + zone; }
}

FakeSystemZone::FakeSystemZone(const std::string& folder)
    : link_(folder + "/localtime")
{
    // Copied before unsetenv can invalidate the pointer; left empty if TZ was unset, so that the
    // destructor does not create it.
    if (const char* tz = std::getenv("TZ"))
        savedTz_ = tz;
    unsetenv("TZ");
    setenv("VELMORA_LOCALTIME", link_.c_str(), 1);
    platform::TimeZone::resetSystemTimeZone();
}

FakeSystemZone::~FakeSystemZone()
{
    unsetenv("VELMORA_LOCALTIME");
    if (savedTz_)
        setenv("TZ", savedTz_->c_str(), 1);
    platform::TimeZone::resetSystemTimeZone();
}

std::string FakeSystemZone::namePath() const { return link_.substr(0, link_.rfind('/') + 1) + "timezone"; }

void FakeSystemZone::linkTo(const std::string& zone) const
{
    QDir().mkpath(QString::fromStdString(link_.substr(0, link_.rfind('/'))));
    // symlink fails on an existing path, so the old link must go first.
    unlink(link_.c_str());
    symlink(zoneFile(zone).c_str(), link_.c_str());
}

void FakeSystemZone::renameLinkTo(const std::string& zone) const
{
    std::string made = link_ + ".new";
    symlink(zoneFile(zone).c_str(), made.c_str());
    // Replaces the old link in one step, so the path is never missing in between.
    std::rename(made.c_str(), link_.c_str());
}

} // namespace testing_support
