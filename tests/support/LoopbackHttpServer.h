// A tiny HTTP server on the loopback address for tests of web requests: it answers GETs by path
// from a table, on its own thread, and ends with the test. A route may answer with a status and a
// body, redirect, send more than it promises, or never answer at all.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body{};
        std::string location{};   // a redirect's target path
        size_t streamBytes = 0;   // > 0: sends this many bytes without a length
        bool silent = false;      // keeps the connection open and never answers
    };

    explicit LoopbackHttpServer(std::map<std::string, Route> routes);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const;

private:
    void Serve();
    void Answer(int client);

    std::map<std::string, Route> _routes;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::vector<int> _held;  // silent connections, closed at the end
    std::thread _thread;
};

}  // namespace testing_support
