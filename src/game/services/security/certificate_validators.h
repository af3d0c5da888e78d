#pragma once

#include <string>
#include <vector>

#include "engine/net/certificate.h"
#include "game/services/rest/request_decorator.h"

/// The game trusts a server whose public key is that of a certificate shipped with it, whatever its chain and host
/// name. The checks run on network threads.
namespace quorrel {

using Certificates = std::vector<engine::Certificate>;

/// What follows the last "=" of the name's first piece that holds "CN=". Throws if no piece does.
std::string GetSubjectCommonName(const std::string& name);
/// Whether subject and issuer have the same common name. Throws if either has none.
bool IsSelfSigned(const engine::Certificate& certificate);
bool HasPinnedKey(const engine::Certificate& certificate, const Certificates& pins);

/// Makes a REST request accept only a pinned server that is not self-signed. Without pins it refuses every server.
class ValidateCertificatesRequestDecorator : public IRequestDecorator {
public:
    explicit ValidateCertificatesRequestDecorator(Certificates pins) : _serverPublicCertificates(std::move(pins)) {}

    void Decorate(engine::HttpRequest& request, engine::Json& parameters) const override;
    bool CustomCertificateValidator(const engine::Certificate& certificate) const;
    const Certificates& CertsList() const { return _serverPublicCertificates; }

private:
    Certificates _serverPublicCertificates;
};

/// The check of the chat's connection: a pinned key, self-signed or not. All validators share the pins of the newest.
class SslCertificateValidator {
public:
    explicit SslCertificateValidator(Certificates pins);

    bool ValidateServerCertificate(const engine::Certificate& certificate) const;
};

}  // namespace quorrel
