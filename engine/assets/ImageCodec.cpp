/*
 * Turns encoded image bytes into RGBA8 textures and RGBA8 pixels back into PNG, working in memory
 * throughout. Decoding checks for the PNG signature first and hands such data to PngDecoder; other
 * input becomes an SDL surface, is converted to RGBA32 if needed, and is copied into tightly
 * packed rows. Encoding wraps the caller's pixels in a surface and collects SDL_image's output in
 * a vector.
 */
#include "engine/assets/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/assets/PngDecoder.h"

namespace eng {

std::shared_ptr<Texture> ImageCodec::DecodeRgba(std::span<const uint8_t> encoded, const std::string& name,
                                                std::string& error) {
  // The upper bound is the largest int: SDL_RWFromConstMem takes an int size, so the cast below
  // cannot turn negative.
  if (encoded.empty() || encoded.size() > 0x7FFFFFFF) {
    error = "empty image data";
    return nullptr;
  }
  if (PngDecoder::IsPng(encoded)) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!PngDecoder::DecodeRgba(encoded, w, h, pixels, error)) return nullptr;
    return std::make_shared<Texture>(w, h, std::move(pixels), name);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  // The 1 hands rw over to IMG_Load_RW, which closes it on success and failure alike.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("cannot decode image: ") + IMG_GetError();
    return nullptr;
  }
  // PNGs with alpha load as RGBA32 already; convert only what does not.
  SDL_Surface* rgba = loaded;
  // The loaded surface is freed even if the conversion fails, so from here on rgba is the only
  // surface left to release.
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    error = std::string("cannot convert image: ") + SDL_GetError();
    return nullptr;
  }
  const int w = rgba->w, h = rgba->h;
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  std::vector<uint8_t> pixels;
  // SDL may pad rows. An image 3 pixels wide needs 12 bytes a row; with a pitch of 16 each row is
  // copied alone, leaving out the 4 bytes of padding.
  if (static_cast<size_t>(rgba->pitch) == rowBytes) {
    pixels.assign(src, src + rowBytes * h);  // one copy, no zero-fill first
  } else {
    pixels.reserve(rowBytes * h);
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = src + static_cast<size_t>(y) * rgba->pitch;
      pixels.insert(pixels.end(), row, row + rowBytes);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return std::make_shared<Texture>(w, h, std::move(pixels), name);
}

std::vector<uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return {};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  std::vector<uint8_t> out;
  // Write into a growing memory stream: SDL has no such RWops, so we provide one.
  SDL_RWops* rw = SDL_AllocRW();
  rw->hidden.unknown.data1 = &out;
  rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
    auto* vec = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(ptr);
    vec->insert(vec->end(), p, p + size * num);
    return num;
  };
  // Writes only append, so the current position and the end are both the vector's size; absolute
  // seeks are refused.
  rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
    auto* vec = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(vec->size()) : -1;
  };
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  // The 1 closes rw through the lambda above, which frees it. The surface only borrows the
  // caller's pixels, so freeing it leaves them alone.
  const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
  SDL_FreeSurface(surface);
  if (!ok) out.clear();
  return out;
}

}  // namespace eng
