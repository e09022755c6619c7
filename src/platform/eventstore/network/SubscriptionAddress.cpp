#include "SubscriptionAddress.h"

#include <QUrl>

#include <algorithm>
#include <string_view>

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

namespace {

    // What may follow a user name and password: a host, up to where the path, query or fragment begins.
    bool startsWithHost(std::string_view text)
    {
        const std::string_view host = text.substr(0, text.find_first_of("/?#"));
        return !host.empty()
            && host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]_%")
            == std::string_view::npos;
    }

} // namespace

std::string SubscriptionAddress::masked(const std::string& written)
{
    // Whatever lies between the scheme and the "@" before the host is someone's credentials, even in an address
    // too broken to parse: a password may hold "/", "?" or "#", which end the authority for a parser.
    const std::size_t scheme = written.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = std::min(written.find_first_of("/?#", start), written.size());
    std::size_t at = written.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start) {
        // No "@" in the authority: a "user:pass..." that a "/", "?" or "#" cut, if a host follows a later "@".
        at = std::string::npos;
        if (written.find(':', start) < end) {
            for (std::size_t next = written.find('@', end); next != std::string::npos;
                 next = written.find('@', next + 1)) {
                if (startsWithHost(std::string_view(written).substr(next + 1)))
                    at = next;
            }
        }
    }
    if (at == std::string::npos)
        return written;
    return written.substr(0, start) + "***" + written.substr(at);
}

} // namespace platform
