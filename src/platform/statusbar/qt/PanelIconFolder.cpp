#include "PanelIconFolder.h"

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    // In the folder as an icon theme's member (hicolor, which every theme falls back to), so that GTK's
    // lookup finds it before it tries shorter names in other themes; and at the folder's top, for hosts
    // that look there (Plasma, or GTK on a system without hicolor). One file, two names.
    std::optional<std::string> writeIcon(const QString& folder, const QString& name, const QByteArray& document)
    {
        std::string themed = QFile::encodeName(folder + QStringLiteral("/hicolor/scalable/status")).toStdString();
        std::string file = themed + '/' + QFile::encodeName(name).toStdString() + ".svg";
        std::string top = QFile::encodeName(folder + '/' + name).toStdString() + ".svg";
        if (QFile::exists(QFile::decodeName(file.c_str())) && QFile::exists(QFile::decodeName(top.c_str())))
            return std::nullopt;
        if (auto problem = FileSystem::makePrivateFolders(themed))
            return problem;
        if (auto problem = FileSystem::replaceFile(
                file, std::string_view(document.constData(), document.size()), FileAccess::Everyone))
            return problem;
        ::unlink(top.c_str());
        if (::link(file.c_str(), top.c_str()) != 0)
            return std::string(std::strerror(errno));
        return std::nullopt;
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
        auto problem = writeIcon(folder, name, document);
        bool written = !problem;
        if (problem)
            reportFault("could not write the panel icon in " + folder.toStdString() + ": " + *problem);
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
