#include "SubscriptionAddress.h"

#include <QUrl>

namespace platform {

std::optional<std::string> SubscriptionAddress::fetchable(const std::string& written)
{
    QUrl url(QString::fromStdString(written).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "https" && scheme != "http" && scheme != "webcal"))
        return std::nullopt;
    if (scheme == "webcal")
        url.setScheme("https");
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::string SubscriptionAddress::masked(const std::string& written)
{
    // Whatever lies between the scheme and the last "@" of the authority is someone's credentials,
    // even in an address too broken to parse.
    const std::size_t scheme = written.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = written.find_first_of("/?#", start);
    const std::size_t at = written.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
    if (at == std::string::npos || at < start)
        return written;
    return written.substr(0, start) + "***" + written.substr(at);
}

} // namespace platform
