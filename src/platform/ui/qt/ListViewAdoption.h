#pragma once

#include <memory>

class QListWidget;

namespace platform {

class ListView;

// A list view on a QListWidget of an interface file. The list keeps its place in its layout; the view's
// own widget takes that place and holds the list.
std::shared_ptr<ListView> adoptListView(QListWidget* list);

} // namespace platform
