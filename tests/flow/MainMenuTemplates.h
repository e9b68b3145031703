#pragma once
#include <string>

#include "flow/Information.h"
#include "flow/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"

// Test templates for the main menu that the game's own template does not carry: MainMenu,
// which takes buttons only after its intro, and the combined help and about panel.
namespace MainMenuTemplates {

// A button of a test screen: a touch box that sends "ButtonMessage" to the screen.
inline void addButton(GameObject* screen, const std::string& name, float x) {
    GameObject* b = GameObject::Create(name, screen->transform());
    b->transform()->SetLocalPosition({x, 0, 0});
    b->AddComponent<UIBoxCollider>()->size = Vector3(100, 60, 0);
    UIButtonMessage* message = b->AddComponent<UIButtonMessage>();
    message->target = screen;
    message->functionName = "ButtonMessage";
}

// A main menu with MainMenu and a half-second intro that reports its end by name, and an
// information panel with two buttons.
inline const Template* mainMenuTemplate() {
    static const Template* t = Template::Register("test.MainMenu", [] {
        GameObject* screen = GameObject::Create("MainMenu");
        screen->AddComponent<MainMenu>();
        TweenScale* intro = screen->AddComponent<TweenScale>();
        intro->from = Vector3(0.5f, 0.5f, 1);
        intro->duration = 0.5f;
        intro->eventReceiver = screen;
        intro->callWhenFinished = "AnimateFinished";
        addButton(screen, "StartGame", -300);
        addButton(screen, "SetAnOption", -150);
        addButton(screen, "HelpAbout", 0);
        addButton(screen, "ExitGame", 150);
        return screen;
    });
    return t;
}
inline const Template* informationTemplate() {
    static const Template* t = Template::Register("test.Information", [] {
        GameObject* screen = GameObject::Create("Information");
        screen->AddComponent<Information>();
        addButton(screen, "Close", 0);
        addButton(screen, "Other", 200);
        return screen;
    });
    return t;
}

}  // namespace MainMenuTemplates
