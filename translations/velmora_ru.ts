<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Открыть календарь...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Дата и время...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Выйти из Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Настройки Velmora</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Место не указано</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Весь день</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Завтра</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora запрашивает доступ к вашим календарям, чтобы показывать предстоящие события.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Запретить</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Открыть Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Показывать значок</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Показывать предстоящие события</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Добавить папку календарей</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Добавить файл календаря</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (не найдено)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Показывать номера недель</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>События в формате даты и времени региона</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Как в регионе (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Нет событий</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Чтение календарей…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Подписка</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>Добавить URL календаря</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Адрес календаря (https, http или webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Организатор:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Участники:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Открыть в календаре</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Присоединиться</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Отложить на 5 мин</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Другие напоминания: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Предыдущий месяц</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Следующий месяц</translation>
    </message>
    <message>
        <source>today</source>
        <translation>сегодня</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>вне этого месяца</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Присоединиться: %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>События: %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Предстоящие события</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Отмечать дни с событиями</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Показывать напоминания о событиях</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Мировые часы</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Добавить мировые часы</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Город или часовой пояс:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Нет программы календаря</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Нет настроек даты и времени</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>Не удаётся открыть ссылку</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Чтобы открыть, установите пакет %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora не может читать ваши календари: доступ запрещён.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Загрузка…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Не удалось загрузить</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Настройки Velmora</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Формат даты:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>Шаблон даты и времени на панели</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Шаблоны формата даты (в браузере)</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Пример:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Показывать значок</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Показывать предстоящие события</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Календари:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Добавить папку…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Добавить файл…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Убрать</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Первый день недели:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Показывать номера недель</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>События в формате даты и времени региона</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Все найденные календари; снимите флажок, чтобы скрыть события календаря</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Источники:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Файлы календарей (.ics), папки с ними и адреса подписок</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>Добавить URL…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Отмечать дни с событиями</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Показывать напоминания о событиях</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Показывать события на:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>дн.</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Разрешить доступ…</translation>
        <source>World clocks:</source>
        <translation>Мировые часы:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Добавить…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Праздники:</translation>
    </message>
</context>
</TS>
