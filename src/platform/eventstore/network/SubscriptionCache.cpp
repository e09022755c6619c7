/*
 * Keeps the last copy of a subscribed calendar on disk as two files, the body and a small JSON
 * object with its validators and fetch time. Both names derive from the address, so the same
 * address finds its copy again after a restart. Reading needs only the body; validators that are
 * missing or malformed come back as absent. Writing replaces both files, while an answer that the
 * calendar is unchanged renews the JSON alone.
 */
#include "SubscriptionCache.h"

#include <platform/core/FileSystem.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace platform {

namespace {

    QJsonValue optionalText(const std::optional<std::string>& text)
    {
        // Absent text becomes JSON null, which reads back as absent, while an empty string stays
        // an empty string.
        return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue();
    }

    std::optional<std::string> textOf(const QJsonValue& value)
    {
        return value.isString() ? std::optional<std::string>(value.toString().toStdString()) : std::nullopt;
    }

    std::string validatorsJson(const SubscriptionFetch::Validators& validators, const std::optional<Date>& fetched)
    {
        QJsonObject object { { "etag", optionalText(validators.etag) },
            { "lastModified", optionalText(validators.lastModified) } };
        if (fetched)
            object["fetched"] = fetched->timeIntervalSinceReferenceDate();
        return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    }

} // namespace

SubscriptionCache::SubscriptionCache(const std::string& url)
{
    // The hex digest gives a name of fixed length without "/" or other characters of the address
    // that a path could not hold.
    const QByteArray digest
        = QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Sha256).toHex();
    const std::string base = folder() + "/" + digest.toStdString();
    bodyPath_ = base + ".ics";
    validatorsPath_ = base + ".etag";
}

std::string SubscriptionCache::folder()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/velmora/subscriptions")
        .toStdString();
}

std::optional<SubscriptionCache::Copy> SubscriptionCache::read() const
{
    FileSystem::Contents body = FileSystem::readFile(bodyPath_, SubscriptionFetch::sizeLimit);
    if (!body.text)
        return std::nullopt;
    Copy copy { std::move(*body.text), {}, std::nullopt };
    if (std::optional<std::string> validators = FileSystem::readFile(validatorsPath_, 65536).text) {
        // Text that does not parse gives an empty object, so each lookup below finds nothing and
        // the copy is returned without validators.
        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(*validators)).object();
        copy.validators = { textOf(object["etag"]), textOf(object["lastModified"]) };
        if (object["fetched"].isDouble())
            copy.fetched = Date(object["fetched"].toDouble());
    }
    return copy;
}

bool SubscriptionCache::write(const Copy& copy, std::string& problem) const
{
    // Validators go last: a copy never claims to be newer than it is.
    std::optional<std::string> failure = FileSystem::makePrivateFolders(folder());
    // Each step runs only if those before it succeeded, and the first failure is the one told. If
    // the body cannot be replaced, the old validators stay beside the old body.
    if (!failure)
        failure = FileSystem::replaceFile(bodyPath_, copy.body, FileAccess::OwnerOnly, LinkHandling::Replaced);
    if (!failure)
        failure = FileSystem::replaceFile(validatorsPath_, validatorsJson(copy.validators, copy.fetched),
            FileAccess::OwnerOnly, LinkHandling::Replaced);
    if (failure)
        problem = "cannot keep a copy in " + folder() + ": " + *failure;
    return !failure;
}

void SubscriptionCache::keepValidators(const SubscriptionFetch::Validators& validators, Date fetched) const
{
    // The folder call returns a failure, so "not" means it succeeded. Errors are dropped here: the
    // older validators and time then stay on disk with the same body.
    if (!FileSystem::makePrivateFolders(folder()))
        FileSystem::replaceFile(
            validatorsPath_, validatorsJson(validators, fetched), FileAccess::OwnerOnly, LinkHandling::Replaced);
}

} // namespace platform
