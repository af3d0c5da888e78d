/*
 * Registers the asset type for text and raw bytes, found by ending below `resources`.
 */
#include "engine/assets/text_asset.h"

#include "engine/scene/type.h"

namespace engine {

void TextAsset::Describe(Type<TextAsset>& type) {
    type.Files("resources", {".txt", ".json", ".bytes"});
}

const Registered<TextAsset> registered;

}  // namespace engine
