/*
 * Reads the listed assets anew on each call and builds one of two checks from them. A decorator
 * keeps its own pins, while making an SSL validator replaces the pins that all such validators
 * share.
 */
#include "game/services/security/certificate_validation_factory.h"

#include "engine/assets/text_asset.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<CertificateValidationFactory> registered;

void CertificateValidationFactory::Describe(engine::Type<CertificateValidationFactory>& type) {
    type.Field("serverPublicCertificateAssets", &CertificateValidationFactory::_serverPublicCertificateAssets);
}

std::shared_ptr<ValidateCertificatesRequestDecorator> CertificateValidationFactory::CreateDecorator() const {
    return std::make_shared<ValidateCertificatesRequestDecorator>(ReadCertificates());
}

SslCertificateValidator CertificateValidationFactory::CreateSslValidator() const {
    return SslCertificateValidator(ReadCertificates());
}

// An empty list gives no pins, and either check then refuses every server.
Certificates CertificateValidationFactory::ReadCertificates() const {
    Certificates certificates;
    for (const auto& asset : _serverPublicCertificateAssets) {
        certificates.emplace_back(asset->Bytes());
    }
    return certificates;
}

}  // namespace quorrel
