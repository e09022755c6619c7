<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar files (.ics) and folders of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
