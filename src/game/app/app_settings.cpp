/*
 * Holds the player's sound, music and control choices in the App instance and keeps the stored
 * ones in CustomPrefs. ReadSettings fills the fields and applies sound and music at once. After
 * that a setter updates its field, writes and saves the value through WriteSetting, and for sound
 * or music applies it again. The music's pause and the touch-control choice bypass this storage.
 */
#include "engine/audio/audio.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/core/audio/music.h"
#include "game/persistence/custom_prefs.h"

namespace quorrel {
namespace {

constexpr std::string_view AudioKey = "AudioEnabled";
constexpr std::string_view MusicKey = "MusicEnabled";
constexpr std::string_view InvertedAxisKey = "InvertedYaxis";
constexpr std::string_view AxisChosenKey = "yAxisIsSet";

bool ReadSetting(std::string_view key, bool fallback) {
    // CustomPrefs is asked first, and the engine's own settings supply the value when it has none;
    // the fallback counts if both lack the key. Only 1 reads as true, so a stored 2 gives false.
    return CustomPrefs::GetInt(key, engine::Settings().GetInt(key, fallback ? 1 : 0)) == 1;
}

void WriteSetting(std::string_view key, bool value) {
    CustomPrefs::SetInt(key, value ? 1 : 0);
    // The whole game is saved at each change, so a caller that sets two values, such as
    // CloseYAxisChoice, saves twice.
    App::SaveGame();
}

}  // namespace

void App::ReadSettings() {
    _audioEnabled = ReadSetting(AudioKey, true);
    // Applies the field read just above, so it must follow that read.
    UpdateAudioEnabled();
    _musicEnabled = ReadSetting(MusicKey, true);
    UpdateMusicEnabled();
    _invertedYaxis = ReadSetting(InvertedAxisKey, false);
    _yAxisIsSet = ReadSetting(AxisChosenKey, false);
}

bool App::AudioEnabled() {
    return Instance()->_audioEnabled;
}

void App::SetAudioEnabled(bool enabled) {
    Instance()->_audioEnabled = enabled;
    WriteSetting(AudioKey, enabled);
    UpdateAudioListener();
}

bool App::MusicEnabled() {
    return Instance()->_musicEnabled;
}

void App::SetMusicEnabled(bool enabled) {
    Instance()->_musicEnabled = enabled;
    WriteSetting(MusicKey, enabled);
    Instance()->UpdateMusicEnabled();
}

bool App::PauseMusic() {
    return Framework::Music::Pause();
}

void App::SetPauseMusic(bool paused) {
    Framework::Music::SetPause(paused);
}

void App::UpdateAudioListener() {
    Instance()->UpdateAudioEnabled();
}

void App::UpdateAudioEnabled() const {
    // Either reason is enough to pause: with sound enabled but IsAudioMuted() true, the listener
    // stays paused.
    engine::Audio::SetListenerPaused(IsAudioMuted() || !_audioEnabled);
}

void App::UpdateMusicEnabled() const {
    Framework::Music::SetMute(!_musicEnabled);
}

bool App::InvertYAxis() {
    return Instance()->_invertedYaxis;
}

void App::SetInvertYAxis(bool inverted) {
    Instance()->_invertedYaxis = inverted;
    WriteSetting(InvertedAxisKey, inverted);
}

bool App::YAxisIsSet() {
    return Instance()->_yAxisIsSet;
}

void App::SetYAxisIsSet(bool isSet) {
    Instance()->_yAxisIsSet = isSet;
    WriteSetting(AxisChosenKey, isSet);
}

void App::CloseYAxisChoice(bool inverted) {
    SetInvertYAxis(inverted);
    SetYAxisIsSet(true);
}

bool App::UseTouchControl() {
    return Instance()->_useTouchControls;
}

void App::SetUseTouchControl(bool touch) {
    Instance()->_useTouchControls = touch;
    // Records that a choice was made, which the value alone can't show, since false may also mean
    // not yet decided.
    Instance()->_isTouchControlsDetermined = true;
}

App::Options& App::RunOptions() {
    // Created at the first call and shared by all callers, so a change made through the reference
    // is seen by the rest of the run.
    static Options options;
    return options;
}

}  // namespace quorrel
