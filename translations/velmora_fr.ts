<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Ouvrir le calendrier...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Date et heure...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Quitter Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Préférences de Velmora</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Aucun lieu</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Toute la journée</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora souhaite lire vos calendriers pour afficher vos événements à venir.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Ouvrir Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Afficher l’icône</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Afficher les événements à venir</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Ajouter un dossier de calendriers</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Ajouter un fichier de calendrier</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (introuvable)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Afficher les numéros de semaine</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Événements au format de date et d’heure de la région</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Selon la région (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Aucun événement</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Lecture des calendriers…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Abonnement</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>Ajouter l’URL d’un calendrier</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Adresse du calendrier (https, http ou webcal)&#xa0;:</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Participants&#xa0;:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Ouvrir dans le calendrier</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Rejoindre</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Rappeler dans 5&#xa0;min</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Autres rappels : %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>today</source>
        <translation>aujourd’hui</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>hors de ce mois</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Rejoindre %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Événements du %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Événements à venir</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Marquer les jours avec des événements</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Afficher les rappels des événements</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Horloges mondiales</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Ajouter une horloge mondiale</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Ville ou fuseau horaire :</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Aucun programme d’agenda</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Aucun réglage de la date et de l’heure</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>Impossible d’ouvrir le lien</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Pour l’ouvrir, installez le paquet %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora ne peut pas lire vos calendriers : l’accès a été refusé.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Récupération…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>N’a pas pu être récupéré</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Préférences de Velmora</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Format de date&#xa0;:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>Le modèle de la date et de l’heure dans la barre</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Modèles de format de date, dans le navigateur</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Exemple&#xa0;:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Afficher l’icône</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Afficher les événements à venir</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Calendriers&#xa0;:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ajouter un dossier…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Ajouter un fichier…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Premier jour de la semaine&#xa0;:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Afficher les numéros de semaine</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Événements au format de date et d’heure de la région</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Tous les calendriers trouvés&#xa0;; décochez-en un pour masquer ses événements</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Sources&#xa0;:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Fichiers de calendrier (.ics), dossiers qui en contiennent et adresses abonnées</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>Ajouter une URL…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Marquer les jours avec des événements</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Afficher les rappels des événements</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Afficher les événements des prochains :</translation>
    </message>
    <message>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Autoriser l’accès…</translation>
        <source>World clocks:</source>
        <translation>Horloges mondiales :</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Ajouter…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Jours fériés :</translation>
    </message>
</context>
</TS>
