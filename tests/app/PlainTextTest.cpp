// Text from outside (event titles and locations, the date pattern, calendar paths) shows as exactly its
// characters wherever Velmora shows it: labels paint it as plain text, tooltips reach Qt escaped, and the
// tray's tooltip too. A text read as markup would show a bold "x" (and try to load an image) instead.
#include <app/AppDelegate.h>
#include <events/EventView.h>
#include <events/UpcomingEventsView.h>
#include <settings/PreferenceKeys.h>
#include <settings/PrefsViewController.h>

#include <platform/core/Application.h>
#include <platform/statusbar/qt/TrayIconFallback.h>
#include <platform/ui/Window.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/StoreFixture.h>
#include <support/Wait.h>
#include <support/WidgetRendering.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using testing_support::isInk;
using testing_support::pixelBounds;
using testing_support::renderWidget;
using testing_support::StoreFixture;

namespace {

const std::string imageMarkup = "<img src=\"file:///etc/passwd\"><b>x</b>";
const std::string boldMarkup = "<b>x</b>";

// What a user reads where Qt takes a text that looks like markup as markup (tooltips, the tray).
std::string asQtShowsIt(const QString& text)
{
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText().toStdString();
}

// The tooltip that Qt puts up when the pointer rests on the widget.
std::string shownToolTip(QWidget& widget)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&widget, &event);
    std::string shown = asQtShowsIt(QToolTip::text());
    QToolTip::hideText();
    return shown;
}

// The width of the ink of a text drawn as plain text in a font, as a label of ours paints it.
int plainInkWidth(const std::string& text, const QFont& font)
{
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(2, 30), QString::fromStdString(text));
    painter.end();
    return pixelBounds(image, isInk).width();
}

// A label of ours: in plain-text mode, holding the text, and painting the text's characters (a text that
// fits takes the width that plain text takes; one that does not is cut at the end, so its ink reaches the
// right edge).
void expectPaintedLiterally(QWidget* widget, const std::string& text)
{
    auto label = qobject_cast<QLabel*>(widget);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text().toStdString(), text);
    const QRect ink = pixelBounds(renderWidget(*label), isInk);
    const int plain = plainInkWidth(text, label->font());
    if (plain <= label->width() - 6)
        EXPECT_NEAR(ink.width(), plain, 3) << text;
    else
        EXPECT_GE(ink.right(), label->width() - 12) << text;
}

std::string vevent(
    const std::string& uid, const std::string& start, const std::string& summary, const std::string& location)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170301T000000Z\r\nDTSTART;TZID=America/New_York:" + start
        + "\r\nDURATION:PT1H\r\nSUMMARY:" + summary + "\r\nLOCATION:" + location + "\r\nEND:VEVENT\r\n";
}

class PlainTextTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        clock->set(localTime(2017, 3, 7, 8, 0));
        accessRecord = std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access";
        testing_support::writeFile(accessRecord, "granted");
    }
    void TearDown() override
    {
        if (delegate) {
            if (delegate->prefsWindowController())
                delegate->prefsWindowController()->window()->close();
            delegate->applicationWillTerminate(Notification {});
            Application::sharedApplication().setDelegate(nullptr);
        }
        std::remove(accessRecord.c_str());
        StoreFixture::TearDown();
    }
    void launch()
    {
        delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification {});
    }
    void usePattern(const std::string& pattern)
    {
        store()->setBool(true, settings::setupDone);
        store()->setBool(true, settings::showEvents);
        store()->setObject(pattern, settings::dateFormat);
    }

    std::string accessRecord;
    std::shared_ptr<AppDelegate> delegate;
};

} // namespace

TEST_F(PlainTextTest, TheStatusMenusEventRowsShowTitlesAndLocationsLiterally)
{
    const std::string folder = testing_support::makeTemporaryFolder("calendars");
    testing_support::writeFile(folder + "/markup.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n"
            + vevent("a", "20170307T090000", boldMarkup, "<i>y</i> &amp; z")
            + vevent("b", "20170307T100000", imageMarkup, imageMarkup) + "END:VCALENDAR\r\n");
    store()->setObject(std::vector<std::string> { folder }, "calendarPaths");
    launch();
    // The calendars are read in the background; the open menu shows their events once they are.
    delegate->menu()->openOffscreen();
    auto listOf = [&] {
        return std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
    };
    ASSERT_TRUE(testing_support::waitUntil([&] { return !listOf()->events().empty(); }));
    delegate->menu()->cancelTracking();
    auto list = listOf();
    ASSERT_TRUE(list);
    std::vector<std::shared_ptr<EventView>> rows;
    for (const auto& subview : list->subviews()) {
        if (auto row = std::dynamic_pointer_cast<EventView>(subview))
            rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 2u);
    const std::pair<std::string, std::string> expected[]
        = { { boldMarkup, "<i>y</i> &amp; z" }, { imageMarkup, imageMarkup } };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        QWidget* title = widgetOf(*rows[i]->titleField());
        QWidget* location = widgetOf(*rows[i]->locationField());
        expectPaintedLiterally(title, expected[i].first);
        expectPaintedLiterally(location, expected[i].second);
        EXPECT_EQ(shownToolTip(*title), expected[i].first);
        EXPECT_EQ(shownToolTip(*location), expected[i].second);
    }
}

TEST_F(PlainTextTest, ThePanelTitleFromAPatternIsTheLiteralTextAlsoInTheTraysToolTip)
{
    usePattern("'" + boldMarkup + "'");
    launch();
    auto item = delegate->statusItem();
    ASSERT_EQ(item->button()->title(), boldMarkup);

    // Without a panel's watcher, the title is the tray icon's tooltip.
    for (const std::string& title : { boldMarkup, imageMarkup, std::string("a & b\n<br>c") }) {
        TrayIconFallback tray(item);
        tray.update({}, QString::fromStdString(title));
        tray.setShown(true);
        auto icon = tray.findChild<QSystemTrayIcon*>();
        ASSERT_TRUE(icon);
        EXPECT_EQ(asQtShowsIt(icon->toolTip()), title);
    }
}

TEST_F(PlainTextTest, ThePreferencesShowTheSampleAndTheCalendarPathsLiterally)
{
    const std::string folder = testing_support::makeTemporaryFolder("calendars") + "/" + boldMarkup;
    std::filesystem::create_directories(folder);
    const std::string missing = "/nowhere/" + imageMarkup + ".ics";
    usePattern("'" + boldMarkup + "'");
    store()->setObject(std::vector<std::string> { folder, missing }, "calendarPaths");
    launch();
    delegate->openFmtWindow();
    ASSERT_TRUE(delegate->prefsWindowController());
    auto controller = std::dynamic_pointer_cast<PrefsViewController>(
        delegate->prefsWindowController()->window()->contentViewController());
    ASSERT_TRUE(controller);

    expectPaintedLiterally(widgetOf(*controller->sampleDate.lock()), boldMarkup);
    // A pattern typed into the field is no different.
    controller->dateFormat.lock()->setStringValue("'" + imageMarkup + "'");
    controller->controlTextDidChange(*controller->dateFormat.lock());
    expectPaintedLiterally(widgetOf(*controller->sampleDate.lock()), imageMarkup);

    auto list = widgetOf(*controller->calendarPaths.lock())->findChild<QListWidget*>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().toStdString(), folder);
    EXPECT_EQ(list->item(1)->text().toStdString(), missing + " (missing)");
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_FALSE(list->item(row)->data(Qt::ToolTipRole).isValid()) << "a row has no tooltip that could read markup";
        EXPECT_EQ(list->item(row)->data(Qt::DisplayRole).typeId(), QMetaType::QString);
    }
}
