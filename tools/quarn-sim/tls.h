// Certificates that last for one run. No private key ever leaves the process.
#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace quarn::sim {

using TlsContext = std::shared_ptr<SSL_CTX>;

class CertificateAuthority {
public:
    CertificateAuthority();

    std::string certificatePem() const;
    /// For a server that proves to be at this IP address.
    TlsContext serverContext(const std::string& address) const;

private:
    std::shared_ptr<EVP_PKEY> mKey;
    std::shared_ptr<X509> mCertificate;
};

std::string randomPassword();

} // namespace quarn::sim
