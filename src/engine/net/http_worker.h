#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/http_exchange.h"

namespace engine {

/// The network thread, which performs all HTTP exchanges side by side. Destroying it drops those still running.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();

    void Add(std::shared_ptr<HttpExchange> exchange);

private:
    void Run();
    void StartAdded();
    void FinishEnded();

    CURLM* _multi;
    std::mutex _mutex;
    std::vector<std::shared_ptr<HttpExchange>> _added;  // under _mutex
    std::map<CURL*, std::shared_ptr<HttpExchange>> _running;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace engine
