/*
 * Keeps a one-way road graph and fills it with cars. Every node stores its successors and its
 * predecessors, and the two lists have to agree, so linking and unlinking go through methods that
 * change both ends. A node without predecessors is an entry and one without successors is an end,
 * which is what the cars go by when they leave the road and come back. NPCarPath collects the
 * nodes at its start, before it clones any car, because a clone looks for a node at once.
 */
#include "game/world/traffic/np_car_path.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/world/traffic/np_car_path_agent.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {
namespace {

using engine::Ref;

const engine::Registered<NPCarPathNode, NPCarPath> registered;

void AddOnce(NPCarPathNode::Nodes& nodes, NPCarPathNode& node) {
    if (std::ranges::find(nodes, &node, &Ref<NPCarPathNode>::Pointer) == nodes.end()) {
        nodes.emplace_back(&node);
    }
}

void Remove(NPCarPathNode::Nodes& nodes, const NPCarPathNode& node) {
    std::erase_if(nodes, [&](const NPCarPathNode* listed) { return listed == &node; });
}

}  // namespace

void NPCarPathNode::Describe(engine::Type<NPCarPathNode>& type) {
    type.Field("nexts", &NPCarPathNode::_nexts);
}

void NPCarPathNode::OnCreate() {
    // Unusable links go first, as the loop below calls each remaining node to enter this one as
    // its predecessor.
    std::erase_if(_nexts, [](const NPCarPathNode* next) { return !next || !next->Owner().ActiveSelf(); });
    for (NPCarPathNode* next : _nexts) {
        next->AddPrevious(*this);
    }
}

void NPCarPathNode::SetCoolDown() {
    // With a cool-down of 2 seconds, a car placed at game time 10 blocks the node until 12.
    _freeAt = engine::Time::Game() + Path()->NodeSpawnCoolDown();
}

engine::Vector3 NPCarPathNode::Forward() const {
    // An end node has no front to read, hence the test.
    return IsEndNode() ? engine::Vector3(0.0f)
                       : engine::Normalized(_nexts.front()->Owner().Position() - Owner().Position());
}

Ref<NPCarPathNode> NPCarPathNode::RandomNext() const {
    return Traffic::Pick(_nexts);
}

Ref<NPCarPath> NPCarPathNode::Path() const {
    return Owner().Parent()->Get<NPCarPath>();
}

void NPCarPathNode::AddNext(NPCarPathNode* node) {
    if (node && node != this) {
        node->AddPrevious(*this);
        AddOnce(_nexts, *node);
    }
}

void NPCarPathNode::AddPrevious(NPCarPathNode& node) {
    if (&node != this) {
        AddOnce(_previous, node);
    }
}

void NPCarPathNode::RemoveNext(NPCarPathNode& node) {
    Remove(_nexts, node);
    node.RemovePrevious(*this);
}

void NPCarPathNode::RemovePrevious(NPCarPathNode& node) {
    Remove(_previous, node);
}

void NPCarPathNode::DisconnectNext() {
    // The loop runs over a copy, because RemoveNext erases from the list itself.
    for (NPCarPathNode* next : Nodes(_nexts)) {
        RemoveNext(*next);
    }
}

void NPCarPathNode::DisconnectPrevious() {
    // A copy again: the predecessor's RemoveNext calls back into RemovePrevious here, which
    // shrinks the list.
    for (NPCarPathNode* previous : Nodes(_previous)) {
        previous->RemoveNext(*this);
    }
}

void NPCarPathNode::DisconnectAll() {
    DisconnectNext();
    DisconnectPrevious();
}

void NPCarPathNode::ConnectThru() {
    // For A to B to C, calling this on B adds A to C and takes B off C's predecessors. B's own two
    // lists stay as they are, so both can be looped over directly, and A still leads to B.
    for (NPCarPathNode* next : _nexts) {
        for (NPCarPathNode* previous : _previous) {
            previous->AddNext(next);
        }
        next->RemovePrevious(*this);
    }
}

void NPCarPath::Describe(engine::Type<NPCarPath>& type) {
    type.Field("numOfCars", &NPCarPath::_numOfCars);
    type.Field("templateCar", &NPCarPath::_templateCar).Required();
    type.Field("nodeSpawnCoolDown", &NPCarPath::_nodeSpawnCoolDown);
}

void NPCarPath::OnStart() {
    for (const engine::SceneObject* child : Owner().Children()) {
        if (NPCarPathNode* node = child->Get<NPCarPathNode>(); node && child->IsActive()) {
            _nodes.emplace_back(node);
        }
    }
    // The upper bound is left out: a range of 3 to 6 makes 3, 4 or 5 cars. An empty graph gets
    // none, since SetPath needs a node to put the car on.
    const int count = Traffic::Dice().Range(static_cast<int>(_numOfCars.Min), static_cast<int>(_numOfCars.Max));
    for (int car = 0; car < count && !_nodes.empty(); ++car) {
        // Clones go beside the path, not below it, where only nodes belong.
        engine::Instantiate(_templateCar, {.parent = Owner().Parent()})->SetPath(*this);
    }
    engine::Destroy(&_templateCar->Owner());
}

NPCarPathNode::Nodes NPCarPath::NodesThat(bool (NPCarPathNode::*holds)() const) const {
    NPCarPathNode::Nodes found;
    // The test runs on every call, so links changed later move nodes in or out of the result.
    std::ranges::copy_if(_nodes, std::back_inserter(found),
                         [&](const NPCarPathNode* node) { return (node->*holds)(); });
    return found;
}

NPCarPathNode::Nodes NPCarPath::EntryNodes() const {
    return NodesThat(&NPCarPathNode::IsEntryNode);
}

NPCarPathNode::Nodes NPCarPath::EndNodes() const {
    return NodesThat(&NPCarPathNode::IsEndNode);
}

Ref<NPCarPathNode> NPCarPath::RandomNode() const {
    return Traffic::Pick(_nodes);
}

Ref<NPCarPathNode> NPCarPath::RandomEntryNode() const {
    const NPCarPathNode::Nodes entries = EntryNodes();
    return Traffic::Pick(entries.empty() ? _nodes : entries);
}

}  // namespace quorrel
