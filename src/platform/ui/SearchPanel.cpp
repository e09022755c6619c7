/*
 * Lets the user pick one of many choices in a modal dialog with a search field above a list. Each
 * change of the field runs matching() over all the choices and fills the list anew. Both the typed
 * text and the choices' texts are folded before they are compared, so case and accents don't
 * count. Each row carries its choice's value, which is what choose() returns.
 */
#include "SearchPanel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

    // Lower case without accents: "São" and "sao" meet.
    QString folded(const QString& text)
    {
        // Form D splits "ã" into "a" and a combining mark, and the loop drops the mark. A letter
        // without such a decomposition, such as "ø", stays as it is.
        QString decomposed = text.normalized(QString::NormalizationForm_D);
        QString plain;
        plain.reserve(decomposed.size());
        for (QChar character : decomposed) {
            if (character.category() != QChar::Mark_NonSpacing)
                plain.append(character);
        }
        return plain.toCaseFolded();
    }

    // The line breaks keep the parts apart: each part begins a word, and the end of one doesn't
    // run into the start of the next.
    QString searchText(const SearchChoice& choice)
    {
        QString text = QString::fromStdString(choice.title) + '\n' + QString::fromStdString(choice.detail);
        for (const std::string& term : choice.terms)
            text += '\n' + QString::fromStdString(term);
        return folded(text);
    }

    // Whether the text holds the wanted one at the start of a word: "tok" finds Tokyo, not Vostok.
    bool beginsAWord(const QString& text, const QString& wanted)
    {
        // A hit inside a word doesn't end the search. In "vostok tokyo", "tok" is first found at
        // 3, after an "s", then at 7, after a space, which counts.
        for (qsizetype at = text.indexOf(wanted); at >= 0; at = text.indexOf(wanted, at + 1)) {
            if (at == 0 || !text.at(at - 1).isLetterOrNumber())
                return true;
        }
        return false;
    }

    // The list shows the choices the field's text finds; the first shown is selected.
    void showMatching(QListWidget& list, const std::vector<SearchChoice>& choices, const QString& text)
    {
        list.clear();
        for (std::size_t index : SearchPanel::matching(choices, text.toStdString())) {
            const SearchChoice& choice = choices[index];
            QString line = QString::fromStdString(choice.title);
            if (!choice.detail.empty())
                line += QStringLiteral(" \u2014 ") + QString::fromStdString(choice.detail);
            // Giving the list as parent appends the row and makes the list its owner.
            auto* item = new QListWidgetItem(line, &list);
            item->setData(Qt::UserRole, QString::fromStdString(choice.value));
        }
        // Clearing the list left no current row, and without one choose() returns nothing even
        // when the dialog is accepted.
        if (list.count() > 0)
            list.setCurrentRow(0);
    }

} // namespace

// Returns indices into choices, in their order. Empty or blank text finds them all.
std::vector<std::size_t> SearchPanel::matching(const std::vector<SearchChoice>& choices, const std::string& text)
{
    const QString wanted = folded(QString::fromStdString(text).trimmed());
    std::vector<std::size_t> found;
    for (std::size_t index = 0; index < choices.size(); ++index) {
        if (wanted.isEmpty() || beginsAWord(searchText(choices[index]), wanted))
            found.push_back(index);
    }
    return found;
}

std::optional<std::string> SearchPanel::choose(
    const std::string& title, const std::string& prompt, const std::vector<SearchChoice>& choices)
{
    QDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromStdString(prompt), &dialog);
    // Otherwise Qt may take a prompt that contains tags for rich text.
    label->setTextFormat(Qt::PlainText);
    auto* field = new QLineEdit(&dialog);
    label->setBuddy(field);
    auto* list = new QListWidget(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    // The reference to choices holds because exec() returns before choose() does, and the dialog
    // with its connections ends there too.
    QObject::connect(field, &QLineEdit::textChanged, list,
        [list, &choices](const QString& text) { showMatching(*list, choices, text); });
    // Return in the field takes the first choice shown.
    QObject::connect(field, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
    // textChanged comes only with a change, so the full list is shown once by hand.
    showMatching(*list, choices, QString());
    dialog.resize(420, 480);
    field->setFocus();
    // Return or OK accepts the dialog even when the text finds nothing; the list then has no
    // current item, and the answer is the same as for a cancel.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toString().toStdString();
}

} // namespace platform
