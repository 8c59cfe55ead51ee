#pragma once
// A self-signed certificate for one IP address (127.0.0.1 unless told), made in memory, for HTTPS
// tests on loopback.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace nettest {

class TestCertificate {
 public:
  explicit TestCertificate(const std::string& ip = "127.0.0.1");
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* Cert() const { return cert_; }
  EVP_PKEY* Key() const { return key_; }
  // Writes the certificate as PEM to a file and returns its path (for a request's caFile).
  std::string WritePem(const std::string& path) const;

 private:
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

}  // namespace nettest
