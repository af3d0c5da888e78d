/*
 * Accepts or refuses a server by looking for its public key among pinned certificates. The
 * decorator gives each request a copy of its own pins and also refuses self-signed servers.
 * `SslCertificateValidator` instead reads one process-wide list, guarded by a mutex.
 */
#include "game/services/security/certificate_validators.h"

#include <algorithm>
#include <mutex>

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace quorrel {
namespace {

// A soft restart replaces the pins while a connection may be reading them.
std::mutex serverCertificatesMutex;
Certificates serverCertificates;

}  // namespace

std::string GetSubjectCommonName(const std::string& name) {
    const size_t start = name.find("CN=");
    if (start == std::string::npos) {
        throw engine::Error("The certificate name \"{}\" has no common name", name);
    }
    // From "O=X, CN=server, C=FR" this cuts "CN=server" and then "server". Without a later comma
    // the count is merely too large, and `substr` stops at the end.
    const std::string piece = name.substr(start, name.find(',', start) - start);
    return piece.substr(piece.rfind('=') + 1);
}

bool IsSelfSigned(const engine::Certificate& certificate) {
    return GetSubjectCommonName(certificate.Subject()) == GetSubjectCommonName(certificate.Issuer());
}

bool HasPinnedKey(const engine::Certificate& certificate, const Certificates& pins) {
    // Only keys are compared, so a renewed certificate that keeps its key still matches.
    return std::ranges::find(pins, certificate.PublicKey(), &engine::Certificate::PublicKey) != pins.end();
}

void ValidateCertificatesRequestDecorator::Decorate(engine::HttpRequest& request, engine::Json&) const {
    // A copy, since the request may outlive the decorator.
    request.certificateCheck = [validator = *this](const engine::Certificate& certificate) {
        return validator.CustomCertificateValidator(certificate);
    };
}

bool ValidateCertificatesRequestDecorator::CustomCertificateValidator(const engine::Certificate& certificate) const {
    // Tested before the pins, so even a pinned certificate is refused if it is self-signed.
    if (IsSelfSigned(certificate)) {
        engine::Log::Warning("SecureNetworking: Self signed certificate. Rejecting connection");
        return false;
    }
    return HasPinnedKey(certificate, _serverPublicCertificates);
}

SslCertificateValidator::SslCertificateValidator(Certificates pins) {
    const std::scoped_lock lock(serverCertificatesMutex);
    serverCertificates = std::move(pins);
}

bool SslCertificateValidator::ValidateServerCertificate(const engine::Certificate& certificate) const {
    // Held through the whole search, since a new validator could otherwise replace the list under
    // it.
    const std::scoped_lock lock(serverCertificatesMutex);
    return HasPinnedKey(certificate, serverCertificates);
}

}  // namespace quorrel
