// The window's peer as a registry key: a new peer takes the window out of the peer table it is linked in.
#include "applic/WindowBase.h"

#include "applic/ObjectRegistry.h"

CWindowBase::~CWindowBase()
{
    SetPeer(nullptr);
}

void CWindowBase::SetPeer(Java::PGWindow* peer)
{
    if (peer != m_pPeer)
        KeyChanging(CObjectRegistry::kPeerTable);
    m_pPeer = peer;
}
