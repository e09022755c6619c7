#pragma once

#include "View.h"
#include "ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class Bundle;
class Button;
class TextField;

// An interface file of the resources (a Qt Designer .ui file, "Main" is :/ui/Main.ui). A scene names its
// controller class; outlets are the widgets' object names and actions are named in the file.
class Storyboard {
public:
    static std::shared_ptr<Storyboard> storyboardWithName(const std::string& name, Bundle* bundle);

    // A controller of the scene's class with its view loaded and outlets connected; nullptr when the
    // scene is missing or its class is not registered.
    std::shared_ptr<ViewController> instantiateControllerWithIdentifier(const std::string& identifier) const;

    // What a controller class gives the loader: how to make one, and how to connect an outlet.
    struct ControllerClass {
        std::function<std::shared_ptr<ViewController>()> make;
        // Called for each outlet of the scene with the control of that object name.
        std::function<void(ViewController&, const std::string& outlet, const std::shared_ptr<View>& control)> connect;
    };
    static void registerControllerClass(const std::string& className, ControllerClass controllerClass);

    struct Impl;

private:
    explicit Storyboard(std::unique_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

} // namespace platform
