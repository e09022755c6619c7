<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>‫التفضيلات...‬</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>‫فتح التقويم...‬</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>‫التاريخ والوقت...‬</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>‫إنهاء Velmora‬</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>‫تفضيلات Velmora‬</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>‫بدون موقع‬</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>‫طوال اليوم‬</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>‫لا توجد أحداث‬</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>‫جارٍ قراءة التقويمات…‬</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>‫اليوم‬</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>‫غدًا‬</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>‫يرغب Velmora في قراءة تقاويمك لعرض أحداثك القادمة.‬</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>‫عدم السماح‬</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>‫السماح‬</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>‫فتح Velmora‬</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>‫%1 (مفقود)‬</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>‫إظهار الأيقونة‬</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>‫التشغيل عند تسجيل الدخول‬</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>‫إظهار الأحداث القادمة‬</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>‫إظهار أرقام الأسابيع‬</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>‫الأحداث بتنسيقات التاريخ والوقت الخاصة بالمنطقة‬</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>‫حسب المنطقة (%1)‬</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>‫إضافة مجلد تقاويم‬</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>‫إضافة ملف تقويم‬</translation>
    </message>
    <message>
        <source>File</source>
        <translation>‫ملف‬</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>‫مجلد‬</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>‫Evolution Data Server‬</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>‫اشتراك‬</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>‫إضافة عنوان URL لتقويم‬</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>‫عنوان التقويم (https أو http أو webcal):‬</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>‫المنظِّم:‬</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>‫الحضور:‬</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>‫فتح في التقويم‬</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>‫انضمام‬</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>‫تأجيل 5 دقائق‬</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>‫تذكيرات أخرى: %1‬</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>‫تجاهل‬</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>‫الشهر السابق‬</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>‫الشهر التالي‬</translation>
    </message>
    <message>
        <source>today</source>
        <translation>‫اليوم‬</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>‫خارج هذا الشهر‬</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>‫انضمام إلى %1‬</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>أحداث %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>‫الأحداث القادمة‬</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>‫إظهار علامات على الأيام التي فيها أحداث‬</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>‫إظهار تذكيرات الأحداث‬</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>‫أمس‬</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>‫ساعات العالم‬</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>‫إضافة ساعة عالمية‬</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>‫المدينة أو المنطقة الزمنية:‬</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>‫لا يوجد برنامج تقويم‬</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>‫لا توجد إعدادات للتاريخ والوقت‬</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>‫تعذر فتح الرابط‬</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>‫لفتحه، ثبّت الحزمة %1.‬</translation>
    </message>
    <message>
        <source>None</source>
        <translation>‫لا شيء‬</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>‫لا يمكن لـ Velmora قراءة تقويماتك: رُفض الوصول.‬</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>‫جارٍ الجلب…‬</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>‫تعذر الجلب‬</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>‫تفضيلات Velmora‬</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>‫تنسيق التاريخ:‬</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>‫نمط التاريخ والوقت في اللوحة‬</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>‫أنماط تنسيق التاريخ (في متصفح الويب)‬</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>‫مثال:‬</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>‫إظهار الأيقونة‬</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>‫إظهار الأحداث القادمة‬</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>‫التشغيل عند تسجيل الدخول‬</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>‫أول أيام الأسبوع:‬</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>‫إظهار أرقام الأسابيع‬</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>‫الأحداث بتنسيقات التاريخ والوقت الخاصة بالمنطقة‬</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>‫التقاويم:‬</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>‫إضافة مجلد…‬</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>‫إضافة ملف…‬</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>‫إزالة‬</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>‫كل التقاويم التي عُثر عليها؛ ألغِ تحديد أحدها لإخفاء أحداثه‬</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>‫المصادر:‬</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>‫ملفات التقويم (.ics) والمجلدات التي تحتويها والعناوين المشترك فيها‬</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>‫إضافة عنوان URL…‬</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>‫إظهار علامات على الأيام التي فيها أحداث‬</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>‫إظهار تذكيرات الأحداث‬</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>‫عرض أحداث الأيام القادمة:‬</translation>
    </message>
    <message>
        <source>days</source>
        <translation>‫أيام‬</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>‫السماح بالوصول…‬</translation>
        <source>World clocks:</source>
        <translation>‫ساعات العالم:‬</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>‫إضافة…‬</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>‫العطلات:‬</translation>
    </message>
</context>
</TS>
