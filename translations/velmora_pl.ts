<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Ustawienia...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Otwórz kalendarz...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Data i godzina...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Zakończ Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Ustawienia Velmora</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Brak miejsca</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Cały dzień</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Jutro</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora chce odczytać Twoje kalendarze, aby pokazać nadchodzące wydarzenia.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Nie zezwalaj</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Zezwól</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Otwórz Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Pokaż ikonę</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Pokaż nadchodzące wydarzenia</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Dodaj folder kalendarzy</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Dodaj plik kalendarza</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (brak)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Pokaż numery tygodni</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Wydarzenia w formacie daty i godziny regionu</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Domyślny dla regionu (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Brak wydarzeń</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Wczytywanie kalendarzy…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Subskrypcja</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>Dodaj adres URL kalendarza</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Adres kalendarza (https, http lub webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organizator:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Uczestnicy:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Otwórz w kalendarzu</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Dołącz</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Drzemka 5 min</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Więcej przypomnień: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Poprzedni miesiąc</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Następny miesiąc</translation>
    </message>
    <message>
        <source>today</source>
        <translation>dzisiaj</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>poza tym miesiącem</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Dołącz: %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Wydarzenia: %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Nadchodzące wydarzenia</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Pokaż znaczniki w dniach z wydarzeniami</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Pokaż przypomnienia o wydarzeniach</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Wczoraj</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Zegary światowe</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Dodaj zegar światowy</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Miasto lub strefa czasowa:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Brak programu kalendarza</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Brak ustawień daty i godziny</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>Nie można otworzyć odnośnika</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Aby to otworzyć, zainstaluj pakiet %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora nie może czytać Twoich kalendarzy: odmówiono dostępu.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Pobieranie…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Nie udało się pobrać</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Ustawienia Velmora</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Format daty:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>Wzorzec daty i godziny w panelu</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Wzorce formatu daty (w przeglądarce)</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Przykład:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Pokaż ikonę</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Pokaż nadchodzące wydarzenia</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Uruchamiaj po zalogowaniu</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Kalendarze:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Dodaj folder…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Dodaj plik…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Pierwszy dzień tygodnia:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Pokaż numery tygodni</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Wydarzenia w formacie daty i godziny regionu</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Wszystkie znalezione kalendarze; odznacz kalendarz, aby pominąć jego wydarzenia</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Źródła:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Pliki kalendarzy (.ics), zawierające je foldery i subskrybowane adresy</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>Dodaj adres URL…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Pokaż znaczniki w dniach z wydarzeniami</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Pokaż przypomnienia o wydarzeniach</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Pokaż wydarzenia z następnych:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>dni</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Zezwól na dostęp…</translation>
        <source>World clocks:</source>
        <translation>Zegary światowe:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Dodaj…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Święta:</translation>
    </message>
</context>
</TS>
