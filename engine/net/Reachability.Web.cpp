// Reachability in the browser: a page cannot see the network interfaces, only what the browser
// says (navigator.onLine, false when it knows there is no network; read afresh at each question,
// so it follows the online and offline events). The Network Information API, where the browser
// has it, tells mobile data from the rest.
#include <emscripten/emscripten.h>

#include "engine/net/Reachability.h"

namespace eng {
namespace {

// 0 offline, 1 mobile data, 2 any other network (the values of NetworkReachability).
EM_JS(int, BrowserNetworkState, (), {
  if (typeof navigator === 'undefined' || navigator.onLine === false) return 0;
  var connection = navigator.connection;
  return connection && connection.type === 'cellular' ? 1 : 2;
});

class BrowserReachability : public Reachability {
 public:
  NetworkReachability Current() override { return static_cast<NetworkReachability>(BrowserNetworkState()); }
};

}  // namespace

std::shared_ptr<Reachability> Reachability::System() { return std::make_shared<BrowserReachability>(); }

}  // namespace eng
