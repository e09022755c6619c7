// The main of every test executable: a private temporary home, a fixed locale and zone unless the test
// sets its own, and a QApplication (offscreen unless QT_QPA_PLATFORM says otherwise).
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> home;
std::string homePath;
int folderCounter = 0;
}

namespace testing_support {

const std::string& temporaryHome() { return homePath; }

std::string makeTemporaryFolder(const std::string& name)
{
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

std::string readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace testing_support

int main(int argc, char** argv)
{
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/velmora-test-XXXXXX");
    homePath = home->path().toStdString();
    setenv("HOME", homePath.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (homePath + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (homePath + "/cache").c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 0);
    setenv("TZ", "America/New_York", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    home.reset();
    return result;
}
