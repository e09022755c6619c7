<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Preferenze...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Apri calendario...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Data e ora...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Esci da Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Preferenze di Velmora</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Nessun luogo</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Tutto il giorno</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Domani</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora vorrebbe leggere i tuoi calendari per mostrarti i prossimi eventi.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Non consentire</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Consenti</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Apri Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Mostra icona</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Mostra i prossimi eventi</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Aggiungi cartella di calendari</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Aggiungi file di calendario</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (mancante)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Mostra i numeri delle settimane</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Eventi nel formato di data e ora della regione</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Come nella regione (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Nessun evento</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Lettura dei calendari…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Abbonamento</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>Aggiungi URL di calendario</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Indirizzo del calendario (https, http o webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organizzatore:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Partecipanti:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Apri nel calendario</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Partecipa</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Posticipa di 5 min</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Altri promemoria: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mese precedente</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mese successivo</translation>
    </message>
    <message>
        <source>today</source>
        <translation>oggi</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>fuori da questo mese</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Partecipa a %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Eventi del %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Prossimi eventi</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Mostra segni nei giorni con eventi</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Mostra i promemoria degli eventi</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ieri</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Orologi del mondo</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Aggiungi orologio del mondo</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Città o fuso orario:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Nessun programma di calendario</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Nessuna impostazione di data e ora</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>Impossibile aprire il collegamento</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Per aprirlo, installare il pacchetto %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora non può leggere i tuoi calendari: l’accesso è stato negato.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Scaricamento…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Impossibile scaricare</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Preferenze di Velmora</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Formato della data:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>Lo schema di data e ora nel pannello</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Schemi dei formati di data, nel browser</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Esempio:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Mostra icona</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Mostra i prossimi eventi</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Calendari:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Aggiungi cartella…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Aggiungi file…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Primo giorno della settimana:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Mostra i numeri delle settimane</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Eventi nel formato di data e ora della regione</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Tutti i calendari trovati; deselezionane uno per escluderne gli eventi</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Origini:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>File di calendario (.ics), cartelle che li contengono e indirizzi sottoscritti</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>Aggiungi URL…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Mostra segni nei giorni con eventi</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Mostra i promemoria degli eventi</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Mostra gli eventi dei prossimi:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>giorni</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Consenti l’accesso…</translation>
        <source>World clocks:</source>
        <translation>Orologi del mondo:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Aggiungi…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Festività:</translation>
    </message>
</context>
</TS>
