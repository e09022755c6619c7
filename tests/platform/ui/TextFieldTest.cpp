/*
 * Tests text fields through the Qt widgets behind them: a label is a QLabel, an editable field a
 * QLineEdit. Appearance is judged by rendering a widget to an image and either comparing it with
 * the image of another field or measuring where pixels of a certain colour lie. Behaviour is
 * judged by sending key, mouse and focus events to the widget and reading what a recorder
 * received. Most labels come from one helper with fixed settings, so a difference between two
 * images stems from what the test changed.
 */
#include <platform/defaults/qt/Appearance.h>
#include <platform/ui/TextField.h>
#include <platform/ui/TextFieldDelegate.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/WidgetRendering.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using testing_support::isInk;
using testing_support::pixelBounds;
using testing_support::renderWidget;

namespace {

// As rich text this would show a bold x and an image in place of its source, so a label or tooltip
// that interprets it is found out.
const std::string markup = "<img src=x><b>x</b>";

// The text a user sees in a tooltip: Qt shows one that looks like markup as rich text.
QString shownToolTip(const QWidget& widget)
{
    // Follows the tooltip's own choice and returns what is left to read. A tooltip set to a bare
    // "<b>x</b>" comes back as "x", so a text that was not protected differs from the original.
    QTextDocument document;
    if (Qt::mightBeRichText(widget.toolTip()))
        document.setHtml(widget.toolTip());
    else
        document.setPlainText(widget.toolTip());
    return document.toPlainText();
}

// Sets font, colour, border and background explicitly, so that images of two labels can be
// compared pixel for pixel. The styled runs test also counts on the size 11 font set here.
std::shared_ptr<TextField> label(Rect frame, const std::string& text)
{
    auto field = std::make_shared<TextField>(frame);
    field->setEditable(false);
    field->setBordered(false);
    field->setDrawsBackground(false);
    field->setStringValue(text);
    field->setFont(Font::systemFontOfSize(11));
    field->setTextColor(Color::blackColor());
    return field;
}

// The bounds of the text's pixels in the widget's own coordinates, not the frame's place in a
// parent.
QRect inkOf(TextField& field) { return pixelBounds(renderWidget(*widgetOf(field)), isInk); }

// Serves as action target and as delegate at once. Each edit is stored as the field's text at that
// moment, so the list shows the steps and not just the result.
struct Recorder : Responder, TextFieldDelegate {
    std::vector<std::string> actions;
    std::vector<std::string> edits;
    bool tryToPerform(const Selector& action, Object*) override
    {
        actions.emplace_back(action.name());
        return true;
    }
    void controlTextDidChange(TextField& field) override { edits.push_back(field.stringValue()); }
};

// The appearance is set outside the field and would otherwise carry over into later tests.
// Resetting it in the destructor works even when an assertion ends the test early.
class TextFieldAppearance : public ::testing::Test {
protected:
    ~TextFieldAppearance() override { setSystemValueImpl("AppleInterfaceStyle", std::nullopt); }
};

} // namespace

TEST(TextField, ShowsMarkupAsPlainTextInLabelAndToolTip)
{
    for (const std::string& text : { markup, std::string("<b>x</b>"), std::string("a & b <br>") }) {
        auto field = label(makeRect(0, 0, 200, 20), text);
        field->setToolTip(text);
        auto shown = qobject_cast<QLabel*>(widgetOf(*field));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        EXPECT_EQ(shown->text().toStdString(), text);
        EXPECT_EQ(shownToolTip(*shown).toStdString(), text);
        // The getter must return the text as it was set, whatever form the widget's tooltip needed
        // to show it literally.
        EXPECT_EQ(field->toolTip(), text);
        EXPECT_EQ(field->stringValue(), text);
    }
}

TEST(TextField, TruncatesTheTailAndKeepsTheWholeTextInTheToolTip)
{
    const std::string title = "Quarterly planning meeting with the whole team";
    const Rect frame = makeRect(0, 0, 80, 14);
    auto truncated = label(frame, title);
    truncated->setLineBreakMode(LineBreakMode::TruncatingTail);
    truncated->setToolTip(title);

    // What shows is a beginning of the title and an ellipsis.
    QImage shown = renderWidget(*widgetOf(*truncated));
    // Finds how much was kept by painting beginnings of the title, each with an ellipsis added,
    // until one matches the truncated image. Length 9, for instance, tries "Quarterly…". It stays
    // 0 if none matches, which the check for more than 5 also catches.
    std::size_t kept = 0;
    for (std::size_t length = 1; length < title.size() && !kept; ++length) {
        if (renderWidget(*widgetOf(*label(frame, title.substr(0, length) + "\u2026"))) == shown)
            kept = length;
    }
    EXPECT_GT(kept, 5u);
    // The same title without truncation must look different, or the label would merely be cut off
    // at its edge.
    EXPECT_NE(renderWidget(*widgetOf(*label(frame, title))), shown);
    EXPECT_EQ(truncated->stringValue(), title);
    EXPECT_EQ(shownToolTip(*widgetOf(*truncated)).toStdString(), title);

    // A text that fits is not touched.
    auto fits = label(frame, "Lunch");
    auto fitsTruncating = label(frame, "Lunch");
    fitsTruncating->setLineBreakMode(LineBreakMode::TruncatingTail);
    EXPECT_EQ(renderWidget(*widgetOf(*fits)), renderWidget(*widgetOf(*fitsTruncating)));
}

// A label keeps the layout of its text between paints: each change that shows must still show at the next one,
// exactly as a label made with the new value paints.
TEST(TextField, APaintAfterAChangeShowsTheChange)
{
    const std::string title = "Quarterly planning meeting with the whole team";
    struct Change {
        const char* what;
        std::function<void(TextField&)> apply;
    };
    // Each change must alter the picture, as the last check in the loop demands. The two sizes lie
    // on either side of the original width of 80.
    const std::vector<Change> changes {
        { "text", [](TextField& f) { f.setStringValue("Dentist at the corner"); } },
        { "styled text",
            [](TextField& f) {
                f.setAttributedStringValue(AttributedString("Bold start", { Font::boldSystemFontOfSize(11), {}, {} }));
            } },
        { "colour", [](TextField& f) { f.setTextColor(Color::colorWithRGBA(0.8, 0.1, 0.1, 1)); } },
        { "font", [](TextField& f) { f.setFont(Font::boldSystemFontOfSize(13)); } },
        { "narrower",
            [](TextField& f) {
                f.setFrameSize(Size { 50, 14 });
            } },
        { "wider",
            [](TextField& f) {
                f.setFrameSize(Size { 160, 14 });
            } },
    };
    for (const Change& change : changes) {
        auto painted = label(makeRect(0, 0, 80, 14), title);
        auto fresh = label(makeRect(0, 0, 80, 14), title);
        for (auto field : { painted, fresh })
            field->setLineBreakMode(LineBreakMode::TruncatingTail);
        // This paint has to come before the change: it gives the label a layout to keep, which a
        // missed update would then show again. The fresh label gets its change before its first
        // paint.
        const QImage before = renderWidget(*widgetOf(*painted));
        change.apply(*painted);
        change.apply(*fresh);
        const QImage after = renderWidget(*widgetOf(*painted));
        EXPECT_EQ(after, renderWidget(*widgetOf(*fresh))) << change.what;
        // Without this, a change that had no effect on either label would pass the comparison
        // above.
        EXPECT_NE(after, before) << change.what;
    }
}

TEST(TextField, AlignsWithinItsFrame)
{
    auto left = label(makeRect(0, 0, 100, 16), "28");
    auto right = label(makeRect(0, 0, 100, 16), "28");
    right->setAlignment(TextAlignment::Right);
    auto centred = label(makeRect(0, 0, 100, 16), "28");
    centred->setAlignment(TextAlignment::Center);

    QRect leftInk = inkOf(*left), rightInk = inkOf(*right), centredInk = inkOf(*centred);
    EXPECT_LE(leftInk.left(), 4);
    EXPECT_GE(rightInk.right(), 95);
    // Compares the free space on both sides; the frame is 100 wide, so its last pixel is 99. Ink
    // from 43 to 54 leaves 43 and 45, a difference of 2, which still passes.
    EXPECT_LE(std::abs((centredInk.left() - 0) - (99 - centredInk.right())), 2);
    // Text hangs from the top of the field.
    EXPECT_LE(leftInk.top(), 4);
}

TEST_F(TextFieldAppearance, NamedTextColoursFollowTheAppearanceAtEachPaint)
{
    auto field = label(makeRect(0, 0, 60, 16), "Today");
    field->setTextColor(Color::textColor());
    // Counts dark, nearly opaque pixels, leaving out the faint edges of smoothed letters. It
    // renders anew on each call, and the field is not touched between the calls, so a colour fixed
    // when it was set would still paint dark the second time.
    auto darkestInk = [&] {
        QImage image = renderWidget(*widgetOf(*field));
        return testing_support::countPixels(
            image, [](const QColor& c) { return c.alpha() > 200 && c.lightness() < 60; });
    };
    EXPECT_GT(darkestInk(), 0);
    setSystemValueImpl("AppleInterfaceStyle", "Dark");
    EXPECT_EQ(darkestInk(), 0);
    // The field still holds the named colour, not the shade it was last painted in.
    EXPECT_EQ(field->textColor(), Color::textColor());
}

TEST(TextField, StyledRunsWithoutAFontOrColourTakeTheFields)
{
    AttributedString title("Oct 2016");
    // Gives a font to "Oct" alone. The rest, " 2016", has none and must take the field's size 11,
    // while the colour is missing from both runs and comes from the field.
    title.addAttribute(Font::boldSystemFontOfSize(13), title.rangeOfString("Oct"));
    auto field = label(makeRect(5, 131, 70, 16), "");
    field->setTextColor(Color::grayColor());
    field->setAttributedStringValue(title);

    auto runs = field->attributedStringValue().runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Oct");
    EXPECT_TRUE(runs[0].attributes.font->isBold());
    EXPECT_EQ(runs[1].attributes.font, Font::systemFontOfSize(11));
    EXPECT_EQ(runs[0].attributes.foregroundColor, Color::grayColor());
    EXPECT_EQ(field->stringValue(), "Oct 2016");

    // Plain text replaces the styled text along with its styles, so the bold run is gone and one
    // run remains.
    field->setStringValue("Nov 2016");
    EXPECT_EQ(field->attributedStringValue().runs().size(), 1u);
}

TEST(TextField, EditableFieldReportsEditsAndSendsItsActionOnReturnAndFocusLoss)
{
    auto recorder = std::make_shared<Recorder>();
    auto field = std::make_shared<TextField>(makeRect(0, 0, 200, 22));
    field->setStringValue("EEE");
    field->setEditable(true);
    field->setDelegate(recorder);
    field->setTarget(recorder);
    field->setAction(Selector("formatChanged:"));
    auto edit = qobject_cast<QLineEdit*>(widgetOf(*field));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), "EEE");

    QTest::keyClicks(edit, " d");
    // Keys arrive one at a time, so typing a space and a d gives two edits.
    EXPECT_EQ(recorder->edits, (std::vector<std::string> { "EEE ", "EEE d" }));
    EXPECT_EQ(field->stringValue(), "EEE d");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(recorder->actions, (std::vector<std::string> { "formatChanged:" }));

    // Changes the text once more after Return, so the focus loss that follows has a new edit
    // behind it.
    QTest::keyClicks(edit, "d");
    // Sent by hand, as the test neither shows the widget nor gives it focus that it could lose.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusOut);
    EXPECT_EQ(recorder->actions.size(), 2u);
    // Setting the text from the program is no edit.
    field->setStringValue("h:mm");
    // Still the three typed characters. QLineEdit emits textChanged for a text set by the program
    // too, so edits must be told apart from that.
    EXPECT_EQ(recorder->edits.size(), 3u);
}

TEST(TextField, AdoptsTheWidgetsOfAnInterfaceFile)
{
    QWidget window;
    auto edit = new QLineEdit("EEE h:mm aa", &window);
    auto sample = new QLabel(&window);
    auto recorder = std::make_shared<Recorder>();

    // Wraps the existing widget and takes over its text; the widget remains a child of the window.
    auto field = adoptTextField(edit);
    ASSERT_TRUE(field);
    field->setDelegate(recorder);
    EXPECT_EQ(field->stringValue(), "EEE h:mm aa");
    EXPECT_TRUE(field->isEditable());
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(recorder->edits, (std::vector<std::string> { "EEE h:mm aax" }));

    auto sampleField = adoptTextField(sample);
    ASSERT_TRUE(sampleField);
    sampleField->setStringValue(markup);
    // A QLabel starts with automatic text format, which would show this markup as rich text, so
    // the adopted label must have been switched.
    EXPECT_EQ(sample->textFormat(), Qt::PlainText);
    EXPECT_EQ(sample->text().toStdString(), markup);
    EXPECT_EQ(widgetOf(*sampleField), sample);

    // A widget that is neither kind of text widget gives null. The button stays with the window,
    // which deletes it.
    EXPECT_EQ(adoptTextField(new QPushButton(&window)), nullptr);
    // The window owns its widgets: the views go first without taking them along.
    field.reset();
    sampleField.reset();
    // A view that deleted its adopted widget would leave no label here.
    EXPECT_EQ(window.findChildren<QLabel*>().size(), 1);
}

TEST(TextField, ALabelWithAnActionSendsItWhenClicked)
{
    auto target = std::make_shared<Recorder>();
    auto field = label(makeRect(0, 0, 40, 14), "9");
    field->setTarget(target);
    QWidget* widget = widgetOf(*field);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    // Lets events still waiting be delivered, so that an empty record means no action was sent and
    // not that one is on its way.
    QCoreApplication::processEvents();
    EXPECT_TRUE(target->actions.empty()) << "no action, no click";

    field->setAction(Selector("dayCellAction:"));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    // The action may arrive after mouseClick has returned, so this runs the event loop until it
    // does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !target->actions.empty(); }));
    EXPECT_EQ(target->actions, std::vector<std::string> { "dayCellAction:" });
}

// The mark hangs below the frame, centred under the text as aligned, in the text's colour; the highlight
// lies behind text and mark.
TEST(TextField, MarkAndHighlightDrawBelowAndBehindTheText)
{
    auto row = std::make_shared<View>(makeRect(0, 0, 40, 30));
    auto field = label(makeRect(0, 16, 40, 14), "30");
    row->addSubview(field);
    field->setAlignment(TextAlignment::Right);
    field->setTextColor(Color::colorWithRGBA(0.9, 0, 0, 1));
    // Measured before the mark is set, as the baseline for where the text lies. Text and mark are
    // red and the highlight is blue, so their pixels can be told apart in one image.
    const QRect text = pixelBounds(renderWidget(*widgetOf(*field)), testing_support::isReddish);
    field->setMark(TextMark::Dot);
    QImage marked = renderWidget(*widgetOf(*field));
    EXPECT_GT(marked.height(), 14) << "the widget reaches below the frame for the mark";
    const QRect withMark = pixelBounds(marked, testing_support::isReddish);
    EXPECT_EQ(withMark.top(), text.top());
    EXPECT_GT(withMark.bottom(), text.bottom() + 1);
    // Cuts the text off by starting two rows below it, which leaves just the mark. The cut begins
    // at x 0, so horizontal positions still compare directly with the text's.
    const QRect dot
        = pixelBounds(marked.copy(0, text.bottom() + 2, marked.width(), marked.height()), testing_support::isReddish);
    // The text is aligned right, so a mark centred in the frame instead of under the text would
    // miss it. The tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(dot.center().x(), text.center().x(), 1.5);

    field->setHighlightColor(Color::colorWithRGBA(0, 0, 0.9, 1));
    const QRect behind = pixelBounds(renderWidget(*widgetOf(*field)), testing_support::isBluish);
    EXPECT_TRUE(behind.contains(text) && behind.bottom() > withMark.bottom()) << "behind text and mark";
    field->setMark(TextMark::None);
    field->setHighlightColor(std::nullopt);
    // Without mark and highlight the widget must shrink back to the frame's height of 14.
    EXPECT_EQ(renderWidget(*widgetOf(*field)).height(), 14);
}
