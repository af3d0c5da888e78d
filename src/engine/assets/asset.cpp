/*
 * Reads an asset's JSON into its declared fields, reserving the member "type" of a data asset,
 * which has already chosen its class.
 */
#include "engine/assets/asset.h"

#include "engine/scene/type.h"

namespace engine {

const Registered<DataAsset> registered;

void Asset::Read(const AssetFile& file) {
    const std::string_view reserved = dynamic_cast<DataAsset*>(this) ? "type" : "";
    GetType().Read(InstanceOf(*this), JsonReader::Parse(file.bytes, file.path), {}, reserved);
}

void DataAsset::Describe(Type<DataAsset>& type) {
    type.Files("data", {".json"});
}

}  // namespace engine
