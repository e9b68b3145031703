/*
 * Swaps the panel for the main menu on the first button message.
 */
#include "flow/Information.h"

#include "flow/UIManager.h"

Information::Information() {
    RegisterMethod("ButtonMessage", &Information::ButtonMessage);
}

void Information::ButtonMessage() {
    if (!canClick) return;
    // A second press in the same frame still finds the object, hence the flag.
    canClick = false;
    Object::Destroy(gameObject());
    if (UIManager* ui = UIManager::UIManagerScript.get()) {
        ui->ShowBackGround(0, 0.0f);
        ui->ShowGameMenu();
    }
}
