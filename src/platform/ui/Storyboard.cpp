#include "Storyboard.h"

#include "Button.h"
#include "ListView.h"
#include "TextField.h"
#include <platform/ui/PopUpButton.h>
#include <platform/ui/qt/ListViewAdoption.h>
#include <platform/ui/qt/PopUpButtonAdoption.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QUiLoader>

namespace platform {

namespace {

    // The controller classes that the program registered at start, by the names the interface files give.
    std::map<std::string, Storyboard::ControllerClass> controllerClasses;

    // The facade control for a widget of a kind that an outlet can hold, or nullptr for containers and the rest.
    std::shared_ptr<View> adoptControl(QWidget* widget)
    {
        if (auto* list = qobject_cast<QListWidget*>(widget))
            return adoptListView(list);
        if (auto* comboBox = qobject_cast<QComboBox*>(widget))
            return adoptPopUpButton(comboBox);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return adoptButton(button);
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget))
            return adoptTextField(widget);
        return nullptr;
    }

    struct SceneWiring {
        View& root;
        ViewController& controller;
        const Storyboard::ControllerClass& controllerClass;

        // Controls inside plain containers are outlets too; a control's own inner widgets are not.
        void connectControls(QWidget* parent) const
        {
            // A snapshot: adopting a list puts a new widget in its place.
            const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* child : children) {
                std::shared_ptr<View> control = child->objectName().isEmpty() ? nullptr : adoptControl(child);
                if (!control) {
                    connectControls(child);
                    continue;
                }
                // The window's view hierarchy owns the controls; the controller's outlets only point at them.
                root.addSubview(control);
                const QString action = child->property("action").toString();
                if (auto actionControl = std::dynamic_pointer_cast<Control>(control);
                    actionControl && !action.isEmpty()) {
                    actionControl->setTarget(controller.weak_from_this());
                    actionControl->setAction(Selector::named(action.toStdString()));
                }
                if (controllerClass.connect)
                    controllerClass.connect(controller, child->objectName().toStdString(), control);
            }
        }
    };

} // namespace

struct Storyboard::Impl {
    QByteArray contents;
};

Storyboard::Storyboard(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const std::string& name, Bundle*)
{
    // Every bundle's interface files are compiled into the one executable.
    QFile file(QStringLiteral(":/ui/%1.ui").arg(QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->contents = file.readAll();
    return std::shared_ptr<Storyboard>(new Storyboard(std::move(impl)));
}

std::shared_ptr<ViewController> Storyboard::instantiateControllerWithIdentifier(const std::string& identifier) const
{
    // Each controller gets widgets of its own, so the file is read anew every time.
    QBuffer buffer(&impl_->contents);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader loader;
    std::unique_ptr<QWidget> scene(loader.load(&buffer));
    if (!scene || scene->objectName() != QString::fromStdString(identifier))
        return nullptr;
    auto found = controllerClasses.find(scene->property("controllerClass").toString().toStdString());
    if (found == controllerClasses.end() || !found->second.make)
        return nullptr;
    std::shared_ptr<ViewController> controller = found->second.make();
    if (!controller)
        return nullptr;

    QWidget* sceneWidget = scene.release();
    std::shared_ptr<View> root = adoptView(sceneWidget, WidgetOwnership::View);
    controller->setView(root);
    SceneWiring { *root, *controller, found->second }.connectControls(sceneWidget);
    controller->viewDidLoad();
    return controller;
}

void Storyboard::registerControllerClass(const std::string& className, ControllerClass controllerClass)
{
    controllerClasses[className] = std::move(controllerClass);
}

} // namespace platform
