/*
 * Shows toasts and opens store pages through the Java bridge. Both factories hand out the Android
 * presenters. A toast takes two steps: Show stores the text and posts ShowToast to the UI thread,
 * which builds the Java toast there.
 */
#include "game/ui/widgets/presenters.h"

#include "engine/platform/java_bridge.h"
#include "game/core/app.h"
#include "game/core/edition.h"

namespace quorrel {

// `_context` is read from `_currentActivity`, so the activity must stay declared first in the
// class.
AndroidToastPresenter::AndroidToastPresenter()
    : _currentActivity(engine::Java::Activity()), _context(_currentActivity.Call("getApplicationContext").AsObject()) {}

void AndroidToastPresenter::Show(const std::string& text) {
    _text = text;
    // The step shares ownership, so the presenter lives until the UI thread has run it. This needs
    // a presenter held by a shared_ptr, as CreatePresenter makes it; otherwise shared_from_this
    // throws.
    const engine::JavaValue::Runnable step = [self = shared_from_this()] { self->ShowToast(); };
    _currentActivity.Call("runOnUiThread", {step});
}

void AndroidToastPresenter::ShowToast() const {
    engine::Log::Info("AndroidToastPresenter: Running on UI thread");
    const engine::JavaObject toast = engine::Java::Class("android.widget.Toast");
    const engine::JavaObject text = engine::Java::Class("java.lang.String").New({_text});
    toast.Call("makeText", {_context, text, toast.Field("LENGTH_SHORT")}).AsObject().Call("show");
}

void DefaultToastPresenter::Show(const std::string& text) {
    engine::Log::Info("Show toast: {}", text);
}

std::shared_ptr<IToastPresenter> ToastFactory::CreatePresenter() {
    return std::make_shared<AndroidToastPresenter>();
}

namespace StorePresenter {

void AndroidStorePresenter::Present() {
    engine::Java::OpenLink("market://details?id=" + Edition::Current().packageId);
}

void IosStorePresenter::Present() {
    engine::Java::OpenLink("itms-apps://apps.apple.com/app/id" + App::AppId());
}

std::shared_ptr<IStorePresenter> StorePresenterFactory::CreateStorePresenter() {
    return std::make_shared<AndroidStorePresenter>();
}

}  // namespace StorePresenter
}  // namespace quorrel
