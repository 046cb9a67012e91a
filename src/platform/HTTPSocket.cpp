// Placeholder: replaced by the real socket.
#include "platform/HTTPSocket.h"

// The socket keeps hold of the engine it is given and does not create one, so the engine has to
// outlive the socket.
HTTPSocket::HTTPSocket(HttpEngine &engine) : mEngine(engine) {}
HTTPSocket::~HTTPSocket() = default;
void HTTPSocket::Get(const QString &) {}
void HTTPSocket::GetToFile(const QString &, const QString &, int, std::function<void(bool)>) {}
void HTTPSocket::Event_PageReceived(const QString &, int, const HttpHeaders &, const QString &) {}
void HTTPSocket::Event_Error(int) {}
void HTTPSocket::EndPending() {}
