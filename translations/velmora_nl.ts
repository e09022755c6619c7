<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Voorkeuren...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Agenda openen...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Datum en tijd...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Velmora afsluiten</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora-voorkeuren</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Geen locatie</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Hele dag</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora wil je agenda’s lezen om je komende afspraken te tonen.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Niet toestaan</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Toestaan</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Velmora openen</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Pictogram tonen</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Starten bij aanmelden</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Komende afspraken tonen</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Agendamap toevoegen</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Agendabestand toevoegen</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (ontbreekt)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Weeknummers tonen</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Afspraken in de datum- en tijdnotatie van de regio</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Standaard voor de regio (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Geen afspraken</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Agenda&apos;s worden gelezen…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Map</translation>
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
        <translation>Agenda-URL toevoegen</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Adres van de agenda (https, http of webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organisator:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Deelnemers:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Openen in agenda</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Deelnemen</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Sluimer 5 min</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Meer herinneringen: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Negeren</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Vorige maand</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Volgende maand</translation>
    </message>
    <message>
        <source>today</source>
        <translation>vandaag</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>buiten deze maand</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Deelnemen aan %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Afspraken op %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Komende afspraken</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Dagen met afspraken markeren</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Herinneringen aan afspraken tonen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gisteren</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Wereldklokken</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Wereldklok toevoegen</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Stad of tijdzone:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Geen agendaprogramma</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Geen datum- en tijdinstellingen</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>De link kan niet worden geopend</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Installeer het pakket %1 om het te openen.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora mag je agenda’s niet lezen: toegang is geweigerd.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Ophalen…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Kon niet worden opgehaald</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora-voorkeuren</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Datumnotatie:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>Het patroon van datum en tijd in het paneel</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Patronen voor datumnotaties, in de webbrowser</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Voorbeeld:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Pictogram tonen</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Komende afspraken tonen</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Starten bij aanmelden</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Agenda’s:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Map toevoegen…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Bestand toevoegen…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Week begint op:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Weeknummers tonen</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Afspraken in de datum- en tijdnotatie van de regio</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Alle gevonden agenda’s; vink er een uit om de afspraken ervan weg te laten</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Bronnen:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Agendabestanden (.ics), mappen waarin ze staan en geabonneerde adressen</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>URL toevoegen…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Dagen met afspraken markeren</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Herinneringen aan afspraken tonen</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Afspraken tonen van de komende:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>dagen</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Toegang toestaan…</translation>
        <source>World clocks:</source>
        <translation>Wereldklokken:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Toevoegen…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Feestdagen:</translation>
    </message>
</context>
</TS>
