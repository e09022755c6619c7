#pragma once

#include "View.h"
#include <platform/core/Geometry.h>
#include <platform/graphics/AttributedString.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A span of a text view's text that is a link, and the address it leads to. The range counts UTF-16 code
// units, as AttributedString's ranges do.
struct TextLink {
    Range range;
    std::string address;
    bool operator==(const TextLink&) const = default;
};

// Text of several lines, wrapped at the view's width; a text taller than the view scrolls. Always plain
// text: nothing in it is read as markup. The spans given as links are underlined and clickable, and a
// click hands the link's address, exactly as given, to the link handler; nothing is opened by the view.
class TextView : public View {
public:
    explicit TextView(Rect frame = {});
    ~TextView() override;

    void setAttributedString(const AttributedString& text, const std::vector<TextLink>& links = {});
    const AttributedString& attributedString() const;
    const std::vector<TextLink>& links() const;
    // The height the whole text takes at the view's width.
    double fittingHeight() const;

    void setLinkHandler(std::function<void(const std::string& address)> handler);
    // A click on the link with this index, as the user's would be.
    void clickLink(std::size_t index);

    std::string className() const override { return "TextView"; }

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace platform
