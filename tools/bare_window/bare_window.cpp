// bare_window: the floor under the game's memory. Opens a window of the given size with SDL's
// accelerated renderer (as the game does), clears and presents it for the given number of
// frames at 50 a second, and prints the process's peak resident memory (VmHWM) as the game's
// --mark-first-frame does, so that the two can be subtracted.
//   bare_window [WIDTHxHEIGHT=1280x720] [FRAMES=250]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  int w = 1280, h = 720, frames = 250;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: bare_window [WxH] [FRAMES]\n");
    return 2;
  }
  if (argc > 2) frames = std::atoi(argv[2]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  for (int i = 0; i < frames; ++i) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(i), 40, 60, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Delay(20);
  }
  long kb = -1;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
  }
  std::printf("peak memory %ld kB\n", kb);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
