/*
 * Wraps SDL's clipboard calls, each behind a check that the video subsystem is running.
 */
#include "platform/backends/sdl/clipboard.h"

#include "platform/log.h"

#include <SDL.h>

namespace fw::engine {

bool Clipboard::Available() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool Clipboard::HasText() {
    return Available() && SDL_HasClipboardText() == SDL_TRUE;
}

std::string Clipboard::GetText() {
    if (!Available()) return {};
    char* text = SDL_GetClipboardText();
    // SDL allocated the text, so it is copied before SDL_free releases it.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool Clipboard::SetText(const std::string& text) {
    if (!Available()) return false;
    // SDL takes a C string, so the text ends at its first NUL.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Clipboard: the text could not be copied: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace fw::engine
