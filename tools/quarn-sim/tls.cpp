#include "tls.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <atomic>

namespace quarn::sim {
namespace {

using Key = std::shared_ptr<EVP_PKEY>;
using Certificate = std::shared_ptr<X509>;

constexpr long day = 24L * 60 * 60;

void require(bool succeeded)
{
    if (succeeded)
        return;
    char reason[256];
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error(fmt::format("OpenSSL: {}", reason));
}

Key newKey()
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    require(key != nullptr);
    return key;
}

Certificate newCertificate(const std::string& subject, const Key& key)
{
    static std::atomic<long> lastSerialNumber;
    Certificate certificate(X509_new(), X509_free);
    X509* x509 = certificate.get();
    require(x509 && X509_set_version(x509, X509_VERSION_3) &&
            ASN1_INTEGER_set(X509_get_serialNumber(x509), ++lastSerialNumber) &&
            X509_gmtime_adj(X509_getm_notBefore(x509), -day) &&
            X509_gmtime_adj(X509_getm_notAfter(x509), 365 * day) &&
            X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>(subject.c_str()), -1, -1, 0) &&
            X509_set_pubkey(x509, key.get()));
    return certificate;
}

void addExtension(const Certificate& certificate, int kind, const std::string& value)
{
    const std::shared_ptr<X509_EXTENSION> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, kind, value.c_str()), X509_EXTENSION_free);
    require(extension && X509_add_ext(certificate.get(), extension.get(), -1));
}

void sign(const Certificate& certificate, const Certificate& issuer, const Key& issuerKey)
{
    require(X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuer.get())) &&
            X509_sign(certificate.get(), issuerKey.get(), EVP_sha256()));
}

} // namespace

CertificateAuthority::CertificateAuthority()
    : mKey(newKey()), mCertificate(newCertificate("quarn-sim authority", mKey))
{
    addExtension(mCertificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(mCertificate, NID_key_usage, "critical,keyCertSign");
    sign(mCertificate, mCertificate, mKey);
}

std::string CertificateAuthority::certificatePem() const
{
    const std::shared_ptr<BIO> memory(BIO_new(BIO_s_mem()), BIO_free);
    require(memory && PEM_write_bio_X509(memory.get(), mCertificate.get()));
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    return {data, static_cast<size_t>(size)};
}

TlsContext CertificateAuthority::serverContext(const std::string& address) const
{
    const Key key = newKey();
    const Certificate certificate = newCertificate(address, key);
    addExtension(certificate, NID_subject_alt_name, "IP:" + address);
    sign(certificate, mCertificate, mKey);

    TlsContext context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    require(context && SSL_CTX_use_certificate(context.get(), certificate.get()) &&
            SSL_CTX_use_PrivateKey(context.get(), key.get()));
    return context;
}

std::string randomPassword()
{
    std::array<unsigned char, 12> bytes{};
    require(RAND_bytes(bytes.data(), bytes.size()) == 1);
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace quarn::sim
