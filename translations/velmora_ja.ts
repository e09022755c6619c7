<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>platform</name>
    <message>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>Open Calendar...</source>
        <translation>カレンダーを開く...</translation>
    </message>
    <message>
        <source>Date &amp; Time...</source>
        <translation>日付と時刻...</translation>
    </message>
    <message>
        <source>Quit Velmora</source>
        <translation>Velmora を終了</translation>
    </message>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora 環境設定</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>場所なし</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Velmora would like to read your calendars to show your upcoming events.</source>
        <translation>今後の予定を表示するために、Velmora がカレンダーの読み取りを求めています。</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <translation>許可しない</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Open Velmora</source>
        <translation>Velmora を開く</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>アイコンを表示</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>今後の予定を表示</translation>
    </message>
    <message>
        <source>Add Calendar Folder</source>
        <translation>カレンダーフォルダを追加</translation>
    </message>
    <message>
        <source>Add Calendar File</source>
        <translation>カレンダーファイルを追加</translation>
    </message>
    <message>
        <source>%1 (missing)</source>
        <translation>%1（見つかりません）</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>週番号を表示</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>予定の日時を地域の形式で表示</translation>
    </message>
    <message>
        <source>Region default (%1)</source>
        <translation>地域の設定（%1）</translation>
    </message>
    <message>
        <source>No events</source>
        <translation>予定なし</translation>
    </message>
    <message>
        <source>Reading calendars…</source>
        <translation>カレンダーを読み込み中…</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Evolution Data Server</source>
        <translation>Evolution Data Server</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>購読</translation>
    </message>
    <message>
        <source>Thunderbird</source>
        <translation>Thunderbird</translation>
    </message>
    <message>
        <source>Add Calendar URL</source>
        <translation>カレンダーの URL を追加</translation>
    </message>
    <message>
        <source>Address of the calendar (https, http or webcal):</source>
        <translation>カレンダーのアドレス（https、http、webcal）：</translation>
    </message>
    <message>
        <source>Organizer:</source>
        <translation>主催者：</translation>
    </message>
    <message>
        <source>Attendees:</source>
        <translation>参加者：</translation>
    </message>
    <message>
        <source>Open in Calendar</source>
        <translation>カレンダーで開く</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>5分後に再通知</translation>
    </message>
    <message>
        <source>More reminders: %1</source>
        <translation>その他のリマインダー: %1</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>outside this month</source>
        <translation>この月以外</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>%1に参加</translation>
    </message>
    <message>
        <source>Events on %1</source>
        <translation>%1の予定</translation>
    </message>
    <message>
        <source>Upcoming events</source>
        <translation>今後の予定</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>予定のある日に印を表示</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>予定のリマインダーを表示</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>World clocks</source>
        <translation>世界時計</translation>
    </message>
    <message>
        <source>Add World Clock</source>
        <translation>世界時計を追加</translation>
    </message>
    <message>
        <source>City or time zone:</source>
        <translation>都市またはタイムゾーン：</translation>
    </message>
    <message>
        <source>No calendar program</source>
        <translation>カレンダーのプログラムがありません</translation>
    </message>
    <message>
        <source>No date and time settings</source>
        <translation>日付と時刻の設定がありません</translation>
    </message>
    <message>
        <source>Cannot open the link</source>
        <translation>リンクを開けません</translation>
    </message>
    <message>
        <source>To open it, install the package %1.</source>
        <translation>開くには、パッケージ %1 をインストールしてください。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Velmora may not read your calendars: access was refused.</source>
        <translation>Velmora はカレンダーを読めません。アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Fetching…</source>
        <translation>取得中…</translation>
    </message>
    <message>
        <source>Could not be fetched</source>
        <translation>取得できませんでした</translation>
    </message>
</context>
<context>
    <name>prefsViewController</name>
    <message>
        <source>Velmora Preferences</source>
        <translation>Velmora 環境設定</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>日付の形式：</translation>
    </message>
    <message>
        <source>The pattern of the date and time in the panel</source>
        <translation>パネルに表示する日付と時刻のパターン</translation>
    </message>
    <message>
        <source>Date format patterns, in the web browser</source>
        <translation>日付形式のパターン（Web ブラウザで開きます）</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>例：</translation>
    </message>
    <message>
        <source>Show icon</source>
        <translation>アイコンを表示</translation>
    </message>
    <message>
        <source>Show upcoming events</source>
        <translation>今後の予定を表示</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>カレンダー：</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>フォルダを追加…</translation>
    </message>
    <message>
        <source>Add File…</source>
        <translation>ファイルを追加…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Week starts on:</source>
        <translation>週の始まり：</translation>
    </message>
    <message>
        <source>Show week numbers</source>
        <translation>週番号を表示</translation>
    </message>
    <message>
        <source>Events in the region&apos;s date and time formats</source>
        <translation>予定の日時を地域の形式で表示</translation>
    </message>
    <message>
        <source>Every calendar found; untick one to leave its events out</source>
        <translation>見つかったすべてのカレンダー。チェックを外すと、そのカレンダーの予定は表示されません</translation>
    </message>
    <message>
        <source>Read from:</source>
        <translation>読み込み元：</translation>
    </message>
    <message>
        <source>Calendar files (.ics), folders of them, and subscribed addresses</source>
        <translation>カレンダーファイル（.ics）、それを含むフォルダ、購読しているアドレス</translation>
    </message>
    <message>
        <source>Add URL…</source>
        <translation>URL を追加…</translation>
    </message>
    <message>
        <source>Show marks on days with events</source>
        <translation>予定のある日に印を表示</translation>
    </message>
    <message>
        <source>Show reminders of events</source>
        <translation>予定のリマインダーを表示</translation>
    </message>
    <message>
        <source>Show events of the next:</source>
        <translation>予定を表示する期間：</translation>
    </message>
    <message>
        <source>days</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Allow access…</source>
        <translation>アクセスを許可…</translation>
        <source>World clocks:</source>
        <translation>世界時計：</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>追加…</translation>
    </message>
    <message>
        <source>Holidays:</source>
        <translation>祝日：</translation>
    </message>
</context>
</TS>
