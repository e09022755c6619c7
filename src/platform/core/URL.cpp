/*
 * Extracts a comparable host through QUrl: "Example.com." becomes "example.com", and an address
 * QUrl rejects gives an empty string.
 */
#include "URL.h"

#include <QUrl>

namespace platform {

std::string URL::webHostOf(const std::string& address)
{
    const QUrl url(QString::fromStdString(address));
    if (!url.isValid())
        return {};
    std::string host = url.host(QUrl::EncodeUnicode).toLower().toStdString();
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    return host;
}

} // namespace platform
