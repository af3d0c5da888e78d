#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace engine {

/// A file below `resources/` as it is, ending in ".txt", ".json" or, for anything binary, ".bytes".
class TextAsset : public Asset {
public:
    static void Describe(Type<TextAsset>& type);

    const std::string& Bytes() const { return _bytes; }

private:
    void Read(const AssetFile& file) override { _bytes = file.bytes; }

    std::string _bytes;
};

}  // namespace engine
