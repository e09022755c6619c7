#include "SubscriptionCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    bool writePrivately(const std::string& path, const QByteArray& data)
    {
        QDir folder;
        if (!folder.mkpath(QString::fromStdString(SubscriptionCache::folder())))
            return false;
        QFile::setPermissions(QString::fromStdString(SubscriptionCache::folder()),
            ownerOnly | QFileDevice::ExeOwner);
        QSaveFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) || file.write(data) != data.size())
            return false;
        return file.commit();
    }

    std::optional<QByteArray> readWhole(const std::string& path, qint64 limit)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
            return std::nullopt;
        return file.readAll();
    }

    QJsonValue optionalText(const std::optional<std::string>& text)
    {
        return text ? QJsonValue(QString::fromStdString(*text)) : QJsonValue();
    }

    std::optional<std::string> textOf(const QJsonValue& value)
    {
        return value.isString() ? std::optional<std::string>(value.toString().toStdString()) : std::nullopt;
    }

    QByteArray validatorsJson(const SubscriptionFetch::Validators& validators)
    {
        return QJsonDocument(QJsonObject { { "etag", optionalText(validators.etag) },
                                 { "lastModified", optionalText(validators.lastModified) } })
            .toJson(QJsonDocument::Compact);
    }

} // namespace

SubscriptionCache::SubscriptionCache(const std::string& url)
{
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
    std::optional<QByteArray> body = readWhole(bodyPath_, SubscriptionFetch::sizeLimit);
    if (!body)
        return std::nullopt;
    Copy copy { body->toStdString(), {} };
    if (std::optional<QByteArray> validators = readWhole(validatorsPath_, 65536)) {
        const QJsonObject object = QJsonDocument::fromJson(*validators).object();
        copy.validators = { textOf(object["etag"]), textOf(object["lastModified"]) };
    }
    return copy;
}

bool SubscriptionCache::write(const Copy& copy, std::string& problem) const
{
    // Validators go last: a copy never claims to be newer than it is.
    if (!writePrivately(bodyPath_, QByteArray::fromStdString(copy.body))
        || !writePrivately(validatorsPath_, validatorsJson(copy.validators))) {
        problem = "cannot keep a copy in " + folder();
        return false;
    }
    return true;
}

void SubscriptionCache::keepValidators(const SubscriptionFetch::Validators& validators) const
{
    writePrivately(validatorsPath_, validatorsJson(validators));
}

} // namespace platform
