#include "PanelIconFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

#include <cstdio>

namespace platform {

namespace {

    bool writeIcon(const QString& folder, const QString& name, const QByteArray& document)
    {
        QString file = folder + '/' + name + QStringLiteral(".svg");
        if (QFile::exists(file))
            return true;
        if (!QDir().mkpath(folder)
            || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        QSaveFile saved(file);
        return saved.open(QIODevice::WriteOnly) && saved.write(document) == document.size() && saved.commit();
    }

} // namespace

PanelIconFolder::PanelIconFolder()
    : path_(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/" VELMORA_APP_ID "/icons"))
{
}

void PanelIconFolder::exportIcon(const QByteArray& document, Kind kind, std::function<void(const QString&)> done)
{
    QString name = QStringLiteral(VELMORA_APP_ID "-")
        + QString::fromLatin1(QCryptographicHash::hash(document, QCryptographicHash::Sha256).toHex().left(16));
    if (kind == Kind::Symbolic)
        name += QStringLiteral("-symbolic");
    QPointer<PanelIconFolder> self(this);
    QThreadPool::globalInstance()->start([self, folder = path_, name, document, done = std::move(done)] {
        bool written = writeIcon(folder, name, document);
        if (!written)
            std::fprintf(stderr, "velmora: could not write the panel icon in %s\n", qPrintable(folder));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, name, written, done] {
                if (self)
                    done(written ? name : QString());
            },
            Qt::QueuedConnection);
    });
}

} // namespace platform
