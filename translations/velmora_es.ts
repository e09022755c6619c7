<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Preferencias...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Abrir calendario...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Fecha y hora...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Salir de Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Preferencias de Velmora</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Sin ubicación</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora quiere leer tus calendarios para mostrar tus próximos eventos.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>No permitir</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Abrir Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Mostrar icono</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Mostrar próximos eventos</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Añadir carpeta de calendarios</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Añadir archivo de calendario</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (no encontrado)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Mostrar números de semana</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Eventos con el formato de fecha y hora de la región</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Según la región (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>No hay eventos</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Leyendo calendarios…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Suscripción</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>Añadir URL de calendario</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Dirección del calendario (https, http o webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organizador:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Asistentes:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Abrir en el calendario</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Unirse</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Posponer 5 min</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Más recordatorios: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoy</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>fuera de este mes</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Unirse a %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Eventos del %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Próximos eventos</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Mostrar marcas en los días con eventos</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Mostrar recordatorios de eventos</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Relojes mundiales</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Añadir reloj mundial</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Ciudad o zona horaria:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Ningún programa de calendario</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Ninguna configuración de fecha y hora</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>No se puede abrir el enlace</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Para abrirlo, instale el paquete %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora no puede leer sus calendarios: se denegó el acceso.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Obteniendo…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>No se pudo obtener</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Preferencias de Velmora</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Formato de fecha:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>El patrón de la fecha y la hora en el panel</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Patrones de formato de fecha, en el navegador</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Ejemplo:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Mostrar icono</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Mostrar próximos eventos</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Calendarios:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Añadir carpeta…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Añadir archivo…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>La semana empieza el:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Mostrar números de semana</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Eventos con el formato de fecha y hora de la región</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Todos los calendarios encontrados; desmarca uno para ocultar sus eventos</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Fuentes:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Archivos de calendario (.ics), carpetas que los contienen y direcciones suscritas</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>Añadir URL…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Mostrar marcas en los días con eventos</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Mostrar recordatorios de eventos</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Mostrar eventos de los próximos:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>días</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Permitir el acceso…</translation>
        <source>World clocks:</source>
        <translation>Relojes mundiales:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Añadir…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Festivos:</translation>
    </message>
</context>
</TS>
