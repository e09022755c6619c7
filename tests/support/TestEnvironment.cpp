/*
 * Keeps the path of the process's temporary home and offers small file helpers. setTemporaryHome()
 * has to run before makeTemporaryFolder(), which builds its paths on it.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
int folderCounter = 0;
std::string homePath;
}

namespace testing_support {

void setTemporaryHome(const std::string& path) { homePath = path; }

const std::string& temporaryHome() { return homePath; }

std::string makeTemporaryFolder(const std::string& name)
{
    // The counter keeps equal names apart: asking for "store" twice gives 1-store and 2-store.
    QString path = QString::fromStdString(homePath) + "/tmp/" + QString::number(++folderCounter) + "-"
        + QString::fromStdString(name);
    QDir().mkpath(path);
    return path.toStdString();
}

void writeFile(const std::string& path, const std::string& text)
{
    QFileInfo info(QString::fromStdString(path));
    QDir().mkpath(info.absolutePath());
    QFile file(info.absoluteFilePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace testing_support
