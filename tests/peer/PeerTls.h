#pragma once
// The server side of TLS for the peer, straight over OpenSSL.
#include "thintcp/ThinTcpConnection.h"

#include <string>

// A TLS session accepted on the socket with the certificate and key files; null with error set.
void* PeerTlsAccept(SOCKET socket, const std::string& certificateFile, const std::string& keyFile, std::string* error);
const ThinTcpTransport& PeerTlsTransport();
