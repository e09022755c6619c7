<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>偏好设置...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>打开日历...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>日期与时间...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>退出 Velmora</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora 偏好设置</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>无地点</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明天</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>Velmora 需要读取您的日历，以显示即将到来的日程。</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>不允许</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>打开 Velmora</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>显示图标</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>显示即将到来的日程</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>添加日历文件夹</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>添加日历文件</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（缺失）</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>显示周数</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>按地区格式显示日程的日期和时间</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>地区默认（%1）</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>无日程</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>正在读取日历…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>添加日历网址</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>日历地址（https、http 或 webcal）：</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>组织者：</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>参与者：</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>在日历中打开</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>5 分钟后提醒</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>更多提醒：%1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>上个月</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>下个月</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>不在本月</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>加入%1</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>%1的日程</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>即将到来的日程</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>在有日程的日子上显示标记</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>显示日程提醒</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>昨天</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>世界时钟</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>添加世界时钟</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>城市或时区：</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>没有日历程序</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>没有日期和时间设置</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>无法打开链接</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>要打开它，请安装软件包 %1。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora 无法读取您的日历：访问被拒绝。</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>正在获取…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>无法获取</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora 偏好设置</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>日期格式：</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>面板中日期和时间的格式模式</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>日期格式模式（在网页浏览器中打开）</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>示例：</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>显示图标</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>显示即将到来的日程</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>日历：</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>添加文件夹…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>添加文件…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>每周开始于：</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>显示周数</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>按地区格式显示日程的日期和时间</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>找到的所有日历；取消勾选可隐藏该日历的日程</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>读取来源：</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>日历文件（.ics）、包含它们的文件夹及已订阅的地址</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>添加网址…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>在有日程的日子上显示标记</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>显示日程提醒</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>显示未来的日程：</translation>
    </message>
    <message>
        <source>days</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>允许访问…</translation>
        <source>World clocks:</source>
        <translation>世界时钟：</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>添加…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>节假日：</translation>
    </message>
</context>
</TS>
