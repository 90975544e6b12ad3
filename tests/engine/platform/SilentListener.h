#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace Engine::Testing
{

// A port on 127.0.0.1 that takes connections and never answers: the system completes each
// connection from its backlog, so a request sent there stays pending until its time-outs, as one
// to a server that hangs. Needs no thread; the connections are reset when the object goes.
class SilentListener
{
public:
    SilentListener()
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_socket, 16) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            if (_socket >= 0)
            {
                ::close(_socket);
            }
            throw std::runtime_error("Cannot listen on 127.0.0.1");
        }
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(_socket); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _socket = -1;
    int _port = 0;
};

}  // namespace Engine::Testing
