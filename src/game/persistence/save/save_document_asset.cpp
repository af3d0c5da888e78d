/*
 * Keeps a save document as Base64 text in an asset field and decodes it anew at each call of
 * Document.
 */
#include "game/persistence/save/save_document_asset.h"

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/scene/type.h"

namespace quorrel::Ovix::Core {

const engine::Registered<SaveDocumentAsset> registered;

void SaveDocumentAsset::Describe(engine::Type<SaveDocumentAsset>& type) {
    type.Base<DataAsset>();
    type.Field("rawBytes", &SaveDocumentAsset::_rawBytes);
}

SaveDocument SaveDocumentAsset::Document() const {
    const std::optional<std::string> bytes = engine::FromBase64(_rawBytes);
    if (!bytes) {
        throw engine::Error("rawBytes is not Base64");
    }
    // The raw form has no checksum, so damage is noticed only where the Base64 or the tree fails
    // to decode.
    return SaveDocument::FromRawBytes(*bytes);
}

void SaveDocumentAsset::SetDocument(const SaveDocument& document) {
    _rawBytes = engine::ToBase64(document.ToRawBytes());
}

}  // namespace quorrel::Ovix::Core
