// The page's hidden text box. It sits fixed at the top left, one pixel large and see-through, with
// a 16 px font, so a phone neither scrolls nor zooms the page when it takes the focus. The box is
// focused inside the touch's own handler when the finger lifts over a text field (a phone raises
// its keyboard only then); what the player types changes the box's value, and each change is
// handed to the game as the backspaces and text that turn the box's last value into its new one
// (so word suggestions and input methods work as typing does). The keyboard's Enter is the
// field's Return; the box losing the focus ends the edit. The box's own keys do not reach SDL's
// page-wide key handler, so nothing typed arrives twice.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/TextEntry.h"
#include "engine/render/Screen.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE int tulvanor_text_entry_field_at(double fx, double fy);
EMSCRIPTEN_KEEPALIVE char* tulvanor_text_entry_buffer();
EMSCRIPTEN_KEEPALIVE void tulvanor_text_entry_text();
EMSCRIPTEN_KEEPALIVE void tulvanor_text_entry_key(int which);
EMSCRIPTEN_KEEPALIVE void tulvanor_text_entry_blurred();
}

namespace {

constexpr int kBufferSize = 4096;
char g_buffer[kBufferSize];

EM_JS(void, InstallTextBox, (), {
  if (Module["tulvanorTextEntry"]) return;
  var box = document.createElement("input");
  box.type = "text";
  box.id = "tulvanor-text-entry";
  box.setAttribute("autocomplete", "off");
  box.setAttribute("autocapitalize", "off");
  box.setAttribute("autocorrect", "off");
  box.setAttribute("spellcheck", "false");
  box.setAttribute("enterkeyhint", "done");
  box.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;" +
                      "opacity:0;font-size:16px;pointer-events:none;background:transparent;color:transparent;";
  document.body.appendChild(box);
  var state = {box: box, active: false, stopping: false, last: ""};
  Module["tulvanorTextEntry"] = state;

  var kinds = [null, {type: "text", mode: "text"}, {type: "text", mode: "email"}, {type: "text", mode: "numeric"},
               {type: "password", mode: "text"}];
  state.prepare = function(kind) {
    var k = kinds[kind] || kinds[1];
    if (box.type !== k.type) box.type = k.type;
    box.setAttribute("inputmode", k.mode);
  };
  state.focus = function() {
    if (document.activeElement !== box) box.focus({preventScroll: true});
  };
  function codepoints(s) { return Array.from(s).length; }
  function send(text) {
    var at = Module["_tulvanor_text_entry_buffer"]();
    while (text.length) {
      // Pieces that fit the buffer whole (at most 4 bytes a character).
      var piece = Array.from(text).slice(0, 1000).join("");
      text = text.slice(piece.length);
      stringToUTF8(piece, at, 4096);
      Module["_tulvanor_text_entry_text"]();
    }
  }

  // The finger lifts over a text field: the focus, inside the touch's handler.
  function lifted(x, y) {
    var r = Module["canvas"].getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    var kind = Module["_tulvanor_text_entry_field_at"]((x - r.left) / r.width, (y - r.top) / r.height);
    if (!kind) return;
    state.prepare(kind);
    state.focus();
  }
  Module["canvas"].addEventListener("touchend", function(e) {
    if (e.changedTouches.length) lifted(e.changedTouches[0].clientX, e.changedTouches[0].clientY);
  }, true);
  Module["canvas"].addEventListener("mouseup", function(e) { lifted(e.clientX, e.clientY); }, true);

  function own(e) { e.stopPropagation(); }
  box.addEventListener("keydown", function(e) {
    e.stopPropagation();
    if (e.key === "Enter") {
      e.preventDefault();
      Module["_tulvanor_text_entry_key"](1);
    }
  });
  box.addEventListener("keypress", own);
  box.addEventListener("keyup", own);
  box.addEventListener("input", function() {
    var before = state.last, now = box.value;
    state.last = now;
    if (!state.active) return;
    var same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) same++;
    // Never split a surrogate pair.
    if (same > 0 && same < before.length && (before.charCodeAt(same) & 0xFC00) === 0xDC00) same--;
    for (var n = codepoints(before.slice(same)); n > 0; n--) Module["_tulvanor_text_entry_key"](2);
    if (now.length > same) send(now.slice(same));
  });
  box.addEventListener("blur", function() {
    if (state.active && !state.stopping) Module["_tulvanor_text_entry_blurred"]();
  });
});

EM_JS(void, FocusTextBox, (int kind, const char* text), {
  var state = Module["tulvanorTextEntry"];
  if (!state) return;
  state.prepare(kind);
  state.box.value = UTF8ToString(text);
  state.last = state.box.value;
  state.active = true;
  state.focus();
});

EM_JS(void, BlurTextBox, (), {
  var state = Module["tulvanorTextEntry"];
  if (!state) return;
  state.active = false;
  state.stopping = true;
  state.box.blur();
  state.stopping = false;
  state.box.value = "";
  state.last = "";
});

}  // namespace

int tulvanor_text_entry_field_at(double fx, double fy) {
  eng::Vec2 window{static_cast<float>(fx * eng::Screen::width()), static_cast<float>(fy * eng::Screen::height())};
  return static_cast<int>(eng::TextEntry::FieldAt(eng::Screen::WindowToCanvas(window)));
}

char* tulvanor_text_entry_buffer() { return g_buffer; }

void tulvanor_text_entry_text() {
  g_buffer[kBufferSize - 1] = 0;
  eng::Input::InjectText(g_buffer);
}

void tulvanor_text_entry_key(int which) {
  eng::Input::InjectKey(which == 1 ? eng::Key::Return : eng::Key::Backspace);
}

void tulvanor_text_entry_blurred() { eng::TextEntry::EndedByPlatform(); }

namespace eng {

void TextEntry::PlatformStart(Kind kind, const std::string& text) { FocusTextBox(static_cast<int>(kind), text.c_str()); }

void TextEntry::PlatformStop() { BlurTextBox(); }

void TextEntry::PlatformInstall() { InstallTextBox(); }

}  // namespace eng
