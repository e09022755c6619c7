/*
 * Tests the blocking file choosers by scheduling an answer before each call. The answer runs
 * inside the modal dialog's event loop, notes title and filters, then accepts or rejects. Without
 * an answer waiting, the chooser would block the test.
 */
#include <platform/ui/OpenPanel.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <support/TestEnvironment.h>

using namespace platform;

namespace {

// Answers the next dialog as the user would: choosing the path, or cancelling when there is none.
void answerNextDialog(const QString& path, QString* title, QStringList* filters)
{
    // The pointers are captured by value, so the strings behind them must live until the dialog
    // has closed.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *title = dialog->windowTitle();
        *filters = dialog->nameFilters();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog's own accept is protected; the call through the base class is public and
        // still reaches it, being virtual.
        static_cast<QDialog*>(dialog)->accept();
    });
}

} // namespace

TEST(OpenPanel, GivesTheChosenFolderOrFileAndNothingOnCancel)
{
    const QString folder = QString::fromStdString(testing_support::makeTemporaryFolder("calendars"));
    const QString file = folder + "/work.ics";
    testing_support::writeFile(file.toStdString(), "BEGIN:VCALENDAR\nEND:VCALENDAR\n");
    QString title;
    QStringList filters;

    answerNextDialog(folder, &title, &filters);
    EXPECT_EQ(OpenPanel::chooseFolder("Add Calendar Folder"), folder.toStdString());
    EXPECT_EQ(title, "Add Calendar Folder");

    answerNextDialog(file, &title, &filters);
    EXPECT_EQ(OpenPanel::chooseFile("Add Calendar File", "*.ics"), file.toStdString());
    EXPECT_EQ(title, "Add Calendar File");
    EXPECT_EQ(filters, QStringList { "*.ics" });

    // An empty path makes the answer cancel.
    answerNextDialog({}, &title, &filters);
    EXPECT_EQ(OpenPanel::chooseFile("Add Calendar File"), std::nullopt);
}
