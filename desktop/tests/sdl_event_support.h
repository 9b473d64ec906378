// SDL events as a keyboard sends them, for the tests of the window's input handling.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace orvane {

inline SDL_Event key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

inline SDL_Event typed(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
  return event;
}

// What SDL sends for one typed character: the key's press, its text, its release.
inline std::vector<SDL_Event> typing(SDL_Scancode scancode, const char* text, SDL_Keycode sym = SDLK_UNKNOWN,
                                     Uint16 mod = KMOD_NONE) {
  return {key(SDL_KEYDOWN, scancode, sym, mod), typed(text), key(SDL_KEYUP, scancode, sym, mod)};
}

}  // namespace orvane
