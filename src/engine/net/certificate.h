#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct ssl_ctx_st;

namespace engine {

/// An X.509 certificate: a plain value, safe to read from any thread.
class Certificate {
public:
    /// Throws unless `der` is a certificate in DER form.
    explicit Certificate(std::string_view der);

    /// Names as comma-separated pieces: "CN=localhost,O=Example".
    const std::string& Subject() const { return _subject; }
    const std::string& Issuer() const { return _issuer; }
    /// The bytes of the public key.
    const std::string& PublicKey() const { return _publicKey; }

private:
    std::string _subject;
    std::string _issuer;
    std::string _publicKey;
};

/// Decides alone whether the certificate that a server presents is accepted: neither its chain nor its host name is
/// checked besides. It runs on a network thread. If it throws, the server is refused.
using CertificateCheck = std::function<bool(const Certificate&)>;

/// Makes the connections of an OpenSSL context obey `check`, which must outlive them.
void InstallCertificateCheck(ssl_ctx_st* context, const CertificateCheck& check);

/// A certificate with its private key, by which a client proves who it is. Copies share the key.
class ClientIdentity {
public:
    /// Throws unless `bundle` is a PKCS#12 bundle that opens with the password.
    ClientIdentity(std::string_view bundle, const std::string& password);

    /// Makes the connections of an OpenSSL context present this identity. False if the context refuses it.
    bool InstallIn(ssl_ctx_st* context) const;

private:
    struct Keys;
    std::shared_ptr<const Keys> _keys;
};

}  // namespace engine
