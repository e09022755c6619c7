// The status item's menu as a panel that shows exported menus sees it (GNOME's AppIndicator extension
// does so on a single click): "Open Velmora" first, then the commands with their separators; a click
// performs the command or opens the full menu, and the layout follows the menu.
#include <support/BusClient.h>
#include <support/QtPrinters.h>
#include <support/Wait.h>

#include <platform/core/Application.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusNotifierHost.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuDelegate.h>
#include <platform/ui/View.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::BusClient;

// One entry of EventGroup (isvu), as a panel sends it.
struct PanelEvent {
    int id = 0;
    QString eventId;
};

// The C++ types of the four values decide the signature on the wire: int gives i, QString s,
// QDBusVariant v and the unsigned literal u. A plain 0 for the timestamp would be sent as i, and
// the structure would no longer be (isvu).
QDBusArgument& operator<<(QDBusArgument& argument, const PanelEvent& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << QDBusVariant(QString()) << 0u;
    argument.endStructure();
    return argument;
}

// Registering the type with Qt D-Bus needs this reading half as well as the writing one. The data
// and the timestamp are read only to move past them, so that the structure is consumed to its end.
const QDBusArgument& operator>>(const QDBusArgument& argument, PanelEvent& event)
{
    QDBusVariant data;
    uint timestamp = 0;
    argument.beginStructure();
    argument >> event.id >> event.eventId >> data >> timestamp;
    argument.endStructure();
    return argument;
}

// The macro specialises a template of the global namespace, so it has to stand outside the
// anonymous namespace that follows.
Q_DECLARE_METATYPE(PanelEvent)

namespace {

const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// One node of the layout that GetLayout returns: an id, a property map and the nodes below it.
struct Node {
    int id = 0;
    QVariantMap properties;
    std::vector<Node> children;
};

// Reads one (ia{sv}av) structure and, by recursion, all below it. The fields must be taken in wire
// order. An entry without children has an empty array, so the loop ends at once and the recursion
// stops there.
Node readNode(const QDBusArgument& argument)
{
    Node node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // Each child travels inside a variant, and Qt leaves a structure it has no type for still
        // marshalled, as a QDBusArgument. That argument is what the recursive call takes apart.
        node.children.push_back(readNode(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

// What a panel shows for an entry: its label, or "---" for a separator.
std::vector<std::string> shown(const Node& root)
{
    std::vector<std::string> entries;
    for (const Node& child : root.children) {
        // An entry without a "type" property yields an empty string here and so counts as a
        // labelled one. Labels are returned as sent, with underscores still doubled.
        bool separator = child.properties.value("type").toString() == "separator";
        entries.push_back(separator ? "---" : child.properties.value("label").toString().toStdString());
    }
    return entries;
}

class ActionRecorder final : public ApplicationDelegate {
public:
    // Notes the selector's name and answers true, so that the action counts as handled. The names
    // stay in the order in which the actions came.
    bool tryToPerform(const Selector& action, Object*) override
    {
        actions.emplace_back(action.name());
        return true;
    }
    void applicationDidFinishLaunching(const Notification&) override { }
    void applicationWillTerminate(const Notification&) override { }
    std::vector<std::string> actions;
};

class OpeningCounter final : public MenuDelegate {
public:
    // Tells an opening of the full menu from a performed command, which goes to ActionRecorder
    // instead.
    void menuWillOpen(Menu&) override { ++openings; }
    int openings = 0;
};

class DBusMenuExporterTest : public ::testing::Test {
protected:
    // Builds the menu afresh for every test. The tests insert at fixed positions, so the order
    // here matters: calendar 0, separators 1 and 2, "Preferences..." 3.
    void SetUp() override
    {
        Application::sharedApplication().setDelegate(recorder);
        bar->setHost(&host);
        item = bar->statusItemWithLength(StatusItemVariableLength);
        // The status menu as the program builds it.
        auto calendar = menu->addItemWithTitle("cal", std::nullopt, "");
        // An item with a view and no action, which the exported layout leaves out.
        calendar->setView(std::make_shared<View>(makeRect(0, 0, 160, 150)));
        menu->addItem(MenuItem::separatorItem());
        // With nothing between them, the two separators come out as a single "---". An item
        // inserted at index 2 lands between them, and once it has something to show, both
        // separators appear.
        menu->addItem(MenuItem::separatorItem());
        menu->addItemWithTitle("Preferences...", Selector("openFmtWindow"), "");
        menu->addItem(MenuItem::separatorItem());
        menu->addItemWithTitle("Open Calendar...", Selector("openCalendar"), "");
        menu->addItemWithTitle("Date & Time...", Selector("openTimeSettings"), "");
        menu->addItem(MenuItem::separatorItem());
        menu->addItemWithTitle("Quit Velmora", Selector("quit"), "");
        menu->setDelegate(counter);
        item->setMenu(menu);
    }
    void TearDown() override
    {
        // A test may leave the full menu open, as the one that clicks "Open Velmora" does, so
        // tracking is ended before the rest is taken down.
        menu->cancelTracking();
        // The bar was given a plain pointer to host. Members are destroyed in reverse order, host
        // before bar, so the pointer is taken back while host still exists.
        bar->setHost(nullptr);
        // The shared application outlives the fixture and would otherwise keep this test's
        // recorder for the next one.
        Application::sharedApplication().setDelegate(nullptr);
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments)
    {
        // The exporter runs in this very process, so it is addressed by the unique name of the
        // process's session connection, while the call itself goes out through the client.
        return client.call(QDBusConnection::sessionBus().baseService(), "/MenuBar", menuInterface, method, arguments);
    }

    // Asks for everything below the root: parent 0, depth -1 for all levels, and an empty list for
    // all properties. Returns the revision and the tree.
    std::pair<uint, Node> layout()
    {
        QDBusMessage reply = call("GetLayout", { 0, -1, QStringList() });
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // EXPECT_EQ lets the test run on after an error reply, so the size is checked before the
        // arguments are indexed. The caller then gets revision 0 and an empty node.
        if (reply.arguments().size() != 2)
            return {};
        return { reply.arguments()[0].toUInt(), readNode(reply.arguments()[1].value<QDBusArgument>()) };
    }

    // Fetches a new layout on each call, so the id is the one valid now. The label is compared in
    // its exported form, the first match wins, and -1 means that no entry has it.
    int idOf(const std::string& label)
    {
        for (const Node& child : layout().second.children) {
            if (child.properties.value("label").toString().toStdString() == label)
                return child.id;
        }
        return -1;
    }

    QDBusMessage click(int id)
    {
        // Event takes (isvu). The empty string is wrapped in a QDBusVariant so that it is sent as
        // a variant and not as a bare string.
        return call("Event", { id, "clicked", QVariant::fromValue(QDBusVariant(QString())), 0u });
    }

    std::shared_ptr<ActionRecorder> recorder = std::make_shared<ActionRecorder>();
    std::shared_ptr<OpeningCounter> counter = std::make_shared<OpeningCounter>();
    std::shared_ptr<StatusBar> bar = std::make_shared<StatusBar>();
    StatusNotifierHost host;
    std::shared_ptr<StatusItem> item;
    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    BusClient client { QStringLiteral("shell") };
};

TEST_F(DBusMenuExporterTest, HoldsOpenVelmoraThenTheCommands)
{
    auto [revision, root] = layout();
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.properties.value("children-display").toString(), "submenu");
    EXPECT_EQ(shown(root),
        (std::vector<std::string> { "Open Velmora", "---", "Preferences...", "---", "Open Calendar...",
            "Date & Time...", "---", "Quit Velmora" }));
    // The exported menu is flat: even "Open Velmora" has no submenu.
    for (const Node& child : root.children)
        EXPECT_TRUE(child.children.empty());

    // A property comes back wrapped in a variant, hence the extra unwrapping before the number is
    // compared.
    QDBusMessage version
        = client.getProperty(QDBusConnection::sessionBus().baseService(), "/MenuBar", menuInterface, "Version");
    ASSERT_EQ(version.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(version.arguments()[0].value<QDBusVariant>().variant().toUInt(), 3u);
}

TEST_F(DBusMenuExporterTest, AClickPerformsTheCommand)
{
    for (const auto& [label, action] :
        std::vector<std::pair<std::string, std::string>> { { "Preferences...", "openFmtWindow" },
            { "Date & Time...", "openTimeSettings" }, { "Quit Velmora", "quit" } }) {
        int id = idOf(label);
        // Rules out both the -1 of a label not found and the root's own 0.
        ASSERT_GT(id, 1) << label;
        // Without this, the action of the previous round would end the wait below at once.
        recorder->actions.clear();
        EXPECT_EQ(click(id).type(), QDBusMessage::ReplyMessage);
        EXPECT_TRUE(testing_support::waitUntil([&] { return !recorder->actions.empty(); })) << label;
        EXPECT_EQ(recorder->actions, (std::vector<std::string> { action }));
    }
}

TEST_F(DBusMenuExporterTest, AnEventGroupPerformsItsClicksAndNamesUnknownIds)
{
    // Both the element and the list must be registered before the list can be sent as an array of
    // structures.
    qDBusRegisterMetaType<PanelEvent>();
    qDBusRegisterMetaType<QList<PanelEvent>>();
    // No entry has the id 999. The reply must name it alone, and the valid click beside it must
    // still be performed.
    QList<PanelEvent> events { { idOf("Quit Velmora"), "clicked" }, { 999, "clicked" } };
    QDBusMessage reply = call("EventGroup", { QVariant::fromValue(events) });
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(qdbus_cast<QList<int>>(reply.arguments()[0]), (QList<int> { 999 }));
    EXPECT_TRUE(testing_support::waitUntil([&] { return !recorder->actions.empty(); }));
    EXPECT_EQ(recorder->actions, (std::vector<std::string> { "quit" }));
}

TEST_F(DBusMenuExporterTest, OpenVelmoraOpensTheFullMenu)
{
    EXPECT_EQ(click(idOf("Open Velmora")).type(), QDBusMessage::ReplyMessage);
    // The reply to the click is not taken as proof that the menu is open, so its tracking is
    // waited for. The delegate must have heard of one opening, and no command may have been sent.
    EXPECT_TRUE(testing_support::waitUntil([&] { return menu->isTracking(); }));
    EXPECT_EQ(counter->openings, 1);
    EXPECT_TRUE(recorder->actions.empty());
}

// An id handed out stays with its item: an item inserted above does not redirect a click.
TEST_F(DBusMenuExporterTest, FollowsTheMenuAndKeepsIdsWithTheirItems)
{
    auto [revision, root] = layout();
    int quitId = idOf("Quit Velmora");

    // The events item has a view and no action: no command, no change.
    auto events = std::make_shared<MenuItem>("events", std::nullopt, "");
    events->setView(std::make_shared<View>(makeRect(0, 0, 160, 40)));
    // Index 2 is between the two separators that follow the calendar.
    menu->insertItem(events, 2);
    // AboutToShow answers whether the panel has to fetch the layout again.
    QDBusMessage unchanged = call("AboutToShow", { 0 });
    ASSERT_EQ(unchanged.type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(unchanged.arguments()[0].toBool());
    EXPECT_EQ(layout().first, revision);

    // Goes right after the events item. As that one is not exported, the new command is entry 2 of
    // the layout, after "Open Velmora" and the first separator.
    menu->insertItem(std::make_shared<MenuItem>("Snooze_All", Selector("snooze"), ""), 3);
    QDBusMessage changed = call("AboutToShow", { 0 });
    ASSERT_EQ(changed.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(changed.arguments()[0].toBool());
    auto [newRevision, newRoot] = layout();
    EXPECT_GT(newRevision, revision);
    // A single underscore in a dbusmenu label marks an access key, so a literal one is sent
    // doubled.
    EXPECT_EQ(shown(newRoot)[2], "Snooze__All");
    EXPECT_EQ(idOf("Quit Velmora"), quitId);

    // Uses the id from before the insertion, as a panel with an older layout would.
    click(quitId);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !recorder->actions.empty(); }));
    EXPECT_EQ(recorder->actions, (std::vector<std::string> { "quit" }));
}

// The menu says when it changed: a panel hears of a new layout without asking, and of none while the
// label ticks.
TEST_F(DBusMenuExporterTest, AnnouncesANewLayoutWhenTheMenuChanges)
{
    layout();
    client.watchSignal(QDBusConnection::sessionBus().baseService(), "/MenuBar", menuInterface, "LayoutUpdated");
    item->button()->setTitle("Fri 2:05 PM");
    // Serves as a round trip: messages of one connection arrive in order, so a LayoutUpdated sent
    // before this reply has been counted once the reply is in.
    call("GetProperty", { 0, "children-display" });
    EXPECT_EQ(client.signalCount("LayoutUpdated"), 0);

    menu->addItemWithTitle("Check for Updates", Selector("update"), "");
    call("GetProperty", { 0, "children-display" });
    // The count runs on from the start of the watch: 1 for the added item, then 2 for the replaced
    // menu.
    EXPECT_EQ(client.signalCount("LayoutUpdated"), 1);

    auto replacement = std::make_shared<Menu>();
    replacement->addItemWithTitle("Quit Velmora", Selector("quit"), "");
    item->setMenu(replacement);
    call("GetProperty", { 0, "children-display" });
    EXPECT_EQ(client.signalCount("LayoutUpdated"), 2);
    EXPECT_EQ(shown(layout().second), (std::vector<std::string> { "Open Velmora", "Quit Velmora" }));
}

// The events stand in the exported menu as the plain items of the events item: a day header that
// cannot be chosen, then rows whose click sends their action; a new list is a new layout.
TEST_F(DBusMenuExporterTest, CarriesThePlainItemsOfTheEventsAfterOpenVelmora)
{
    auto events = std::make_shared<MenuItem>();
    events->setView(std::make_shared<View>(makeRect(0, 0, 160, 60)));
    // The header has no action and is exported as disabled; the row has one and is enabled.
    events->setPlainItems({ std::make_shared<MenuItem>("Today \u2022 12-18-26", std::nullopt, ""),
        std::make_shared<MenuItem>("9:30 AM  Team_stand-up", Selector("openMenu"), "") });
    menu->insertItem(events, 2);
    auto [revision, root] = layout();
    EXPECT_EQ(shown(root),
        (std::vector<std::string> { "Open Velmora", "---", "Today \u2022 12-18-26", "9:30 AM  Team__stand-up", "---",
            "Preferences...", "---", "Open Calendar...", "Date & Time...", "---", "Quit Velmora" }));
    EXPECT_FALSE(root.children[2].properties.value("enabled").toBool());
    EXPECT_TRUE(root.children[3].properties.value("enabled").toBool());

    // The header is clicked first, so had it sent anything, that would stand in the list before
    // "openMenu".
    click(root.children[2].id);
    click(root.children[3].id);
    EXPECT_TRUE(testing_support::waitUntil([&] { return !recorder->actions.empty(); }));
    EXPECT_EQ(recorder->actions, (std::vector<std::string> { "openMenu" }));

    // Watched only from here on, so that the insertion above is not counted.
    client.watchSignal(QDBusConnection::sessionBus().baseService(), "/MenuBar", menuInterface, "LayoutUpdated");
    // The menu itself is not touched: changing the plain items of one of its items must be enough
    // for an announcement.
    events->setPlainItems({ std::make_shared<MenuItem>("Tomorrow \u2022 12-19-26", std::nullopt, "") });
    call("GetProperty", { 0, "children-display" });
    EXPECT_EQ(client.signalCount("LayoutUpdated"), 1);
    EXPECT_EQ(shown(layout().second)[2], "Tomorrow \u2022 12-19-26");
}

TEST_F(DBusMenuExporterTest, AnswersUnknownIdsAndWrongArgumentsWithErrors)
{
    // Three kinds of mistake: an id that no entry has, a property that does not exist, and
    // arguments that are too few or of the wrong type, such as the string "0" where an int
    // belongs.
    const std::vector<std::pair<QString, QVariantList>> wrongCalls {
        { "GetLayout", { 999, -1, QStringList() } },
        { "GetLayout", { "root" } },
        { "GetProperty", { 999, "label" } },
        { "GetProperty", { 0, "no-such-property" } },
        { "Event", { 999, "clicked", QVariant::fromValue(QDBusVariant(0)), 0u } },
        { "Event", { "clicked" } },
        { "AboutToShow", { 999 } },
        { "AboutToShow", { "0" } },
    };
    for (const auto& [method, arguments] : wrongCalls)
        EXPECT_EQ(call(method, arguments).type(), QDBusMessage::ErrorMessage) << method.toStdString();

    // Unlike the single call, a group with an unknown id is no error: its second result lists the
    // ids not found.
    QDBusMessage group = call("AboutToShowGroup", { QVariant::fromValue(QList<int> { 0, 999 }) });
    ASSERT_EQ(group.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(qdbus_cast<QList<int>>(group.arguments()[1]), (QList<int> { 999 }));

    // A correct call is still answered after all the wrong ones.
    QDBusMessage label = call("GetProperty", { idOf("Quit Velmora"), "label" });
    ASSERT_EQ(label.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(label.arguments()[0].value<QDBusVariant>().variant().toString(), "Quit Velmora");
    EXPECT_TRUE(recorder->actions.empty());
}

} // namespace
