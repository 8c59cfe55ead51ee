#include "UIElements/Hyperlink.h"

#include "BaseComponents/Toast/ToastComponent.h"
#include "Helpers/JsonConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/device/DeviceBridge.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Text.h"

namespace {

std::string GlobalText(const char* key) {
  const ConfigJson& doc = JsonConfigHelper::GlobalConfig();
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) {
    eng::Log::Error(std::string("GlobalConfig has no address \"") + key + "\"");
    return "";
  }
  return it->get<std::string>();
}

void OpenPage(const std::string& url) {
  if (url.empty()) return;
  eng::Log::Info("Opening " + url);
  bool opened = false;
  try {
    opened = eng::DeviceBridge::Current().OpenUrl(url);
  } catch (const eng::BridgeError& e) {
    eng::Log::Warning(std::string("Could not open ") + url + ": " + e.what());
  }
  if (opened) return;
  // Where no browser opens, the player still gets the address, to type in elsewhere.
  eng::Log::Warning("No browser opened; the page is at " + url);
  ToastComponent::Toast(Hyperlink::NoBrowserToast(url));
}

}  // namespace

void Hyperlink::Awake() {
  if (!hyperlinkText.WasSet()) hyperlinkText = GetComponent<eng::Text>();
  // Rich text carries the link tags (control characters are always parsed by our labels).
  if (eng::Text* t = hyperlinkText.get()) t->setRichText(true);
}

void Hyperlink::OnPointerClick(eng::PointerEventData& e) { ClickAt(e.position); }

std::vector<Hyperlink::LinkInfo> Hyperlink::Links() const {
  std::vector<LinkInfo> out;
  const eng::Text* t = hyperlinkText.get();
  if (!t) return out;
  const eng::TextRun* previous = nullptr;
  for (const eng::TextRun& run : t->layout().runs) {
    if (run.link.empty()) {
      previous = nullptr;
      continue;
    }
    // A run right after a run of the same link continues it (the link wrapped or changed style).
    const bool continues = previous && previous->link == run.link && previous->sourceEnd <= run.sourceBegin;
    if (!continues) out.push_back({run.link, ""});
    std::string& text = out.back().text;
    // A link broken over two lines reads with one space at the break.
    if (continues && previous->line != run.line) {
      while (!text.empty() && text.back() == ' ') text.pop_back();
      text += ' ';
    }
    text += run.text;
    previous = &run;
  }
  return out;
}

void Hyperlink::ClickAt(eng::Vec2 canvasPoint) {
  eng::Text* t = hyperlinkText.get();
  if (!t || t->layout().runs.empty()) {
    eng::Log::Warning("文本信息未生成，请确保文本已更新");
    return;
  }
  const std::vector<LinkInfo> links = Links();
  if (links.empty()) {
    eng::Log::Warning("文本中没有找到链接");
    return;
  }
  linkIndex = -1;
  const std::string id = t->LinkAt(canvasPoint);
  if (id.empty()) return;
  // Which link of the text the run under the pointer belongs to.
  const eng::Vec2 local = t->rect().InverseTransformPoint(canvasPoint);
  int index = -1;
  const eng::TextRun* previous = nullptr;
  for (const eng::TextRun& run : t->layout().runs) {
    if (run.link.empty()) {
      previous = nullptr;
      continue;
    }
    const bool continues = previous && previous->link == run.link && previous->sourceEnd <= run.sourceBegin;
    if (!continues) ++index;
    if (t->RunRect(run).Contains(local)) {
      linkIndex = index;
      break;
    }
    previous = &run;
  }
  if (linkIndex < 0 || linkIndex >= static_cast<int32_t>(links.size())) return;
  OnLinkClicked(links[linkIndex].id, links[linkIndex].text);
}

void Hyperlink::OnLinkClicked(const std::string& linkId, const std::string& /*linkText*/) {
  if (linkId == "terms")
    OpenTermsLink();
  else if (linkId == "privacy")
    OpenPrivacyLink();
}

std::string Hyperlink::NoBrowserToast(const std::string& url) { return "Open in a browser: " + url; }

std::string Hyperlink::TermsUrl() { return GlobalText("terms_url"); }
std::string Hyperlink::PrivacyUrl() { return GlobalText("privacy_url"); }
void Hyperlink::OpenTermsLink() { OpenPage(TermsUrl()); }
void Hyperlink::OpenPrivacyLink() { OpenPage(PrivacyUrl()); }
