// The commands that stand in for the store's services.

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "game/core/app.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/iap/iap.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

// The billing service reports that the subscription that a pack sells runs so many days from now: a purchase or a
// renewal as the in-house billing would bring it.
const Command renew("renew", "PACK DAYS", [](Session& session, const Arguments& arguments) {
    session.RunFrames(2);
    const auto pack = engine::Assets::Load<quorrel::StoreItemPackData>(arguments[0]);
    if (!pack->IapId() || !pack->IapId()->Subscription()) {
        throw engine::Error("that pack sells no subscription");
    }
    quorrel::Iap::SubscriptionTransaction transaction = quorrel::Iap::Transaction::Create(pack->IapId());
    transaction.expiresAt = App::DateTime().UtcNow().AddDays(arguments.Number(1));
    App::Store()->Get<quorrel::Iap>()->TransactionTimeUpdated(transaction);
    session.RunFrames(2);
});

// The configuration service answers the document in that file beside the script from now on, as if it had just been
// downloaded.
const Command remoteConfig("remote-config", "FILE", [](Session& session, const Arguments& arguments) {
    using quorrel::Ovix::Modules::RemoteConfig;
    const std::string document = engine::ReadFile(session.BesideScript(arguments[0]));
    engine::Json::Parse(document);
    RemoteConfig::Initialize([document](const auto&, const RemoteConfig::DownloadCompletion& complete, const auto&) {
        complete(true, document);
    });
    RemoteConfig::ForceUpdate();
    session.RunFrames(2);
});

}  // namespace
}  // namespace playtest
