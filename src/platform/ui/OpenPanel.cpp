/*
 * Runs a modal Qt dialog for each question and returns the answer as a string, with one helper
 * behind both the folder and the file chooser.
 */
#include "OpenPanel.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>

namespace platform {

namespace {

    std::optional<std::string> choose(const std::string& title, QFileDialog::FileMode mode, const QString& filter)
    {
        // Qt's own dialog: the same on every desktop, and no portal round trip for a local path.
        QFileDialog dialog(nullptr, QString::fromStdString(title), QDir::homePath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(mode);
        // The filter is used for files only, so the empty one from chooseFolder never reaches the
        // dialog.
        if (mode == QFileDialog::Directory)
            dialog.setOption(QFileDialog::ShowDirsOnly);
        else
            dialog.setNameFilter(filter);
        // exec blocks until the dialog closes. Accepting without a selection counts as cancelling.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }

} // namespace

std::optional<std::string> OpenPanel::chooseFolder(const std::string& title)
{
    return choose(title, QFileDialog::Directory, {});
}

std::optional<std::string> OpenPanel::chooseFile(const std::string& title, const std::string& filter)
{
    return choose(title, QFileDialog::ExistingFile, QString::fromStdString(filter));
}

std::optional<std::string> OpenPanel::enterText(const std::string& title, const std::string& prompt)
{
    QInputDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    // Comes after the label is set, so that the height hint takes the prompt into account.
    dialog.resize(480, dialog.sizeHint().height());
    // Blanks alone count as nothing, and blanks around an answer are dropped: "  a b " gives "a
    // b".
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
        return std::nullopt;
    return dialog.textValue().trimmed().toStdString();
}

} // namespace platform
