#include "Window.h"

#include <platform/defaults/qt/Appearance.h>
#include <platform/ui/qt/MenuPalette.h>
#include <platform/ui/qt/NarrowLayout.h>
#include <platform/ui/qt/ScreenWorkArea.h>
#include <platform/ui/qt/WidgetAdoption.h>
#include <platform/ui/qt/WindowImpl.h>
#include <platform/ui/qt/WindowWidget.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {
    // Between a popped-up window and the window it stands beside.
    constexpr int besideGap = 2;
    // What a window manager's title bar and borders take, at most, around a window's own size.
    constexpr int decoration = 48;
}

// A window larger than the screen's work area (the preferences at a 20-point desktop font on a 1280 × 800
// screen) shows its content in a scrolled area of the work area's size, so that every control stays reachable.
void Window::Impl::fitWorkArea()
{
    if (!content || scrollArea)
        return;
    QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry().adjusted(0, 0, -decoration, -decoration);
    QSize wanted = frame->sizeHint();
    auto fits = [&room](QSize size) { return size.width() <= room.width() && size.height() <= room.height(); };
    if (fits(wanted))
        return;
    // Only up and down scroll: content too wide for the screen beside a scroll bar narrows to it first.
    const int bar = frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, frame.get());
    if (wanted.width() + bar > room.width()) {
        const QMargins margins = frame->layout()->contentsMargins();
        narrowToWidth(*content, room.width() - bar - margins.left() - margins.right());
        wanted = frame->sizeHint();
        if (fits(wanted))
            return;
    }
    QLayout* layout = frame->layout();
    scrollArea = new QScrollArea;
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    // The layout gives back the item that held the content, which is ours to delete.
    delete layout->replaceWidget(content, scrollArea);
    scrollArea->setWidget(content);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frame->setMinimumSize(0, 0);
    frame->resize(std::min(wanted.width() + bar, room.width()), std::min(wanted.height(), room.height()));
    if (!(styleMask & StyleMaskResizable))
        frame->setFixedSize(frame->size());
}

Window::Window()
    : impl_(std::make_unique<Impl>())
{
}

Window::~Window()
{
    // The content's view owns its widget, so it leaves the frame before the frame goes.
    if (impl_->scrollArea)
        impl_->scrollArea->takeWidget();
    if (impl_->content) {
        impl_->frame->layout()->removeWidget(impl_->content);
        impl_->content->hide();
        impl_->content->setParent(nullptr);
    }
}

std::shared_ptr<Window> Window::windowWithContentViewController(const std::shared_ptr<ViewController>& controller)
{
    // The constructor is private, out of reach of make_shared. A shared_ptr has to own the window,
    // because makeKeyAndOrderFront calls shared_from_this.
    std::shared_ptr<Window> window(new Window());
    Impl& impl = *window->impl_;
    impl.controller = controller;
    // The callback refers to the Impl without owning the window, so it makes no ownership cycle.
    // The reference holds because the Impl stays at one heap address.
    impl.frame = std::make_unique<WindowWidget>([&impl] { impl.willClose(); });
    auto* layout = new QVBoxLayout(impl.frame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    if (controller && controller->view()) {
        impl.content = widgetOf(*controller->view());
        layout->addWidget(impl.content);
    }
    return window;
}

void Window::setTitle(const std::string& title) { impl_->frame->setWindowTitle(QString::fromStdString(title)); }

std::string Window::title() const { return impl_->frame->windowTitle().toStdString(); }

unsigned Window::styleMask() const { return impl_->styleMask; }

void Window::setStyleMask(unsigned mask)
{
    impl_->styleMask = mask;
    // Without the resizable flag the window keeps the size its content asks for; the desktop's window
    // manager sees equal minimum and maximum sizes and offers no resizing.
    QLayout* layout = impl_->frame->layout();
    if (mask & StyleMaskResizable) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        impl_->frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (impl_->scrollArea) {
        // Scrolled, it keeps the size that the work area left it.
        impl_->frame->setFixedSize(impl_->frame->size());
    } else {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    layout->activate();
}

void Window::makeKeyAndOrderFront(Object*)
{
    WindowWidget& frame = *impl_->frame;
    if (!frame.isVisible() && impl_->controller)
        impl_->controller->viewWillAppear();
    impl_->fitWorkArea();
    impl_->onScreen = shared_from_this();
    frame.show();
    frame.raise();
    frame.activateWindow();
}

void Window::popUpBesideView(const View& view)
{
    WindowWidget& frame = *impl_->frame;
    frame.setWindowFlags(Qt::Popup);
    frame.setPalette(menuPalette(currentAppearanceIsDark()));
    frame.setBackgroundRole(QPalette::Base);
    frame.setAutoFillBackground(true);
    // A view made in code has no layout to ask for its size: it keeps its frame's.
    if (impl_->content && !impl_->content->layout())
        impl_->content->setFixedSize(impl_->content->size());
    frame.adjustSize();
    QWidget* anchor = widgetOf(view);
    QScreen* screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? ScreenWorkArea::of(*screen) : QRect(0, 0, frame.width(), frame.height());
    QPoint where = room.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (anchor && anchor->isVisible()) {
        const QRect beside = anchor->window()->frameGeometry();
        const int right = beside.right() + 1 + besideGap;
        const int left = beside.left() - besideGap - frame.width();
        // On the side the interface reads towards, where there is room for it.
        const bool rightFits = right + frame.width() <= room.right() + 1;
        const bool leftFirst = QGuiApplication::isRightToLeft() && left >= room.left();
        const int x = rightFits && !leftFirst ? right : left;
        const int y = std::clamp(anchor->mapToGlobal(QPoint(0, 0)).y(), room.top(),
            std::max(room.top(), room.bottom() + 1 - frame.height()));
        where = QPoint(std::max(x, room.left()), y);
    }
    frame.move(where);
    makeKeyAndOrderFront(nullptr);
}

void Window::close() { impl_->frame->close(); }

bool Window::isVisible() const { return impl_->frame->isVisible(); }

const std::shared_ptr<ViewController>& Window::contentViewController() const { return impl_->controller; }

QImage Window::Impl::image(double scale) const
{
    frame->ensurePolished();
    frame->layout()->activate();
    // A window never shown has not been given its size yet.
    if (!frame->isVisible() && !frame->testAttribute(Qt::WA_Resized))
        frame->adjustSize();
    // The image has scaled pixels but is painted in the frame's own coordinates, thanks to the
    // device pixel ratio: a 200 by 100 frame at scale 2 gives 400 by 200 pixels.
    QImage image(frame->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, which would show wherever the frame paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    frame->render(&painter);
    return image;
}

bool Window::writePng(const std::string& path, double scale) const
{
    // A scale of zero or less returns false before anything is rendered; a failed save returns
    // false too.
    return scale > 0 && impl_->image(scale).save(QString::fromStdString(path), "PNG");
}

} // namespace platform
