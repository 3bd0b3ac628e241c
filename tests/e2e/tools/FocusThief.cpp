// A plain window that takes the keyboard focus and keeps it until it is
// ended: it plays "another application" in focus tests.
#include <SDL.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("focus thief", 0, 0, 200, 100, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_RaiseWindow(window);
    for (;;) {
        SDL_Event event;
        while (SDL_WaitEventTimeout(&event, 100)) {
            if (event.type == SDL_QUIT) {
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        }
    }
}
