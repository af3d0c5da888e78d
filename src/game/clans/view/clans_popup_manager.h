#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/clans/clan_emblem.h"
#include "game/clans/clan_roles.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
class BannerConflict;
}

namespace quorrel::Menu {

class ClanBadge;
class TutorialPopups;

/// The one popup of the clan screens: messages, yes-or-no questions and the notices of the player's clan standing.
/// Notices wait, one at a time, until no other notice and no guide popup shows; questions show at once, over
/// whatever shows. A notice whose part is missing shows nothing until the window is next closed. A question closed
/// without an answer, or put aside by another question or a notice, counts as answered no.
class ClansPopupManager : public PopupWindow {
public:
    using Action = std::function<void()>;

    static void Describe(engine::Type<ClansPopupManager>& type);

    void ShowDefaultMessage(const std::string& message, Action onOkPressed);
    void ShowConflictMessageSync(const std::string& message, Action onOkPressed, Action onCancelPressed);
    void ShowRoleChangeConfirmation(const std::string& affectedPlayerName, bool promote, ClanRoles currentRole,
                                    Action onOkPressed, Action onCancelPressed);
    void ShowMembershipRequestDenied(const std::string& clanName, Action onFindNewClanClicked);
    void ShowMembershipRevoged(const std::string& clanName, Action onFindNewClanClicked);
    void ShowMembershipRequestApproved(const std::string& clanName, ClanEmblem clanEmblem, bool clanHasAutoJoin,
                                       Action onDismissed);
    void ShowRoleChanged(ClanRoles newRole, bool promoted);
    /// Always at once, whatever `instant` says.
    void Dismiss(bool instant) override;
    using PopupWindow::Dismiss;

    bool IsShowingPopup() const { return _isShowingPopup; }

private:
    using Setup = std::function<void(engine::SceneObject&)>;

    void OnDestroy() override;
    void ShowContainer(engine::SceneObject& container);
    void ShowMembershipDeniedOrRevoged(const std::string& contentText, Action onFindNewClanClicked);
    void WaitAndShowPopup(engine::Ref<engine::SceneObject> container, Setup showPopup);
    engine::Routine WaitRoutine(engine::Ref<engine::SceneObject> container, Setup showPopup);
    TutorialPopups* FindTutorialPopups();
    const std::array<engine::Ref<engine::SceneObject>, 3>& AllContainers();
    engine::SceneObject* BannerObject() const;

    engine::Ref<TutorialPopups> _tutorialPopups;
    engine::Ref<BannerConflict> _horizontalBanner;
    engine::Ref<BannerConflict> _approvedContainer;
    engine::Ref<ClanBadge> _approvedClanBadge;
    engine::Ref<engine::SceneObject> _roleChangeContainer;
    engine::Ref<widgets::Label> _roleChangeTitle;
    engine::Ref<widgets::Label> _newRole;
    bool _isShowingPopup = false;
    std::array<engine::Ref<engine::SceneObject>, 3> _allContainers;
    bool _containersBuilt = false;
    Action _unanswered;
};

}  // namespace quorrel::Menu
