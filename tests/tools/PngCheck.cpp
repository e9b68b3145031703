// png_check FILE: reads a PNG and prints what the screen tests judge a picture by, one field a
// line: "size WxH", "lit F" (the share of pixels brighter than near-black), "colours N" (how
// many different colours, each channel in steps of 8) and "mean R G B" (0 to 255).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <unordered_set>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_check FILE\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) return 1;
    long lit = 0;
    double sum[3] = {0, 0, 0};
    std::unordered_set<unsigned> colours;
    for (int y = 0; y < image->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        for (int x = 0; x < image->w; ++x) {
            const Uint8* p = row + x * 4;
            if (p[0] > 24 || p[1] > 24 || p[2] > 24) ++lit;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    }
    const double n = static_cast<double>(image->w) * image->h;
    std::printf("size %dx%d\nlit %.3f\ncolours %zu\nmean %.0f %.0f %.0f\n", image->w, image->h,
                lit / n, colours.size(), sum[0] / n, sum[1] / n, sum[2] / n);
    SDL_FreeSurface(image);
    return 0;
}
