// web_icon ART.svg SIZE OUT.png: a square icon of SIZE pixels, the picture on the game's warm
// red, inside the middle 60% (a launcher may cut a maskable icon down to its central circle).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: web_icon ART.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "web_icon: size %s out of range\n", argv[2]);
    return 2;
  }
  const int art = size * 60 / 100;
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* pic = rw ? IMG_LoadSizedSVG_RW(rw, art, art) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!pic) {
    std::fprintf(stderr, "web_icon: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0xc8, 0x43, 0x2e, 0xff));
  SDL_Rect at{(size - pic->w) / 2, (size - pic->h) / 2, pic->w, pic->h};
  SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(pic, nullptr, icon, &at);
  int rc = IMG_SavePNG(icon, argv[3]) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "web_icon: cannot write %s: %s\n", argv[3], IMG_GetError());
  SDL_FreeSurface(pic);
  SDL_FreeSurface(icon);
  return rc;
}
