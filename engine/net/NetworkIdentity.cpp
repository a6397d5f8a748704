/*
 * Hashes template paths into ids, and reaches the owner's connection and reports destruction
 * through the NetworkManager, if there is one.
 */
#include "engine/net/NetworkIdentity.h"

#include "engine/net/NetworkManager.h"

namespace engine {

std::uint32_t NetworkAssetId(std::string_view templatePath)
{
    std::uint32_t h = 2166136261u;
    for (const char c : templatePath) {
        // Made unsigned first: where char is signed, a non-ASCII byte would be sign-extended and
        // give another hash.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h == 0 ? 1 : h;
}

NetworkConnection* NetworkIdentity::connectionToClient() const
{
    NetworkManager* net = NetworkManager::Get();
    return net && m_owner >= 0 ? net->FindConnection(m_owner) : nullptr;
}

void NetworkIdentity::OnDestroy()
{
    if (m_netId == 0)
        return;
    if (NetworkManager* net = NetworkManager::Get())
        net->IdentityDestroyed(*this);
}

} // namespace engine
