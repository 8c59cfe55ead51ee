#pragma once
// Whether the device's active network is a VPN, asked through the device bridge.
class VpnDetector {
 public:
  // Never fails outward: a bridge error is logged ("Error checking VPN status: ...") and counts as
  // no VPN, as does a missing active network or missing capabilities.
  static bool IsProxyEnabled();
};
