/*
 * Shows a vector of items as rows of a QListWidget, which sits in the layout of a container widget
 * so that another list can take its place. attach() connects a list's selection and check marks to
 * the control's action, and adoptListView uses it again for a list that already stands in a
 * window. Filling the list and selecting from code block the list's signals and send no action,
 * while setChecked lets them through.
 */
#include "ListView.h"

#include <platform/core/LocalizedString.h>
#include <platform/graphics/qt/QtConversions.h>
#include <platform/ui/qt/ListViewAdoption.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform {

struct ListView::State {
    // Row n shows items[n] after setItems; a newly adopted list can have rows while this is still
    // empty, hence the index test in the check handler.
    std::vector<ListItem> items;
    QPointer<QListWidget> list;
    QMetaObject::Connection selectionConnection;
    QMetaObject::Connection checkConnection;

    void attach(ListView& view, QListWidget* newList)
    {
        // Without this a replaced list would stay connected to the view; on the first call both
        // handles are empty and nothing happens.
        QObject::disconnect(selectionConnection);
        QObject::disconnect(checkConnection);
        list = newList;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        selectionConnection
            = QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&view] { view.sendAction(); });
        checkConnection = QObject::connect(list, &QListWidget::itemChanged, list, [this, &view](QListWidgetItem* row) {
            const int index = list->row(row);
            // itemChanged also reports a new text or icon, so only a difference from the stored
            // value counts: false stored and the row ticked stores true and sends the action, and
            // a later text change finds true on both sides and stops.
            if (index < 0 || static_cast<std::size_t>(index) >= items.size() || !items[index].checked)
                return;
            const bool checked = row->checkState() == Qt::Checked;
            if (*items[index].checked == checked)
                return;
            items[index].checked = checked;
            view.sendAction();
        });
    }
};

namespace {

    QPixmap swatchOf(const Color& color, int size)
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color));
        // The margin of one pixel keeps the smoothed edge inside the pixmap: a size of 16 gives a
        // square of 14.
        painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 2, 2);
        return pixmap;
    }

} // namespace

ListView::ListView(Rect frame)
    : Control(frame)
    , state_(std::make_unique<State>())
{
    QWidget* container = widgetOf(*this);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(container);
    layout->addWidget(list);
    state_->attach(*this, list);
}

ListView::~ListView()
{
    // The list goes with the view's widget after this body; a selection signal from its teardown must not
    // reach a view that is half gone.
    QObject::disconnect(state_->selectionConnection);
    QObject::disconnect(state_->checkConnection);
}

void ListView::setChecked(std::size_t index, bool checked)
{
    // The list's signals are not blocked here, so the check handler updates the stored item and
    // sends the action as for a user's tick. An index past the end does nothing.
    if (index < static_cast<std::size_t>(state_->list->count()))
        state_->list->item(static_cast<int>(index))->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ListView::setItems(const std::vector<ListItem>& items)
{
    state_->items = items;
    // Clearing and filling would otherwise report selection and check changes as if the user had
    // made them.
    QSignalBlocker blocker(state_->list.data());
    state_->list->clear();
    for (const ListItem& item : items) {
        QString text = QString::fromStdString(item.text);
        if (item.marked)
            text = QString::fromStdString(platform::localizedString("%1 (missing)")).arg(text);
        auto* row = new QListWidgetItem(text, state_->list);
        if (item.marked)
            row->setForeground(state_->list->palette().brush(QPalette::Disabled, QPalette::Text));
        // A row shows a box only once it has a check state, so an item without a checked value
        // gets none.
        if (item.checked) {
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(*item.checked ? Qt::Checked : Qt::Unchecked);
        }
        if (item.swatch)
            row->setIcon(swatchOf(*item.swatch, state_->list->fontMetrics().height()));
    }
}

const std::vector<ListItem>& ListView::items() const { return state_->items; }

std::optional<std::size_t> ListView::selectedIndex() const
{
    const QModelIndexList rows = state_->list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(rows.first().row());
}

void ListView::setSelectedIndex(std::optional<std::size_t> index)
{
    // An index past the end counts as no selection: with three rows, 3 clears it.
    QSignalBlocker blocker(state_->list.data());
    if (index && *index < static_cast<std::size_t>(state_->list->count())) {
        state_->list->setCurrentRow(static_cast<int>(*index));
        return;
    }
    state_->list->clearSelection();
    state_->list->setCurrentRow(-1);
}

std::shared_ptr<ListView> adoptListView(QListWidget* list)
{
    auto view = std::make_shared<ListView>();
    QWidget* container = widgetOf(*view);
    QWidget* parent = list->parentWidget();
    // The layout hands back the item that held the list, now ours to delete; the list itself lives
    // on. Null means that no layout held it, and the container then takes over the list's parent
    // and position, before the list moves.
    QLayoutItem* replaced = parent && parent->layout() ? parent->layout()->replaceWidget(list, container) : nullptr;
    if (replaced) {
        delete replaced;
    } else {
        container->setParent(parent);
        container->setGeometry(list->geometry());
    }
    QListWidget* ownList = view->listState().list;
    // The container's layout takes the adopted list in place of the view's own, which only then
    // can be deleted.
    delete container->layout()->replaceWidget(ownList, list);
    delete ownList;
    view->listState().attach(*view, list);
    // From now on the window's widget tree holds the container where the list stood.
    view->impl().adopted = true;
    view->impl().ownership = WidgetOwnership::WidgetTree;
    return view;
}

} // namespace platform
