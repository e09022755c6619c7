/*
 * Picks the path of the program first and then starts it as a detached process, which goes on
 * running after the helper has quit.
 */
#include "VelmoraLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <platform/core/FaultLine.h>

QString VelmoraLauncher::program()
{
    const QString chosen = qEnvironmentVariable("VELMORA_BIN");
    // A variable set to nothing counts as unset. A path given here is not checked, so a wrong one
    // fails in launch() without trying the other places.
    if (!chosen.isEmpty())
        return chosen;
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora")));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    // The result is empty when nothing is found, which launch() reports as a failure.
    return QStandardPaths::findExecutable(QStringLiteral("velmora"));
}

bool VelmoraLauncher::launch()
{
    const QString path = program();
    if (!path.isEmpty() && QProcess::startDetached(path, {}, QDir::homePath()))
        return true;
    platform::reportFault(
        "cannot start velmora" + (path.isEmpty() ? std::string() : " at " + path.toStdString()), "velmora-helper");
    return false;
}
