/*
 * Shows styled, wrapped text with clickable spans in a QTextBrowser. setAttributedString cuts the
 * text into pieces of one format and inserts them one by one, giving a linked piece its link's
 * index as anchor. A click brings that index back through anchorClicked to clickLink, which looks
 * up the address in State and calls the handler. The links kept in State must therefore be the
 * ones the document was built from.
 */
#include "TextView.h"

#include <platform/graphics/qt/QtConversions.h>
#include <platform/ui/qt/ViewImpl.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {
    QTextBrowser* makeBrowser()
    {
        auto browser = new QTextBrowser;
        // Links go to the handler only; the browser never follows one, nor loads anything.
        browser->setOpenLinks(false);
        browser->setOpenExternalLinks(false);
        browser->setUndoRedoEnabled(false);
        browser->setFrameShape(QFrame::NoFrame);
        browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        browser->setContextMenuPolicy(Qt::NoContextMenu);
        // Without a margin the text starts at the view's edge and fittingHeight counts nothing but
        // text.
        browser->document()->setDocumentMargin(0);
        // This and the style sheet let what lies behind the view show through.
        browser->viewport()->setAutoFillBackground(false);
        browser->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
        return browser;
    }
}

struct TextView::State {
    AttributedString text;
    std::vector<TextLink> links;
    std::function<void(const std::string&)> handler;
    // Being the last member it is destroyed first, which ends the click connection before the
    // handler and links go.
    QObject signalContext;
};

TextView::TextView(Rect frame)
    : View(frame, std::make_unique<View::Impl>(makeBrowser()))
    , state_(std::make_unique<State>())
{
    auto browser = qobject_cast<QTextBrowser*>(impl().widget);
    // The address travels as the link's index, so that it comes back exactly as it was given.
    QObject::connect(browser, &QTextBrowser::anchorClicked, &state_->signalContext, [this](const QUrl& url) {
        bool ok = false;
        const auto index = url.toString().toULongLong(&ok);
        // An anchor that is not a number is ignored.
        if (ok)
            clickLink(static_cast<std::size_t>(index));
    });
}

TextView::~TextView() = default;

// Built from plain text pieces with their formats: the document never reads markup.
void TextView::setAttributedString(const AttributedString& text, const std::vector<TextLink>& links)
{
    state_->text = text;
    state_->links = links;
    auto browser = qobject_cast<QTextBrowser*>(impl().widget);
    if (!browser)
        return;
    const QString whole = toQString(text.string());
    const auto length = static_cast<std::size_t>(whole.size());
    // Places where the format may change, sorted and without duplicates. A text of 11 with a link
    // at 6 of length 5 gives 0, 6, 11, so two pieces. Positions past the end are clamped to it.
    // Empty text leaves the single cut 0 and no pieces.
    std::set<std::size_t> cuts { 0, length };
    for (const AttributedString::Run& run : text.runs())
        cuts.insert(std::min(run.range.location, length));
    for (const TextLink& link : links) {
        cuts.insert(std::min(link.range.location, length));
        cuts.insert(std::min(link.range.location + link.range.length, length));
    }
    QTextDocument* document = browser->document();
    document->clear();
    QTextCursor cursor(document);
    for (auto cut = cuts.begin(); std::next(cut) != cuts.end(); ++cut) {
        const std::size_t start = *cut;
        const std::size_t end = *std::next(cut);
        const TextAttributes attributes = text.attributesAtIndex(start);
        QTextCharFormat format;
        if (attributes.font)
            format.setFont(toQFont(*attributes.font));
        if (attributes.foregroundColor)
            format.setForeground(toQColor(*attributes.foregroundColor));
        // Where links overlap, the first in the list wins. An empty range matches nothing.
        auto link = std::find_if(links.begin(), links.end(), [start](const TextLink& candidate) {
            return start >= candidate.range.location && start < candidate.range.location + candidate.range.length;
        });
        if (link != links.end()) {
            format.setAnchor(true);
            format.setAnchorHref(QString::number(link - links.begin()));
            // Has to follow setFont, which sets the underline too and would undo this.
            format.setFontUnderline(true);
        }
        cursor.insertText(whole.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start)), format);
    }
    // Brings the view back to the top after the text is replaced.
    browser->moveCursor(QTextCursor::Start);
}

const AttributedString& TextView::attributedString() const { return state_->text; }

const std::vector<TextLink>& TextView::links() const { return state_->links; }

// Lays the document out at the frame's width, so the result follows the current frame and text. It
// is rounded up to keep the last line from losing a fraction. Gives 0 without a browser.
double TextView::fittingHeight() const
{
    auto browser = qobject_cast<QTextBrowser*>(impl().widget);
    if (!browser)
        return 0;
    QTextDocument* document = browser->document();
    document->setTextWidth(frame().size.width);
    return std::ceil(document->documentLayout()->documentSize().height());
}

void TextView::setLinkHandler(std::function<void(const std::string& address)> handler)
{
    state_->handler = std::move(handler);
}

// An index past the end, or no handler, makes this do nothing.
void TextView::clickLink(std::size_t index)
{
    if (index < state_->links.size() && state_->handler)
        state_->handler(state_->links[index].address);
}

} // namespace platform
