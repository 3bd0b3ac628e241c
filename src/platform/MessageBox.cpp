/*
 * Shows OK and Yes/No boxes through SDL, parented to the window registered by SetMessageBoxOwner.
 * The headless flag and the owner are atomics set through their setters. In headless mode, or when
 * SDL cannot show the box, the text goes to stderr instead. A Yes/No question then takes the
 * caller's unattended answer.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

#include "platform/GameWindow.h"

namespace {
std::atomic<bool> g_bHeadless{false};
std::atomic<cGameWindow*> g_pOwner{nullptr};

SDL_Window* OwnerWindow() {
    cGameWindow* owner = g_pOwner.load();
    return owner ? static_cast<SDL_Window*>(owner->NativeWindow()) : nullptr;
}

// These ids are what SDL_ShowMessageBox writes into the pressed value, so they decide the answer.
enum { kButtonNo = 0, kButtonYes = 1, kButtonOk = 2 };
}  // namespace

void SetMessageBoxHeadless(bool headless) { g_bHeadless = headless; }
void SetMessageBoxOwner(cGameWindow* owner) { g_pOwner = owner; }

void ShowMessageBoxOk(const std::string& textUtf8, const std::string& captionUtf8, bool error) {
    if (g_bHeadless) {
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
        return;
    }
    // The single button takes both Return and Escape, so either key closes the box.
    SDL_MessageBoxButtonData button{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    kButtonOk, "OK"};
    SDL_MessageBoxData data{error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                            OwnerWindow(), captionUtf8.c_str(), textUtf8.c_str(), 1, &button, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
}

namespace {
bool Unattended(const std::string& textUtf8, const std::string& captionUtf8, bool answer) {
    // The answer taken is printed after the question, so stderr shows what was decided.
    std::fprintf(stderr, "[%s] %s\n-> %s\n", captionUtf8.c_str(), textUtf8.c_str(), answer ? "Yes" : "No");
    return answer;
}
}  // namespace

bool ShowMessageBoxYesNo(const std::string& textUtf8, const std::string& captionUtf8, bool returnMeansYes,
                         bool unattendedAnswer) {
    if (g_bHeadless) return Unattended(textUtf8, captionUtf8, unattendedAnswer);
    const Uint32 returnKey = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | (returnMeansYes ? 0u : returnKey), kButtonNo, "No"},
        {returnMeansYes ? returnKey : 0u, kButtonYes, "Yes"},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_WARNING, OwnerWindow(), captionUtf8.c_str(), textUtf8.c_str(),
                            2, buttons, nullptr};
    int pressed = kButtonNo;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return Unattended(textUtf8, captionUtf8, unattendedAnswer);
    // Only kButtonYes counts as Yes; any other value reported counts as No.
    return pressed == kButtonYes;
}
