#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/utils/ranges.h"

namespace quorrel {

class NPCarPath;
class NPCarPathAgent;

/// A point of a road graph, directly below its `NPCarPath`. Links are one-way, and those to nodes that are inactive
/// when it is created are dropped.
class NPCarPathNode : public engine::Component {
public:
    using Nodes = std::vector<engine::Ref<NPCarPathNode>>;

    static void Describe(engine::Type<NPCarPathNode>& type);

    bool IsEntryNode() const { return _previous.empty(); }
    bool IsEndNode() const { return _nexts.empty(); }
    /// A car was put here a moment ago.
    bool IsOnCoolDown() const { return engine::Time::Game() < _freeAt; }
    void SetCoolDown();
    /// Towards the first successor; zero without one.
    engine::Vector3 Forward() const;
    engine::Ref<NPCarPathNode> RandomNext() const;
    const Nodes& NextNodes() const { return _nexts; }
    engine::Ref<NPCarPath> Path() const;

    /// None, the node itself and a link that exists are ignored.
    void AddNext(NPCarPathNode* node);
    void RemoveNext(NPCarPathNode& node);
    void DisconnectNext();
    void DisconnectPrevious();
    void DisconnectAll();
    /// Links each predecessor to each successor, which no longer counts this node among its own predecessors.
    void ConnectThru();

private:
    void OnCreate() override;

    void AddPrevious(NPCarPathNode& node);
    void RemovePrevious(NPCarPathNode& node);

    Nodes _nexts;

    Nodes _previous;
    double _freeAt = 0;  // game time
};

/// A road graph, whose nodes are its active children. When it starts it fills the roads with clones of its template
/// car, which it then destroys.
class NPCarPath : public engine::Component {
public:
    static void Describe(engine::Type<NPCarPath>& type);

    NPCarPathNode::Nodes EntryNodes() const;
    NPCarPathNode::Nodes EndNodes() const;
    /// None for an empty graph.
    engine::Ref<NPCarPathNode> RandomNode() const;
    /// In a graph that has no entry, any node.
    engine::Ref<NPCarPathNode> RandomEntryNode() const;
    float NodeSpawnCoolDown() const { return _nodeSpawnCoolDown; }

private:
    void OnStart() override;

    NPCarPathNode::Nodes NodesThat(bool (NPCarPathNode::*holds)() const) const;

    VantorUtils::Range _numOfCars;
    engine::Ref<NPCarPathAgent> _templateCar;
    float _nodeSpawnCoolDown = 0;  // seconds

    NPCarPathNode::Nodes _nodes;
};

}  // namespace quorrel
