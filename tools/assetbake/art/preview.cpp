// artpreview: writes every sprite as PNG and every sound as WAV into a folder, with the contact
// sheet and a mock-up of the board on each wallpaper for each skin, to judge the art by eye.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "Art.h"
#include "BallArt.h"
#include "Draw.h"
#include "Palette.h"
#include "TubeArt.h"
#include "WallpaperArt.h"

namespace {

// The board as the game lays it out: five tubes a row, 100 wide with 100 between them.
void DrawBoard(cairo_t* cr, const std::map<std::string, const art::SpriteOut*>& byName, int theme, int ballSkin,
               int tubeSkin) {
  art::DrawWallpaper(cr, theme);
  auto paint = [&](const std::string& name, double x, double y, double w, double h) {
    // at() throws for a name that was not generated, so a missing sprite ends the run instead of
    // leaving a gap.
    const art::SpriteOut* s = byName.at(name);
    cairo_surface_t* surf = art::SpriteToSurface(*s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / s->width, h / s->height);
    cairo_set_source_surface(cr, surf, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surf);
  };
  // Runs on from tube to tube, so the first holds colours 0 to 3 from the bottom up, the second 4
  // to 7, the third 8, 9, 0 and 1.
  int colour = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Tubes start at x 90, 290, 490, 690 and 890; the last ends at 990, which leaves 90 on both
      // sides.
      const double x = 90 + col * 200, y = 560 + row * 420;
      const std::string t = "Tube_" + std::to_string(tubeSkin);
      // Only the first tube shows the halo. It reaches 15 units past the glass on each side and is
      // painted first so that it lies behind.
      if (row == 0 && col == 0) paint(t, x - 15, y - 15, 130, 370);
      paint(t + "_Back", x, y, 100, 340);
      // The last row holds the special cases: its fourth tube is full and corked, its fifth is
      // empty.
      const int count = (row == 2 && col >= 3) ? (col == 3 ? 4 : 0) : 4;
      for (int i = 0; i < count; ++i) {
        // Ball 100 has one picture, used whatever the ball skin, and colour does not advance for
        // it.
        const int c = (row == 2 && col == 3) ? 100 : (colour++ % 10);
        const std::string name = c == 100 ? "Ball_0_100" : "Ball_" + std::to_string(ballSkin) + "_" + std::to_string(c);
        // Ball 0 spans y + 261 to y + 336, 4 units above the tube's bottom, and ball 3 starts at y
        // + 36. The front is painted after the balls so that the glass lies over them.
        paint(name, x + 12.5, y + 336 - 75 * (i + 1), 75, 75);
      }
      paint(t + "_Front", x, y, 100, 340);
      if (row == 2 && col == 3) {
        const double cork = art::kCorkSize.at(tubeSkin);
        // Centres the cork on the tube and lets 35 percent of it stand above the rim: a size of 80
        // would reach from y - 28 to y + 52.
        paint(t + "_Cork", x + 50 - cork / 2, y - cork * 0.35, cork, cork);
      }
    }
  }
}


// Draws a sprite stretched to w x h units; a sprite with borders is drawn as a 9-slice.
void Paint(cairo_t* cr, const art::SpriteOut& s, double x, double y, double w, double h) {
  cairo_surface_t* surf = art::SpriteToSurface(s);
  const art::SpriteBorder b = s.border;
  const double ppu = s.pixelsPerUnit;
  // Source cuts are in pixels, destination cuts in canvas units. Dividing the borders by ppu keeps
  // the corners at their native size however far the middle is stretched: a border of 40 pixels at
  // 2 pixels per unit takes 20 units.
  const double sx[4] = {0, double(b.left), double(s.width - b.right), double(s.width)};
  const double sy[4] = {0, double(b.top), double(s.height - b.bottom), double(s.height)};
  const double dx[4] = {x, x + b.left / ppu, x + w - b.right / ppu, x + w};
  const double dy[4] = {y, y + b.top / ppu, y + h - b.bottom / ppu, y + h};
  const bool sliced = b.left || b.right || b.top || b.bottom;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const double srcW = sliced ? sx[i + 1] - sx[i] : s.width, srcH = sliced ? sy[j + 1] - sy[j] : s.height;
      const double dstW = sliced ? dx[i + 1] - dx[i] : w, dstH = sliced ? dy[j + 1] - dy[j] : h;
      // A side without a border gives an empty cell, and a target narrower than its two borders
      // gives a negative middle. Both are skipped, since a scale of zero would put the cairo
      // context into an error state.
      if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, sliced ? dx[i] : x, sliced ? dy[j] : y, dstW, dstH);
      cairo_clip(cr);
      cairo_translate(cr, sliced ? dx[i] : x, sliced ? dy[j] : y);
      cairo_scale(cr, dstW / srcW, dstH / srcH);
      // The origin is now the cell's own corner, so the image is shifted back by the cell's start
      // in pixels; the clip hides the other cells.
      cairo_set_source_surface(cr, surf, sliced ? -sx[i] : 0, sliced ? -sy[j] : 0);
      // Repeats the edge pixels outside the image, so scaling does not blend its border with
      // transparency. The setting belongs to the source just set, so it must follow that call.
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_paint(cr);
      cairo_restore(cr);
      // Without borders the first pass has drawn the whole image; the jump leaves both loops and
      // still reaches the release of the surface.
      if (!sliced) goto done;
    }
done:
  cairo_surface_destroy(surf);
}

void Text(cairo_t* cr, const char* text, double cx, double cy, double size, art::Rgb c, bool bold = true) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Centres the visible ink, not the baseline: with y_bearing -30 and height 30, a cy of 100 puts
  // the baseline at 115. Font and size must be set before measuring.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  art::SetSource(cr, c);
  cairo_show_text(cr, text);
}

// A pop-up panel, the game's HUD and the guess-ball cups laid over the game board, as a player sees them.
void DrawScreens(cairo_t* cr, const std::map<std::string, const art::SpriteOut*>& n) {
  auto P = [&](const char* name, double x, double y, double w, double h) { Paint(cr, *n.at(name), x, y, w, h); };
  const art::Rgb white{1, 1, 1}, dark = art::Hex(0x37474F);
  // Screen 1: the game with its HUD.
  DrawBoard(cr, n, 0, 0, 0);
  P("CurrencyBar_Bg", 30, 60, 300, 72);
  P("Coin", 40, 52, 88, 88);
  Text(cr, "1250", 220, 96, 44, white);
  P("CurrencyBar_Bg", 30, 150, 300, 72);
  P("Chip", 40, 142, 88, 88);
  Text(cr, "860", 220, 186, 44, white);
  P("Exchange_Bg", 620, 50, 260, 170);
  P("Icon_Cash", 640, 70, 70, 70);
  Text(cr, "$12.50", 790, 105, 40, white);
  P("Progress_Bg", 640, 160, 220, 30);
  P("Progress_FillGold", 640, 160, 150, 30);
  P("Btn_RoundSmall", 900, 60, 110, 110);
  P("Icon_Settings", 915, 75, 80, 80);
  P("Btn_RoundSmall", 900, 190, 110, 110);
  P("Icon_Skin", 915, 205, 80, 80);
  Text(cr, "Level 12", 540, 380, 64, white);
  const char* props[] = {"Replay", "Undo", "Hint", "AddEmptyTube"};
  for (int i = 0; i < 4; ++i) {
    const double x = 95 + i * 240;
    P("Btn_Round", x, 1700, 170, 170);
    P(props[i], x + 25, 1725, 120, 120);
    P("Badge_Red", x + 122, 1692, 56, 56);
    Text(cr, "3", x + 150, 1720, 34, white);
  }
  // Screen 2: a pop-up panel over the dimmed board.
  cairo_save(cr);
  // Each further screen moves the origin one canvas width to the right, so its coordinates read as
  // if it stood alone; the caller's canvas must be three widths wide.
  cairo_translate(cr, art::kCanvasW, 0);
  DrawBoard(cr, n, 2, 2, 2);
  cairo_rectangle(cr, 0, 0, art::kCanvasW, art::kCanvasH);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_fill(cr);
  P("Panel_Shadow", 60, 420, 960, 1000);
  P("Panel_Bg", 90, 450, 900, 940);
  P("Panel_Ribbon", 190, 400, 700, 120);
  Text(cr, "Settings", 540, 450, 56, white);
  P("Btn_Close", 900, 420, 96, 96);
  const char* rows[] = {"Music", "Sound", "Vibrate"};
  for (int i = 0; i < 3; ++i) {
    const double y = 600 + i * 150;
    P("Panel_Inner", 150, y, 780, 120);
    P((std::string("Icon_") + rows[i]).c_str(), 180, y + 20, 80, 80);
    cairo_save(cr);
    Text(cr, rows[i], 400, y + 60, 44, dark);
    cairo_restore(cr);
    P(i == 1 ? "Toggle_Off" : "Toggle_On", 740, y + 22, 140, 76);
    P("Toggle_Knob", i == 1 ? 744 : 808, y + 26, 68, 68);
  }
  P("CheckBox_Bg", 170, 1075, 64, 64);
  P("CheckBox_Check", 170, 1075, 64, 64);
  Text(cr, "I agree to the terms", 520, 1107, 36, dark, false);
  P("Btn_Green", 150, 1200, 370, 130);
  Text(cr, "OK", 335, 1258, 48, white);
  P("Btn_Orange", 560, 1200, 370, 130);
  P("Icon_Video", 590, 1222, 70, 70);
  Text(cr, "Claim x3", 770, 1258, 44, white);
  P("Star_Filled", 330, 980, 100, 100);
  P("Star_Filled", 440, 960, 100, 100);
  P("Star_Filled", 550, 960, 100, 100);
  P("Star_Empty", 660, 980, 100, 100);
  P("Toast_Bg", 240, 1500, 600, 90);
  Text(cr, "Not enough coins!", 540, 1545, 38, white);
  P("Notice_Bg", 200, 1640, 680, 150);
  P("Chip", 220, 1670, 88, 88);
  Text(cr, "You have 860 chips", 560, 1690, 36, dark);
  P("Progress_Bg", 340, 1730, 500, 34);
  P("Progress_Fill", 340, 1730, 330, 34);
  cairo_restore(cr);
  // Screen 3: the guess-ball game and the banners.
  cairo_save(cr);
  cairo_translate(cr, 2 * art::kCanvasW, 0);
  DrawBoard(cr, n, 3, 3, 3);
  cairo_rectangle(cr, 0, 0, art::kCanvasW, art::kCanvasH);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_fill(cr);
  P("Banner_Start", 60, 160, 960, 220);
  Text(cr, "Level 12", 540, 255, 72, white);
  P("Banner_Bravo", 110, 420, 860, 300);
  for (int s = 0; s < 3; ++s) {
    const double x = 60 + s * 330, y = 900;
    const std::string c = "Cup_" + std::to_string(s);
    P((c + "_Back").c_str(), x, y, 220, 240);
    // The ball goes between back and front. It spans y + 40 to y + 120 and the rim is at y + 70,
    // so its top 30 units look out of the cup.
    if (s != 1) P(("Ball_" + std::to_string(s)).c_str(), x + 70, y + (s == 1 ? 20 : 40), 80, 80);
    P((c + "_Front").c_str(), x, y, 220, 240);
  }
  // Hovers above the middle cup, centred on it at x 500.
  P("Ball_1", 460, 780, 80, 80);
  P("Hand", 420, 1120, 150, 170);
  P("Hourglass", 200, 1450, 130, 190);
  P("Effect_Rays", 480, 1350, 500, 500);
  P("Logo", 380, 1450, 600, 263);
  cairo_restore(cr);
}

}  // namespace

// Generates everything once, then writes the single sprites and sounds, the contact sheet, the
// boards, the screens and the enlarged balls. The folder comes from the first argument and
// defaults to artpreview in the working directory; files of the same name are overwritten.
int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "artpreview";
  std::filesystem::create_directories(dir / "sprites");
  std::filesystem::create_directories(dir / "sounds");
  std::filesystem::create_directories(dir / "boards");
  const auto t0 = std::chrono::steady_clock::now();
  const auto sprites = art::GenerateSprites();
  // The clock is read before any file is written, so the reported times cover generation alone.
  const auto t1 = std::chrono::steady_clock::now();
  const auto sounds = art::GenerateSounds();
  const auto t2 = std::chrono::steady_clock::now();
  // Holds pointers into sprites, which must therefore stay alive and unchanged until the last
  // sheet is drawn.
  std::map<std::string, const art::SpriteOut*> byName;
  for (const auto& s : sprites) {
    byName[s.name] = &s;
    art::WriteSpritePng(s, (dir / "sprites" / (s.name + ".png")).string());
  }
  for (const auto& s : sounds) {
    std::ofstream f(dir / "sounds" / (s.name + ".wav"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(s.wav.data()), static_cast<std::streamsize>(s.wav.size()));
  }
  art::WriteContactSheet(sprites, (dir / "contact_sheet.png").string());
  // One board per wallpaper (rows) and skin (columns), plus each at half size on its own.
  constexpr double kScale = 0.25;
  art::Canvas all(art::kCanvasW * art::kSkinCount, art::kCanvasH * art::kSkinCount, kScale);
  for (int theme = 0; theme < art::kSkinCount; ++theme) {
    for (int skin = 0; skin < art::kSkinCount; ++skin) {
      cairo_save(all.cr());
      // Boards are laid out in canvas units; at a scale of 0.25 each takes 270 x 480 pixels of the
      // sheet.
      cairo_translate(all.cr(), skin * art::kCanvasW, theme * art::kCanvasH);
      DrawBoard(all.cr(), byName, theme, skin, skin);
      cairo_restore(all.cr());
      art::Canvas one(art::kCanvasW, art::kCanvasH, 0.5);
      DrawBoard(one.cr(), byName, theme, skin, skin);
      const std::string name = "board_w" + std::to_string(theme) + "_s" + std::to_string(skin) + ".png";
      cairo_surface_write_to_png(one.surface(), (dir / "boards" / name).string().c_str());
    }
  }
  cairo_surface_write_to_png(all.surface(), (dir / "boards_all.png").string().c_str());
  art::Canvas screens(3 * art::kCanvasW, art::kCanvasH, 0.5);
  DrawScreens(screens.cr(), byName);
  cairo_surface_write_to_png(screens.surface(), (dir / "screens.png").string().c_str());
  // The balls at three times their size, to judge highlights and outlines.
  art::Canvas zoom(10 * 240, 6 * 240);
  // The extra last row holds the balls that follow no skin: Ball_0 to Ball_2, then Ball_0_100. Its
  // other cells get an empty name and stay blank.
  for (int skin = 0; skin <= art::kSkinCount; ++skin) {
    for (int c = 0; c < art::kColourCount; ++c) {
      const std::string name = skin == art::kSkinCount ? (c < 3 ? "Ball_" + std::to_string(c) : c == 3 ? "Ball_0_100" : "")
                                                       : "Ball_" + std::to_string(skin) + "_" + std::to_string(c);
      if (name.empty()) continue;
      const art::SpriteOut* s = byName.at(name);
      cairo_surface_t* surf = art::SpriteToSurface(*s);
      cairo_save(zoom.cr());
      cairo_translate(zoom.cr(), c * 240 + 8, skin * 240 + 8);
      cairo_scale(zoom.cr(), 225.0 / s->width, 225.0 / s->height);
      cairo_set_source_surface(zoom.cr(), surf, 0, 0);
      cairo_paint(zoom.cr());
      cairo_restore(zoom.cr());
      cairo_surface_destroy(surf);
    }
  }
  cairo_surface_write_to_png(zoom.surface(), (dir / "balls_zoom.png").string().c_str());
  auto ms = [](auto a, auto b) { return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count(); };
  std::printf("%zu sprites in %lld ms, %zu sounds in %lld ms -> %s\n", sprites.size(),
              static_cast<long long>(ms(t0, t1)), sounds.size(), static_cast<long long>(ms(t1, t2)),
              dir.string().c_str());
  return 0;
}
