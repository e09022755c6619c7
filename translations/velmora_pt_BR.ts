<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>Preferências...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>Abrir calendário...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>Data e hora...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Sair do Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Preferências do Velmora</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Sem local</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Dia inteiro</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Amanhã</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>O Velmora gostaria de ler seus calendários para mostrar seus próximos eventos.</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>Não permitir</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Abrir o Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Mostrar ícone</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Abrir ao iniciar a sessão</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Mostrar próximos eventos</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>Adicionar pasta de calendários</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>Adicionar arquivo de calendário</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1 (não encontrado)</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Mostrar números das semanas</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Eventos no formato de data e hora da região</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>Padrão da região (%1)</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>Nenhum evento</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>Lendo calendários…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>Assinatura</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>Adicionar URL de calendário</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>Endereço do calendário (https, http ou webcal):</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>Organizador:</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>Participantes:</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>Abrir no calendário</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Adiar 5 min</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>Mais lembretes: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Dispensar</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mês anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Próximo mês</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoje</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>fora deste mês</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>Entrar em %1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>Eventos de %1</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>Próximos eventos</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Mostrar marcas nos dias com eventos</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Mostrar lembretes de eventos</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ontem</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>Relógios mundiais</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>Adicionar relógio mundial</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>Cidade ou fuso horário:</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>Nenhum programa de calendário</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>Nenhuma configuração de data e hora</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>Não é possível abrir o link</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>Para abri-lo, instale o pacote %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>O Velmora não pode ler seus calendários: o acesso foi recusado.</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>Não foi possível buscar</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Preferências do Velmora</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Formato da data:</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>O padrão da data e da hora no painel</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>Padrões de formato de data, no navegador</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Exemplo:</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>Mostrar ícone</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>Mostrar próximos eventos</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Abrir ao iniciar a sessão</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Calendários:</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Adicionar pasta…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>Adicionar arquivo…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>Primeiro dia da semana:</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>Mostrar números das semanas</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>Eventos no formato de data e hora da região</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>Todos os calendários encontrados; desmarque um para ocultar seus eventos</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>Fontes:</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>Arquivos de calendário (.ics), pastas que os contêm e endereços assinados</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>Adicionar URL…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>Mostrar marcas nos dias com eventos</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>Mostrar lembretes de eventos</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>Mostrar eventos dos próximos:</translation>
    </message>
    <message>
        <source>days</source>
        <translation>dias</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>Permitir acesso…</translation>
        <source>World clocks:</source>
        <translation>Relógios mundiais:</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Adicionar…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>Feriados:</translation>
    </message>
</context>
</TS>
