#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/services/security/certificate_validators.h"

namespace engine {
class TextAsset;
}

namespace quorrel {

/// On the application root: the pinned server certificates, and the checks made from them.
/// An asset that is not a certificate in DER form throws.
class CertificateValidationFactory : public engine::Component {
public:
    static void Describe(engine::Type<CertificateValidationFactory>& type);

    std::shared_ptr<ValidateCertificatesRequestDecorator> CreateDecorator() const;
    SslCertificateValidator CreateSslValidator() const;

private:
    Certificates ReadCertificates() const;

    std::vector<engine::Ref<engine::TextAsset>> _serverPublicCertificateAssets;
};

}  // namespace quorrel
