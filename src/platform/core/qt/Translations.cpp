#include "Translations.h"

#include <platform/core/Bundle.h>
#include <platform/core/Locale.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {

    const QString translatorName = QStringLiteral("velmora-translations");

    // Beside the executable as it is installed (".." + "/share/velmora/translations" from bin/), which the
    // build tree copies, else where this tree compiled them.
    QStringList folders()
    {
        QDir executable(QString::fromStdString(Bundle::mainBundle().executableDirectory()));
        return { QDir::cleanPath(executable.filePath(QStringLiteral(VELMORA_TRANSLATIONS_RELATIVE_PATH))),
            QStringLiteral(VELMORA_TRANSLATIONS_BUILD_PATH) };
    }

    // English is the source; so is the C locale, which names no language.
    bool isEnglish(const QLocale& locale)
    {
        return locale.language() == QLocale::English || locale.language() == QLocale::C;
    }

} // namespace

void Translations::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // Qt mirrors what it lays out and draws (menus, the preferences' rows), and the views mirror their frames.
    QGuiApplication::setLayoutDirection(Locale::isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // The change reaches the widgets through an event: delivered now, before the menu is built.
    QCoreApplication::sendPostedEvents(application, QEvent::ApplicationLayoutDirectionChange);
    if (auto* previous = application->findChild<QTranslator*>(translatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    auto translator = std::make_unique<QTranslator>(application);
    translator->setObjectName(translatorName);
    for (const std::string& language : Locale::preferredLanguages()) {
        // A locale identifier's keywords ("@calendar=japanese") say nothing about the language.
        QLocale locale(QString::fromStdString(language.substr(0, language.find('@'))));
        if (isEnglish(locale))
            return;
        for (const QString& folder : folders()) {
            if (translator->load(locale, QStringLiteral("velmora"), QStringLiteral("_"), folder)) {
                QCoreApplication::installTranslator(translator.release());
                return;
            }
        }
    }
}

} // namespace platform
