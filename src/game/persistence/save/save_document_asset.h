#pragma once

#include "engine/assets/asset.h"
#include "game/persistence/save/save_document.h"

namespace quorrel::Ovix::Core {

/// A data asset that holds one save document in its raw form, as Base64 in its file.
class SaveDocumentAsset : public engine::DataAsset {
public:
    static void Describe(engine::Type<SaveDocumentAsset>& type);

    /// No bytes give an empty document. An asset with malformed ones does not load.
    SaveDocument Document() const;
    void SetDocument(const SaveDocument& document);

    void Validate() const override { Document(); }

private:
    std::string _rawBytes;
};

}  // namespace quorrel::Ovix::Core
