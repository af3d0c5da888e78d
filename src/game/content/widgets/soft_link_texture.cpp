/*
 * Walks its list of links once at start and sets the named texture on each link's material.
 */
#include "game/content/widgets/soft_link_texture.h"

#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<SoftLinkTexture> registered;

void SoftLinkTexture::Link::Describe(engine::Type<Link>& type) {
    type.Field("material", &Link::material);
    type.Field("shaderParam", &Link::shaderParam);
    type.Field("textureName", &Link::textureName);
}

void SoftLinkTexture::Describe(engine::Type<SoftLinkTexture>& type) {
    type.Field("softLinks", &SoftLinkTexture::_softLinks);
}

void SoftLinkTexture::OnStart() {
    for (const Link& link : _softLinks) {
        // A link without a material is skipped, but a texture that is not found is still passed
        // on, so the parameter is set either way.
        if (link.material) {
            link.material->SetTexture(link.shaderParam, engine::Assets::TryLoad<engine::Texture>(link.textureName));
        }
    }
}

}  // namespace quorrel
