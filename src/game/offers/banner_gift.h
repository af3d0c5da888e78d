#pragma once

#include "game/offers/remote_offer.h"

namespace quorrel {

/// What a gift banner (GiveItem, GivePack) gives the player once the service has confirmed its claim. It is apart from
/// the popup so that a claim settled at a later start, with no popup, gives the same. Nothing here saves: the caller
/// saves the gift together with the claim's end.
class BannerGift {
public:
    static bool IsGift(int action);
    /// An amount below 1 or a discount outside 0 to 1 is refused, and logged.
    static bool IsSound(const RemoteOffer::BannerItem& item);
    /// Adds the inventory item of a GiveItem banner, or applies the store pack of a GivePack one. Another action, an
    /// item that is not sound and an id that the game does not know give nothing.
    static void Give(int action, const RemoteOffer::BannerItem& item);
};

}  // namespace quorrel
