// The device bridge in a phone's browser: not Android; the page's navigator.vibrate where the
// browser has one; no VPN can be seen from a page (none is reported); addresses open in a new tab
// or the system's mail handler through window.open.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/device/DeviceBridge.h"

namespace eng {
namespace {

EM_JS(int, PageCanVibrate, (), {
  return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

EM_JS(void, PageVibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

// 0 offline, else whether the network is mobile data (1) or another kind (2).
EM_JS(int, PageNetworkKind, (), {
  if (typeof navigator === 'undefined' || navigator.onLine === false) return 0;
  var connection = navigator.connection;
  return connection && connection.type === 'cellular' ? 1 : 2;
});

// Opens web and mail addresses only: anything else (a javascript: address above all) would run
// or reach what the game never meant to. 1 when the browser opened it.
EM_JS(int, PageOpenUrl, (const char* address), {
  var url;
  try {
    url = new URL(UTF8ToString(address));
  } catch (e) {
    return 0;
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:' && url.protocol !== 'mailto:') return 0;
  if (url.protocol === 'mailto:') {
    window.location.href = url.href;
    return 1;
  }
  // With noopener the browser returns no window, blocked or not: opening is all it can be asked.
  window.open(url.href, '_blank', 'noopener');
  return 1;
});

class BrowserBridge : public DeviceBridge {
 public:
  bool IsAndroid() const override { return false; }
  int ApiLevel() override { return 0; }
  bool HasVibrator() override { return PageCanVibrate() != 0; }
  void VibrateEffect(long milliseconds, int) override { PageVibrate(static_cast<int>(milliseconds)); }
  void VibrateLegacy(long milliseconds) override { PageVibrate(static_cast<int>(milliseconds)); }
  void PlainVibrate() override { PageVibrate(kPlainVibrateMs); }

  std::optional<NetworkCapabilities> ActiveNetworkCapabilities() override {
    const int kind = PageNetworkKind();
    if (kind == 0) return std::nullopt;
    NetworkCapabilities caps;
    caps.transportCellular = kind == 1;
    caps.transportWifi = false;  // a page is not told; "not mobile data" is all it knows
    return caps;
  }

  bool OpenUrl(const std::string& url) override {
    if (PageOpenUrl(url.c_str()) != 0) return true;
    Log::Warning(fmt::format("Could not open {}: the page opens only web and mail addresses", url));
    return false;
  }

  std::string ApplicationIdentifier() override { return "com.tulvanor.ballsort"; }

 private:
  // The length of a phone's plain vibration.
  static constexpr int kPlainVibrateMs = 400;
};

}  // namespace

std::shared_ptr<DeviceBridge> DeviceBridge::PlatformBridge() { return std::make_shared<BrowserBridge>(); }

}  // namespace eng
