// The status item as a desktop's panel sees it on a private session bus: registration with the
// panel's watcher (also after the panel restarts), the label, tooltip and pictures, the signals that
// announce changes, the menu opened by Activate, the tray icon while no watcher runs or the watcher draws
// nothing, and answers to callers that send the wrong arguments.
#include <support/BusClient.h>
#include <support/QtPrinters.h>
#include <support/StatusNotifierItemProbe.h>
#include <support/StderrWatch.h>
#include <support/TestTrayManager.h>
#include <support/TestWatcher.h>
#include <support/Wait.h>

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/graphics/Image.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusNotifierHost.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuDelegate.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::BusClient;
using testing_support::StatusNotifierItemProbe;
using testing_support::TestTrayManager;
using testing_support::TestWatcher;
using Presentation = StatusNotifierHost::Presentation;

namespace {

// A menu tells its delegate each time it is about to open, so the count shows that one bus call
// opens the menu exactly once. Polling isTracking alone could not tell one opening from two.
class OpeningCounter final : public MenuDelegate {
public:
    void menuWillOpen(Menu&) override { ++openings; }
    int openings = 0;
};

// The value is stored before the notification goes out, because whoever reacts to the notification
// reads the style then; in the other order it would still find the old one. The style is not part
// of the fixture, so a test that changes it would hand it on to the next one without the resets in
// SetUp and TearDown.
void setAppearance(const std::optional<std::string>& style)
{
    UserDefaults::setSystemValue("AppleInterfaceStyle", style);
    DistributedNotificationCenter::defaultCenter().deliverLocally(
        Notification { "AppleInterfaceThemeChangedNotification", std::nullopt });
}

class StatusNotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before the host is attached, so that the host starts from the unset style whatever
        // ran before.
        setAppearance(std::nullopt);
        bar->setHost(&host);
    }
    void TearDown() override
    {
        // The bar holds a plain pointer to the host, and the host is destroyed before the bar.
        // Detaching it here keeps the bar from being left with a pointer to a dead host.
        bar->setHost(nullptr);
        setAppearance(std::nullopt);
    }

    // Needs a started watcher, or the wait for the registration fails. The check is an EXPECT
    // because an ASSERT returns without a value, which a function with a result cannot do; the
    // test therefore goes on after a failure here.
    std::shared_ptr<StatusItem> registeredItem(const std::string& title)
    {
        auto item = bar->statusItemWithLength(StatusItemVariableLength);
        item->button()->setTitle(title);
        EXPECT_TRUE(watcher.waitForRegistrations(1));
        return item;
    }

    // The calendar image as a template, shown beside the title.
    static void showTemplateImage(StatusItem& item)
    {
        auto image = Image::imageNamed("calendar");
        ASSERT_TRUE(image);
        image->setTemplate(true);
        item.button()->setImage(image);
        item.button()->setImagePosition(ImagePosition::ImageLeft);
    }

    // Takes the newest registration, so at least one must have arrived: back() on an empty list is
    // undefined. The probe keeps the service and path it was built with, so a test that restarts
    // the watcher asks for a new one.
    StatusNotifierItemProbe probe()
    {
        const auto& last = watcher.registrations().back();
        return StatusNotifierItemProbe(client, last.service, last.path);
    }

    std::shared_ptr<StatusBar> bar = std::make_shared<StatusBar>();
    // Declared after the bar and so destroyed before it, which is why TearDown has to detach it
    // first.
    StatusNotifierHost host;
    TestWatcher watcher;
    BusClient client { QStringLiteral("panel") };
};

TEST_F(StatusNotifierItemTest, RegistersAndShowsTheTitleAsLabelAndToolTip)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    // The watcher records the registration before the host has its answer, so the presentation is
    // polled and not compared at once.
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItem; }));
    EXPECT_EQ(watcher.registrations().back().path, "/StatusNotifierItem");

    auto seen = probe();
    EXPECT_EQ(seen.label(), "Fri 2:05 PM");
    // The guide is the label with each digit turned into 0, here 2:05 into 0:00. It stays the same
    // while the minutes pass, so a panel can reserve a steady width.
    EXPECT_EQ(seen.property("XAyatanaLabelGuide").toString(), "Fri 0:00 PM");
    EXPECT_EQ(seen.toolTipTitle(), "Fri 2:05 PM");
    EXPECT_EQ(seen.property("Id").toString(), "org.velmora.Velmora");
    EXPECT_EQ(seen.property("Category").toString(), "ApplicationStatus");
    EXPECT_EQ(seen.property("Status").toString(), "Active");
    EXPECT_EQ(seen.property("Title").toString(), "Velmora");
    // With false here a panel answers a click by calling Activate, and does not treat the item as
    // nothing but a menu.
    EXPECT_EQ(seen.property("ItemIsMenu").toBool(), false);
    EXPECT_EQ(seen.property("Menu").value<QDBusObjectPath>().path(), "/MenuBar");

    item->button()->setTitle("Fri 2:06 PM");
    // Read with no wait in between: the property has to be current as soon as setTitle has
    // returned.
    EXPECT_EQ(seen.label(), "Fri 2:06 PM");
}

// The label and the tooltip's title are plain text for a panel; the description, which a panel may read as
// markup, carries only the button's tooltip, text of the program's own.
TEST_F(StatusNotifierItemTest, ATitleThatLooksLikeMarkupGoesOutAsItIs)
{
    ASSERT_TRUE(watcher.start());
    const std::string markup = "<img src=\"file:///etc/passwd\"><b>x</b> & 9";
    auto item = registeredItem(markup);
    auto seen = probe();
    EXPECT_EQ(seen.label().toStdString(), markup);
    // Only the 9 becomes 0. The angle brackets, quotes and ampersand pass through unescaped, as
    // they do in the label.
    EXPECT_EQ(
        seen.property("XAyatanaLabelGuide").toString().toStdString(), "<img src=\"file:///etc/passwd\"><b>x</b> & 0");
    EXPECT_EQ(seen.toolTipTitle().toStdString(), markup);
    EXPECT_EQ(seen.toolTipDescription(), "");
    EXPECT_EQ(seen.property("Title").toString(), "Velmora");
}

TEST_F(StatusNotifierItemTest, AnnouncesALabelOnlyWhenItsTextChanged)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    // Watching starts after the registration, so the counts below hold only what the later changes
    // announce.
    seen.watchSignals();

    // Setting the same text again is no change. Of the seven setTitle calls here only the first
    // with 2:06 differs from what is shown, hence the count of 1 below.
    for (int tick = 0; tick < 5; ++tick)
        item->button()->setTitle("Fri 2:05 PM");
    item->button()->setTitle("Fri 2:06 PM");
    item->button()->setTitle("Fri 2:06 PM");
    // The alternate title and the frame origin change the button but not the label's text, so
    // neither may cause an announcement.
    item->button()->setAlternateTitle("Fri 2:06 PM");
    item->button()->setFrameOrigin({ 0, 1 });
    // A signal still on its way would make an expected count of 0 pass wrongly, so the counts are
    // read only after this.
    seen.sync();

    EXPECT_EQ(client.signalCount("XAyatanaNewLabel"), 1);
    // The signal carries the label and its guide. The guide is the same as for 2:05, since both
    // times reduce to 0:00.
    EXPECT_EQ(client.lastSignalArguments("XAyatanaNewLabel"), (QVariantList { "Fri 2:06 PM", "Fri 0:00 PM" }));
    EXPECT_EQ(client.signalCount("NewToolTip"), 1);
    // The clock's text is neither the picture nor the Title property, which holds the program's
    // name, so those two signals stay silent.
    EXPECT_EQ(client.signalCount("NewIcon"), 0);
    EXPECT_EQ(client.signalCount("NewTitle"), 0);
}

// The button's tooltip (the world clocks' lines) goes out as the tooltip's description, announced once per change.
TEST_F(StatusNotifierItemTest, TheButtonsToolTipIsTheDescription)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    seen.watchSignals();
    const std::string lines = "Tokyo  4:05AM, Tomorrow (+14 h)\nKolkata  12:35AM, Tomorrow (+10 h 30 min)";
    item->button()->setToolTip(lines);
    item->button()->setToolTip(lines);
    seen.sync();
    EXPECT_EQ(seen.toolTipTitle(), "Fri 2:05 PM");
    EXPECT_EQ(seen.toolTipDescription().toStdString(), lines);
    EXPECT_EQ(client.signalCount("NewToolTip"), 1);
    EXPECT_EQ(client.signalCount("XAyatanaNewLabel"), 0);
    item->button()->setToolTip("");
    EXPECT_EQ(seen.toolTipDescription(), "");
}

TEST_F(StatusNotifierItemTest, SendsPicturesOnlyWhileTheImageIsShown)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    seen.watchSignals();

    auto image = std::make_shared<Image>(Size { 16, 16 });
    item->button()->setImage(image);
    item->button()->setImagePosition(ImagePosition::NoImage);
    seen.sync();
    EXPECT_TRUE(seen.iconPixmaps().isEmpty());
    // Kept as a baseline and not compared with 0, because setting the image and then hiding it may
    // already have been announced.
    int hidden = client.signalCount("NewIcon");

    item->button()->setImagePosition(ImagePosition::ImageLeft);
    QList<QImage> pictures = seen.iconPixmaps();
    ASSERT_EQ(pictures.size(), 4);
    // The 16 by 16 image is square, so each of the four pictures must be as wide as it is high.
    // The order is part of the check: smallest first.
    for (const auto& [picture, height] :
        { std::pair { pictures[0], 16 }, { pictures[1], 22 }, { pictures[2], 32 }, { pictures[3], 48 } }) {
        EXPECT_EQ(picture.height(), height);
        EXPECT_EQ(picture.width(), height);
    }
    // No sync is needed before this count. Reading the pictures is a round trip, and the bus
    // delivers one sender's messages in order, so a signal sent before that reply has already
    // arrived.
    int shown = client.signalCount("NewIcon");
    EXPECT_GT(shown, hidden);

    item->button()->setImagePosition(ImagePosition::NoImage);
    EXPECT_TRUE(seen.iconPixmaps().isEmpty());
    EXPECT_GT(client.signalCount("NewIcon"), shown);
}

// A pattern that formats to nothing must not leave an item that cannot be seen or clicked.
TEST_F(StatusNotifierItemTest, AnEmptyTitleShowsTheImageWhateverItsPosition)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    item->button()->setImage(std::make_shared<Image>(Size { 16, 16 }));
    item->button()->setImagePosition(ImagePosition::NoImage);
    // A title of one space counts as empty too. "Fri" between the blanks shows that the picture
    // goes away again once there is text, and the last entry that it comes back.
    for (const char* title : { "", " ", "Fri", "" }) {
        item->button()->setTitle(title);
        seen.sync();
        EXPECT_EQ(seen.iconPixmaps().isEmpty(), std::string(title) == "Fri") << '"' << title << '"';
    }
}

// Every visible pixel of a template image has the panel's colour; the shape stays.
void expectTinted(const QList<QImage>& pictures, QRgb colour)
{
    // An ASSERT in this helper leaves only the helper; the calling test goes on with its next
    // statement.
    ASSERT_FALSE(pictures.isEmpty());
    int visible = 0;
    for (const QImage& picture : pictures) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                QRgb pixel = picture.pixel(x, y);
                // A fully transparent pixel shows no colour, so whatever its colour bits hold does
                // not matter.
                if (qAlpha(pixel) == 0)
                    continue;
                ++visible;
                // The mask drops the alpha, so half-transparent pixels at smooth edges are checked
                // as well: 0x40000000 and 0xff000000 both count as black.
                ASSERT_EQ(pixel & 0xffffff, colour & 0xffffff) << "at " << x << "," << y;
            }
        }
    }
    // Without this, pictures that are transparent throughout would pass with no pixel compared.
    EXPECT_GT(visible, 0);
}

// The pictures once the icon by name is out: until then they stand in for it with an outline.
QList<QImage> picturesBesideTheName(StatusNotifierItemProbe& seen)
{
    EXPECT_TRUE(testing_support::waitUntil([&] { return !seen.property("IconName").toString().isEmpty(); }));
    return seen.iconPixmaps();
}

// How many of the picture's pixels are mostly opaque and of the colour.
int opaquePixelsOf(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(picture.pixel(x, y)) > 192 && (picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

// A panel that has read the theme path gets a new name only seconds later (see PanelIconName), and paints
// the pictures meanwhile: drawn for a light scheme on a dark panel, they show by their light outline.
TEST_F(StatusNotifierItemTest, ThePicturesStandingInForTheNameCarryAnOutline)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    seen.property("IconThemePath");
    seen.watchSignals();
    showTemplateImage(*item);
    const QList<QImage> standIn = seen.iconPixmaps();
    ASSERT_TRUE(seen.property("IconName").toString().isEmpty()) << "the name came before the pictures were read";
    ASSERT_EQ(standIn.size(), 4);
    for (const QImage& picture : standIn) {
        EXPECT_GT(opaquePixelsOf(picture, qRgb(0, 0, 0)), 0) << "black strokes at " << picture.height();
        EXPECT_GT(opaquePixelsOf(picture, qRgb(255, 255, 255)), 0) << "ringed in white at " << picture.height();
    }
    const int announced = client.signalCount("NewIcon");

    expectTinted(picturesBesideTheName(seen), qRgb(0, 0, 0));
    EXPECT_GT(client.signalCount("NewIcon"), announced);
}

TEST_F(StatusNotifierItemTest, TintsATemplateImageForTheAppearance)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    seen.watchSignals();
    showTemplateImage(*item);
    expectTinted(picturesBesideTheName(seen), qRgb(0, 0, 0));

    setAppearance("Dark");
    expectTinted(seen.iconPixmaps(), qRgb(255, 255, 255));

    setAppearance("Light");
    expectTinted(seen.iconPixmaps(), qRgb(0, 0, 0));
}

// The alpha of an SVG document rendered at a height, as a panel's picture of it would be.
QImage renderedIcon(const QByteArray& document, int height)
{
    QSvgRenderer svg(document);
    QSizeF size = svg.viewBoxF().size();
    // The width follows from the view box, whose height must be above 0 for the division: 20 by 10
    // units at a height of 22 give 44 pixels.
    QImage picture(qRound(height * size.width() / size.height()), height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without the fill, leftover bytes would count as
    // visible pixels in the alpha checks.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return picture;
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file, so it shows up in
    // the callers' checks on the content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The icon by name: a symbolic SVG in the item's IconThemePath with the shape of the pictures, whose strokes
// recolouring panels paint in their text colour, and which shows the appearance's colour ringed by the
// opposite one where nothing recolours it; a new one for a new image, and a blank one while the image is
// off, never none.
TEST_F(StatusNotifierItemTest, ExportsTheIconByNameForPanelsToTint)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    QString folder = seen.property("IconThemePath").toString();
    auto fileOf = [&](const QString& name) { return folder + "/" + name + ".svg"; };

    // "Show icon" off: a transparent icon next to no width.
    seen.watchSignals();
    auto image = Image::imageNamed("calendar");
    ASSERT_TRUE(image);
    image->setTemplate(true);
    item->button()->setImage(image);
    item->button()->setImagePosition(ImagePosition::NoImage);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !seen.property("IconName").toString().isEmpty(); }));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    QString blank = seen.property("IconName").toString();
    // The probe read the theme path before the name's file was written, as a panel does when the item
    // registers: told only once the folder's time in whole seconds shows the change to a panel's next look.
    EXPECT_GT(QFileInfo(folder).lastModified().toSecsSinceEpoch(),
        QFileInfo(fileOf(blank)).lastModified().toSecsSinceEpoch());
    QImage nothing = renderedIcon(fileContents(fileOf(blank)), 22);
    EXPECT_LE(nothing.width(), 2);
    for (int y = 0; y < nothing.height(); ++y)
        for (int x = 0; x < nothing.width(); ++x)
            EXPECT_EQ(qAlpha(nothing.pixel(x, y)), 0);

    // On: the image's icon, once a panel can find it.
    item->button()->setImagePosition(ImagePosition::ImageLeft);
    ASSERT_TRUE(testing_support::waitUntil([&] { return seen.property("IconName").toString() != blank; }));
    QString symbolic = seen.property("IconName").toString();
    EXPECT_TRUE(symbolic.endsWith("-symbolic")) << symbolic.toStdString();
    QByteArray document = fileContents(fileOf(symbolic));
    EXPECT_TRUE(document.contains("class=\"ColorScheme-Text\" fill=\"currentColor\""));
    EXPECT_TRUE(document.contains(".ColorScheme-Text { color:#000000; }")) << "black strokes in a light appearance";
    EXPECT_TRUE(document.contains("class=\"Outline\" visibility=\"hidden\" fill=\"#ffffff\""));
    EXPECT_FALSE(document.contains("<text")) << "glyphs are outlines, which panels can colour";
    EXPECT_GE(client.signalCount("NewIcon"), 1);

    // The strokes have the shape of the picture at the same size; the outline rings them where the style
    // sheet shows it (Qt's renderer lets the attribute win over the style sheet: it never shows).
    QImage byName = renderedIcon(document, 22);
    QImage picture = seen.iconPixmaps().at(1);
    ASSERT_EQ(byName.size(), picture.size());
    QImage ringed = renderedIcon(QByteArray(document).replace("class=\"Outline\" visibility=\"hidden\"", ""), 22);
    double difference = 0;
    int grown = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            difference += std::abs(qAlpha(byName.pixel(x, y)) - qAlpha(picture.pixel(x, y))) / 255.0;
            grown += qAlpha(ringed.pixel(x, y)) > qAlpha(byName.pixel(x, y)) + 64;
        }
    }
    EXPECT_LT(difference / (picture.width() * picture.height()), 0.03);
    EXPECT_GT(grown, picture.width()) << "the outline shows where nothing recolours the icon";

    // A new day's image is a new icon; turned off, the blank one again.
    auto nextDay = std::make_shared<Image>(image->size());
    nextDay->lockFocus();
    image->drawAtPoint({ 0, 0 }, {}, CompositingOperation::SourceOver, 0.5);
    nextDay->unlockFocus();
    nextDay->setTemplate(true);
    item->button()->setImage(nextDay);
    ASSERT_TRUE(testing_support::waitUntil([&] { return seen.property("IconName").toString() != symbolic; }));
    EXPECT_TRUE(QFileInfo::exists(fileOf(seen.property("IconName").toString())));
    item->button()->setImagePosition(ImagePosition::NoImage);
    EXPECT_TRUE(testing_support::waitUntil([&] { return seen.property("IconName").toString() == blank; }));
}

TEST_F(StatusNotifierItemTest, MarkingTheShownImageAsATemplateTintsItAtOnce)
{
    ASSERT_TRUE(watcher.start());
    setAppearance("Dark");
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    seen.watchSignals();
    auto image = Image::imageNamed("calendar");
    ASSERT_TRUE(image);
    item->button()->setImage(image);
    item->button()->setImagePosition(ImagePosition::ImageLeft);
    seen.sync();
    // The icon by name may be announced on its own, once written.
    int shown = client.signalCount("NewIcon");
    EXPECT_GE(shown, 1);

    image->setTemplate(true);
    expectTinted(picturesBesideTheName(seen), qRgb(255, 255, 255));
    EXPECT_GT(client.signalCount("NewIcon"), shown);
}

TEST_F(StatusNotifierItemTest, ActivateAndContextMenuOpenTheMenu)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto menu = std::make_shared<Menu>();
    menu->addItemWithTitle("Quit Velmora", Selector("quit"), "");
    auto counter = std::make_shared<OpeningCounter>();
    menu->setDelegate(counter);
    item->setMenu(menu);
    auto seen = probe();

    QDBusMessage reply = seen.call("Activate", { 100, 10 });
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(testing_support::waitUntil([&] { return menu->isTracking(); }));
    EXPECT_EQ(counter->openings, 1);
    menu->cancelTracking();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !menu->isTracking(); }));

    reply = seen.call("ContextMenu", { 100, 10 });
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(testing_support::waitUntil([&] { return menu->isTracking(); }));
    EXPECT_EQ(counter->openings, 2);
    menu->cancelTracking();

    EXPECT_EQ(seen.call("SecondaryActivate", { 1, 2 }).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(seen.call("Scroll", { 1, "vertical" }).type(), QDBusMessage::ReplyMessage);
}

// The panel reads the item's properties after each announcement and waits for Activate's answer: neither needs the
// main thread, which is held here in a blocking call until each answer has come.
TEST_F(StatusNotifierItemTest, AnswersThePanelWithoutTheMainThread)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto menu = std::make_shared<Menu>();
    menu->addItemWithTitle("Quit Velmora", Selector("quit"), "");
    item->setMenu(menu);
    item->button()->setTitle("Fri 2:06 PM");
    // The item's bus object goes to Qt's bus thread only after the work queued with its export has run; until
    // then the main thread answers, and a call that blocks it would wait for ever. Run that work first.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    const auto& registration = watcher.registrations().back();
    auto blockingCall = [&](const QString& interface, const QString& method, const QVariantList& arguments) {
        QDBusMessage message
            = QDBusMessage::createMethodCall(registration.service, registration.path, interface, method);
        message.setArguments(arguments);
        return client.connection().call(message, QDBus::Block, 20000);
    };
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

    QDBusMessage label = blockingCall(properties, "Get", { itemInterface, "XAyatanaLabel" });
    ASSERT_EQ(label.type(), QDBusMessage::ReplyMessage) << label.errorMessage().toStdString();
    EXPECT_EQ(label.arguments().first().value<QDBusVariant>().variant().toString(), "Fri 2:06 PM");
    QDBusMessage all = blockingCall(properties, "GetAll", { itemInterface });
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    EXPECT_TRUE(qdbus_cast<QVariantMap>(all.arguments().first()).contains("ToolTip"));

    QDBusMessage activated = blockingCall(itemInterface, "Activate", { 100, 10 });
    EXPECT_EQ(activated.type(), QDBusMessage::ReplyMessage) << activated.errorMessage().toStdString();
    EXPECT_TRUE(testing_support::waitUntil([&] { return menu->isTracking(); }));
    menu->cancelTracking();
}

TEST_F(StatusNotifierItemTest, AnswersWrongCallsWithErrorsAndKeepsWorking)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    // The cases cover wrong types, too few and too many arguments, doubles that must not be
    // rounded to integers, no arguments, swapped order and a method that does not exist.
    const std::vector<std::pair<QString, QVariantList>> wrongCalls {
        { "Activate", { "x", "y" } },
        { "Activate", { 1 } },
        { "Activate", { 1, 2, 3 } },
        { "Activate", { 1.5, 2.5 } },
        { "ContextMenu", {} },
        { "Scroll", { "vertical", 1 } },
        { "RemoveEverything", {} },
    };
    for (const auto& [method, arguments] : wrongCalls)
        EXPECT_EQ(seen.call(method, arguments).type(), QDBusMessage::ErrorMessage) << method.toStdString();

    QDBusMessage unknownProperty = client.getProperty(
        watcher.registrations().back().service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "NoSuchProperty");
    EXPECT_EQ(unknownProperty.type(), QDBusMessage::ErrorMessage);
    // Set expects its value wrapped in a variant. With the wrapping the call itself is well
    // formed, so the error is about the property and not about the arguments.
    QDBusMessage setLabel
        = client.call(watcher.registrations().back().service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties",
            "Set", { "org.kde.StatusNotifierItem", "XAyatanaLabel", QVariant::fromValue(QDBusVariant("owned")) });
    EXPECT_EQ(setLabel.type(), QDBusMessage::ErrorMessage);
    // The label is neither "owned" nor gone: the refused calls changed nothing and the item still
    // answers.
    EXPECT_EQ(seen.label(), "Fri 2:05 PM");
}

TEST_F(StatusNotifierItemTest, RegistersAgainEachTimeThePanelRestarts)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    for (int restart = 1; restart <= 10; ++restart) {
        watcher.stop();
        // The title changes while no watcher runs, so the label read below shows that the item
        // returns with its present text. The remainder keeps one digit: restarts 1 to 9 give 2:01
        // to 2:09, and 10 gives 2:00.
        item->button()->setTitle("Fri 2:0" + std::to_string(restart % 10) + " PM");
        ASSERT_TRUE(watcher.start());
        ASSERT_TRUE(watcher.waitForRegistrations(1)) << "restart " << restart;
        EXPECT_EQ(probe().label().toStdString(), item->button()->title());
    }
    EXPECT_EQ(host.presentationOfItem(item), Presentation::StatusNotifierItem);
}

TEST_F(StatusNotifierItemTest, ShowsATrayIconWhileNoWatcherRuns)
{
    // registeredItem cannot be used here, as it waits for a registration that no watcher is there
    // to take.
    auto item = bar->statusItemWithLength(StatusItemVariableLength);
    item->button()->setTitle("Fri 2:05 PM");
    // Compared without a wait: with no watcher on the bus there is no answer to wait for.
    EXPECT_EQ(host.presentationOfItem(item), Presentation::TrayIcon);

    ASSERT_TRUE(watcher.start());
    ASSERT_TRUE(watcher.waitForRegistrations(1));
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItem; }));
    EXPECT_EQ(probe().label(), "Fri 2:05 PM");

    watcher.stop();
    EXPECT_TRUE(testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::TrayIcon; }));

    ASSERT_TRUE(watcher.start());
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItem; }));
}

// A busy panel answers the registration late, past any call timeout: the tray icon stands in for the item
// meanwhile, and goes once the panel has it.
TEST_F(StatusNotifierItemTest, APanelThatAnswersLateGetsTheItemAndTheTrayIconGoes)
{
    // Set before the start, so that the very first registration is already held back.
    watcher.holdAnswers();
    ASSERT_TRUE(watcher.start());
    testing::internal::CaptureStderr();
    auto item = bar->statusItemWithLength(StatusItemVariableLength);
    item->button()->setTitle("Fri 2:05 PM");
    EXPECT_TRUE(testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::TrayIcon; }));
    watcher.answerHeld();
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItem; }));
    const QStringList said = QString::fromStdString(testing::internal::GetCapturedStderr()).split('\n');
    // The filter drops lines from other sources. Comparing the whole list shows that the message
    // came once and that the late answer added no other.
    EXPECT_EQ(said.filter(QRegularExpression("^velmora: ")),
        QStringList { "velmora: the panel has not answered the registration of the status item yet; showing a tray "
                      "icon until it does" });
    EXPECT_EQ(probe().label(), "Fri 2:05 PM");
}

// A watcher that takes the item and has no host to draw it (Ayatana's indicator service beside Xfce's Status
// Tray): the tray icon shows beside the item, said in one line, and goes when a host comes.
TEST_F(StatusNotifierItemTest, AWatcherWithoutAHostGetsTheTrayIconBesideTheItem)
{
    watcher.setHostRegistered(false);
    ASSERT_TRUE(watcher.start());
    testing_support::StderrWatch said;
    auto item = registeredItem("Fri 2:05 PM");
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItemAndTrayIcon; }));
    EXPECT_EQ(QString::fromStdString(said.text()).split('\n').filter(QRegularExpression("^velmora: ")),
        QStringList { "velmora: the panel's StatusNotifierWatcher has no host that draws the status item; showing a "
                      "tray icon as well" });
    EXPECT_EQ(probe().label(), "Fri 2:05 PM");

    QDBusMessage hostArrives = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("RegisterStatusNotifierHost"));
    hostArrives << QStringLiteral("org.example.Host");
    ASSERT_TRUE(QDBusConnection::sessionBus().send(hostArrives));
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItem; }));
}

// Ayatana's indicator service owns the watcher's name, says it has a host and hands the item only to indicator
// plugins: beside a system tray, an icon docks into the tray as well, said in one line. When the tray ends,
// the icon does not stay behind on the screen, and it docks into the next tray that starts.
TEST_F(StatusNotifierItemTest, BesideAyatanasIndicatorServiceAnIconDocksInTheSystemTray)
{
    auto tray = std::make_unique<TestTrayManager>();
    ASSERT_TRUE(tray->start());
    BusClient indicators { QStringLiteral("indicators") };
    ASSERT_TRUE(indicators.connection().registerService(QStringLiteral("org.ayatana.indicator.application")));
    ASSERT_TRUE(watcher.start());
    testing_support::StderrWatch said;
    auto item = registeredItem("Fri 2:05 PM");
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItemAndTrayIcon; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !tray->docked().empty(); }));
    EXPECT_TRUE(testing_support::waitUntil([&] { return tray->isShownInTray(tray->docked().front()); }));
    EXPECT_EQ(tray->docked().size(), 1u);
    EXPECT_EQ(QString::fromStdString(said.text()).split('\n').filter(QRegularExpression("^velmora: ")),
        QStringList { "velmora: the panel's StatusNotifierWatcher is Ayatana's indicator service, which hands the "
                      "status item only to indicator plugins; docking a tray icon in the system tray as well" });
    EXPECT_EQ(probe().label(), "Fri 2:05 PM");

    tray.reset();
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return host.presentationOfItem(item) == Presentation::StatusNotifierItem; }));
    TestTrayManager restarted;
    ASSERT_TRUE(restarted.start());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !restarted.docked().empty(); }));
    EXPECT_TRUE(testing_support::waitUntil([&] { return restarted.isShownInTray(restarted.docked().front()); }));
    EXPECT_EQ(host.presentationOfItem(item), Presentation::StatusNotifierItemAndTrayIcon);
    EXPECT_EQ(QString::fromStdString(said.text()).count("docking a tray icon"), 1);
}

// An indicator plugin that draws the item reads its menu as soon as Ayatana's service hands the item on:
// then no icon docks in the system tray beside it, and nothing is said.
TEST_F(StatusNotifierItemTest, BesideAnAyatanaIndicatorPluginNoIconDocksInTheSystemTray)
{
    TestTrayManager tray;
    ASSERT_TRUE(tray.start());
    BusClient indicators { QStringLiteral("indicators") };
    ASSERT_TRUE(indicators.connection().registerService(QStringLiteral("org.ayatana.indicator.application")));
    ASSERT_TRUE(watcher.start());
    testing_support::StderrWatch said;
    auto item = registeredItem("Fri 2:05 PM");
    BusClient plugin { QStringLiteral("indicator-plugin") };
    QDBusMessage layout = plugin.call(watcher.registrations().back().service, QStringLiteral("/MenuBar"),
        QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"), { 0, -1, QStringList() });
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return watcher.hostQuestions() > 0; }));
    // Past the few seconds a plugin has to read the menu.
    ASSERT_TRUE(testing_support::runTimersDueWithin(6000));
    EXPECT_TRUE(tray.docked().empty());
    EXPECT_EQ(host.presentationOfItem(item), Presentation::StatusNotifierItem);
    EXPECT_FALSE(said.contains("docking")) << said.text();
}

// What a peer says goes to the terminal only with its control characters masked.
TEST_F(StatusNotifierItemTest, APanelsRefusalIsReportedWithoutItsTerminalEscapes)
{
    // The text holds two escape characters and a bell, in sequences that would set a terminal's
    // title and clear its screen. Each of the three becomes one question mark below, and the
    // printable rest stays.
    watcher.refuseWith("no \x1b]0;owned\x07 items\x1b[2J");
    ASSERT_TRUE(watcher.start());
    // Begins before the item exists, so the message cannot be missed, and it can be read while the
    // test is still waiting for it.
    testing_support::StderrWatch said;
    auto item = bar->statusItemWithLength(StatusItemVariableLength);
    EXPECT_TRUE(testing_support::waitUntil([&] { return said.contains("did not take"); }));
    EXPECT_TRUE(said.contains(
        "velmora: the panel did not take the status item (no ?]0;owned? items?[2J); showing a tray icon\n"))
        << said.text();
    EXPECT_EQ(host.presentationOfItem(item), Presentation::TrayIcon);
}

TEST_F(StatusNotifierItemTest, ARemovedItemLeavesTheBus)
{
    ASSERT_TRUE(watcher.start());
    auto item = registeredItem("Fri 2:05 PM");
    auto seen = probe();
    // Shows that the probe works before the removal, so the invalid property below can be put down
    // to the removal.
    ASSERT_EQ(seen.label(), "Fri 2:05 PM");
    bar->removeStatusItem(item);
    EXPECT_FALSE(seen.property("XAyatanaLabel").isValid());
    EXPECT_EQ(host.presentationOfItem(item), Presentation::NotShown);
    // The test's pointer keeps the item alive after its removal. Nothing is compared: the call
    // only has to return.
    item->button()->setTitle("no listener any more");
}

} // namespace
