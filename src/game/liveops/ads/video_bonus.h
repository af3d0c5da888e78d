#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "game/offers/kinds/offers.h"

namespace engine {
template <class T>
class Type;
}

namespace quorrel {

class ItemData;

/// A gift that the menus offer for a video, after the player has loaded enough levels: 5, then 7, 10 and 15 for every
/// later one. It counts only once the first city's sixteenth story mission is won, and not while a gift waits.
///
/// The offers container owns it and starts and ends it with the game. A remote section with empty lists or negative
/// amounts takes the built-in ones in their place.
class VideoBonus final : public IOffer {
public:
    /// The remote configuration's section "VideoBonus".
    struct VideoBonusConfig {
        static void Describe(engine::Type<VideoBonusConfig>& type);
        static const VideoBonusConfig Default;

        /// With the built-in list in place of each that is empty or holds a negative number.
        VideoBonusConfig Checked() const;

        bool Enabled = true;
        /// The index, from 0, of the first city's story mission that must be won before anything counts.
        int LevelNumberToStartCount = 15;
        /// Level loads before each gift; the last holds for every later one.
        std::vector<int> MaxPlayCounts{5, 7, 10, 15};
        /// By the city's index.
        std::vector<int> SoftCurrencies{500, 1000};
        std::vector<int> HardCurrencies{2};
        /// From this city's index on, every gift is hard currency.
        int HardOnlyRegion = 2;
    };

    struct VideoGift {
        engine::Ref<ItemData> Item;
        int Amount = 0;
    };

    enum class SaveTag { PlayCount = 0, CanShowOffer = 1, CurrentMaxPlayCount = 2, LastGivenItem = 3 };

    ~VideoBonus() override;

    static VideoBonusConfig Config();

    void Init() override;
    void DeInit() override;
    void OnStartSession() override {}
    void OnEndSession() override {}
    bool CanShowOffer() const override { return _canShowOffer; }

    int PlayCount() const { return _playCount; }
    void SetPlayCount(int count);
    int CurrentPlayCountIndex() const { return _currentMaxPlayCountIndex; }
    void SetCurrentPlayCountIndex(int index);
    int MaxPlayCount() const;

    /// None while no gift waits, or no video is ready.
    std::optional<VideoGift> GetGift();
    /// The currency gift, or else the power-up one.
    std::optional<VideoGift> GetDebugGift(bool currency);
    /// The gift has been shown, which uses it up.
    void ShowedGift();

    void OnLevelLoaded(const std::string& name, int number);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    VideoGift CurrencyGift() const;
    std::optional<VideoGift> PowerupGift();

    int _playCount = 0;
    int _currentMaxPlayCountIndex = 0;
    bool _canShowOffer = false;
    engine::Ref<ItemData> _currentGiftItem;
    engine::Ref<ItemData> _lastGivenItem;
};

}  // namespace quorrel
