/*
 * Serves canned HTTP answers from one background thread, which the constructor starts and the
 * destructor stops. Serve waits for connections in short steps and passes them one at a time to
 * Answer, which reads the request headers, looks up the path and replies as the route says. Except
 * for silent routes, a connection is closed after its answer.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {

LoopbackHttpServer::LoopbackHttpServer(std::map<std::string, Route> routes) : _routes(std::move(routes)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side don't clash;
    // getsockname then reads which one it was.
    address.sin_port = 0;
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, when the listener and the port are ready for use.
    _thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stop = true;
    // Joined before any socket is closed, since the thread uses the listener and adds to `_held`.
    _thread.join();
    for (int client : _held) ::close(client);
    ::close(_listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackHttpServer::Serve() {
    while (!_stop) {
        pollfd waiting{_listener, POLLIN, 0};
        // The 20 ms limit lets the loop notice `_stop` even when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int client = ::accept(_listener, nullptr, nullptr);
        if (client >= 0) Answer(client);
    }
}

void LoopbackHttpServer::Answer(int client) {
    std::string request;
    char buffer[2048];
    // A blank line ends the headers. A client that sends nothing for a second, or hangs up, is
    // answered from what has arrived.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 1000) <= 0) break;
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    // For "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, giving "/a". If
    // nothing arrived, npos + 1 wraps to 0 and the path is empty.
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    // MSG_NOSIGNAL turns writing to a client that has left into an error, where SIGPIPE would end
    // the test process.
    auto send = [client](const std::string& text) {
        ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
    };
    auto route = _routes.find(path);
    if (route == _routes.end()) {
        send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (route->second.silent) {
        // Returns before the close below, so the client goes on waiting until the destructor
        // closes the socket.
        _held.push_back(client);
        return;
    } else if (!route->second.location.empty()) {
        send("HTTP/1.1 302 Found\r\nLocation: " + route->second.location +
             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (route->second.streamBytes > 0) {
        send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string chunk(64 * 1024, 'x');
        // Sends whole chunks, so 100000 rounds up to 2 * 65536 = 131072 bytes. Checking `_stop`
        // keeps a long stream from holding up the destructor.
        for (size_t sent = 0; sent < route->second.streamBytes && !_stop; sent += chunk.size())
            if (::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
    } else {
        const Route& r = route->second;
        send("HTTP/1.1 " + std::to_string(r.status) + " Answer\r\nContent-Length: " +
             std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body);
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
}

}  // namespace testing_support
