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
        <source>Calendar files (.ics) and folders of them</source>
        <translation>File di calendario (.ics) e cartelle che li contengono</translation>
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
</context>
</TS>
