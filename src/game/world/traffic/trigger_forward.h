#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// Passes the contacts of its trigger on to other objects: through `ITriggerForward` where one has it, and otherwise as
/// a message. Under its default name that message arrives as a contact of the receiver's own; an empty name sends none.
class TriggerForward : public engine::Component {
public:
    class ITriggerForward {
    public:
        virtual ~ITriggerForward() = default;
        virtual void OnForwardTriggerEnter(engine::Collider& other) = 0;
        virtual void OnForwardTriggerStay(engine::Collider& other) = 0;
        virtual void OnForwardTriggerExit(engine::Collider& other) = 0;
    };

    static void Describe(engine::Type<TriggerForward>& type);

private:
    static constexpr std::array<std::string_view, 3> ContactNames{"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Forward(void (ITriggerForward::*handler)(engine::Collider&), const std::string& message,
                 engine::Collider& other) const;

    std::vector<engine::Ref<engine::SceneObject>> _forwards;
    std::string _enterMessage{ContactNames[0]};
    std::string _stayMessage{ContactNames[1]};
    std::string _exitMessage{ContactNames[2]};

    std::vector<engine::Ref<ITriggerForward>> _iForwards;
    std::vector<engine::Ref<engine::SceneObject>> _mForwards;
};

}  // namespace quorrel
