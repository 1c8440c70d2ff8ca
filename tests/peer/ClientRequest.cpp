// Reading a client's request on the server's side, with the client's own value decoding.
#include "peer/ClientRequest.h"

#include "datastrm/CReadDataStream.h"
#include "general/DskParamOps.h"

namespace {

// A client request record: command, option, flags, depth at 8, its length at 9, the values from 13.
constexpr size_t kRequestHeader = 13;

} // namespace

ClientRequest::~ClientRequest()
{
    DeleteDskParam(first, 0);
}

bool ReceiveClientRequest(ScriptedPeer& peer, ClientRequest* request, std::string* error)
{
    DeleteDskParam(request->first, 0);
    request->first = nullptr;
    request->values.clear();
    bool keepAlive = false;
    do {
        if (!peer.Receive(&request->body, &keepAlive)) {
            *error = peer.Error();
            return false;
        }
    } while (keepAlive);
    const Bytes& body = request->body;
    if (body.size() < kRequestHeader || body[0] == 0) {
        *error = "expected a request, got " + ToHex(body);
        return false;
    }
    request->command = body[0];
    request->depth = body[8];
    CReadDataReceiver stream(request->body.data() + kRequestHeader, uint32_t(body.size() - kRequestHeader));
    request->first = stream.UnloadMessageData(nullptr);
    if (request->first && request->first->header.format == DSKPARAMLIST)
        for (int32_t i = 0; i < request->first->body.list.count; ++i)
            request->values.push_back(request->first->body.list.items[i]);
    return true;
}

std::vector<uint32_t> BinaryWords(DskParam* binary)
{
    CReadDataUniversal stream(binary);
    std::vector<uint32_t> all;
    while (stream.Remaining() >= 4)
        all.push_back(stream.ReadUInt32());
    return all;
}
