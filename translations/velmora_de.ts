<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Kalender öffnen...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Datum &amp; Uhrzeit...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Velmora beenden</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora-Einstellungen</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Kein Ort</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora möchte Ihre Kalender lesen, um Ihre anstehenden Termine anzuzeigen.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Nicht erlauben</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Velmora öffnen</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Symbol anzeigen</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Anstehende Termine anzeigen</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Kalenderordner hinzufügen</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Kalenderdatei hinzufügen</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (fehlt)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Kalenderwochen anzeigen</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Termine im Datums- und Zeitformat der Region</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Wie in der Region (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Keine Termine</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Kalender werden gelesen…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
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
        <translation>Kalender-URL hinzufügen</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Adresse des Kalenders (https, http oder webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organisator:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Teilnehmer:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Im Kalender öffnen</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Teilnehmen</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Schlummern (5 Min.)</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Weitere Erinnerungen: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>außerhalb dieses Monats</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>An %1 teilnehmen</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Termine am %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Anstehende Termine</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Markierungen an Tagen mit Terminen anzeigen</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Erinnerungen an Termine anzeigen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Weltuhren</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Weltuhr hinzufügen</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Stadt oder Zeitzone:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Kein Kalenderprogramm</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Keine Einstellungen für Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>Der Link kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Zum Öffnen das Paket %1 installieren.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora darf Ihre Kalender nicht lesen: Der Zugriff wurde verweigert.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Wird abgerufen…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Konnte nicht abgerufen werden</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora-Einstellungen</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Datumsformat:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>Das Muster für Datum und Uhrzeit in der Leiste</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Muster für Datumsformate, im Webbrowser</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Symbol anzeigen</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Anstehende Termine anzeigen</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Bei Anmeldung starten</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Kalender:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Datei hinzufügen…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Woche beginnt am:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Kalenderwochen anzeigen</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Termine im Datums- und Zeitformat der Region</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Alle gefundenen Kalender; Häkchen entfernen, um die Termine eines Kalenders auszublenden</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Quellen:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Kalenderdateien (.ics), Ordner mit solchen Dateien und abonnierte Adressen</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>URL hinzufügen…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Markierungen an Tagen mit Terminen anzeigen</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Erinnerungen an Termine anzeigen</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Termine der nächsten:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Zugriff erlauben…</translation>
        <source>World clocks:</source>
        <translation>Weltuhren:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Hinzufügen…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Feiertage:</translation>
    </message>
</context>
</TS>
