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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    bool privateFolder(const QString& folder)
    {
        return QDir().mkpath(folder)
            && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // In the folder as an icon theme's member (hicolor, which every theme falls back to), so that GTK's
    // lookup finds it before it tries shorter names in other themes; and at the folder's top, for hosts
    // that look there (Plasma, or GTK on a system without hicolor). One file, two names.
    bool writeIcon(const QString& folder, const QString& name, const QByteArray& document)
    {
        QString themed = folder + QStringLiteral("/hicolor/scalable/status");
        QString file = themed + '/' + name + QStringLiteral(".svg");
        QString top = folder + '/' + name + QStringLiteral(".svg");
        if (QFile::exists(file) && QFile::exists(top))
            return true;
        if (!privateFolder(folder) || !QDir().mkpath(themed))
            return false;
        QSaveFile saved(file);
        if (!saved.open(QIODevice::WriteOnly) || saved.write(document) != document.size() || !saved.commit())
            return false;
        QFile::remove(top);
        return ::link(QFile::encodeName(file).constData(), QFile::encodeName(top).constData()) == 0;
    }

} // namespace

PanelIconFolder::PanelIconFolder()
    : path_(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/" VELMORA_APP_ID "/icons"))
{
}

void PanelIconFolder::exportIcon(const QByteArray& document, Kind kind, std::function<void(const QString&)> done)
{
    // Not the application id followed by more: GTK, not finding a name, tries it cut at each dash, and would
    // find the application's own icon.
    QString name = QStringLiteral("velmora-")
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

void PanelIconFolder::touch(std::function<void()> done)
{
    QPointer<PanelIconFolder> self(this);
    QThreadPool::globalInstance()->start([self, folder = path_, done = std::move(done)] {
        ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), nullptr, 0);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, done] {
                if (self)
                    done();
            },
            Qt::QueuedConnection);
    });
}

} // namespace platform
