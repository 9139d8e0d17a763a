#include <cstring>
#include <vector>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmMessageQueue.h"

namespace Cmm {
namespace {

// Directory of the process's clients. Delivery runs on the caller's thread
// without the lock held, so a client may register, unregister or send from
// inside OnMessage.
class MessageQueueService : public ICmmMessageQueueService {
public:
    bool RegisterClient(ICmmMessageQueueClient* client) override {
        if (!client) return false;
        const char* name = client->GetName();
        if (!name || !*name) return false;
        {
            CAutoLock l(m_lock);
            for (ICmmMessageQueueClient* c : m_clients) {
                if (c == client) return true;
                if (std::strcmp(c->GetName(), name) == 0) return false;
            }
            m_clients.push_back(client);
        }
        client->OnQueueAttach(this, 0, 0);
        return true;
    }

    bool UnregisterClient(ICmmMessageQueueClient* client) override {
        {
            CAutoLock l(m_lock);
            auto it = Find(client);
            if (it == m_clients.end()) return false;
            m_clients.erase(it);
        }
        client->OnQueueAttach(nullptr, 0, 0);
        return true;
    }

    ICmmMessageQueueClient* FindClient(const char* name) override {
        if (!name) return nullptr;
        CAutoLock l(m_lock);
        for (ICmmMessageQueueClient* c : m_clients) {
            const char* n = c->GetName();
            if (n && std::strcmp(n, name) == 0) return c;
        }
        return nullptr;
    }

    int SendTo(const char* client, const char* name, const char* message) override {
        ICmmMessageQueueClient* c = FindClient(client);
        return c ? c->OnMessage(name, 0, message, 0) : -1;
    }

    int Broadcast(ICmmMessageQueueClient* from, const char* name, const char* message) override {
        std::vector<ICmmMessageQueueClient*> targets;
        {
            CAutoLock l(m_lock);
            targets = m_clients;
        }
        int delivered = 0;
        for (ICmmMessageQueueClient* c : targets) {
            if (c == from || !IsRegistered(c)) continue;  // one may leave during an earlier delivery
            c->OnMessage(name, 0, message, 0);
            ++delivered;
        }
        return delivered;
    }

    int GetClientCount() override {
        CAutoLock l(m_lock);
        return static_cast<int>(m_clients.size());
    }

private:
    std::vector<ICmmMessageQueueClient*>::iterator Find(ICmmMessageQueueClient* client) {
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
            if (*it == client) return it;
        return m_clients.end();
    }
    bool IsRegistered(ICmmMessageQueueClient* client) {
        CAutoLock l(m_lock);
        return Find(client) != m_clients.end();
    }

    CCritical m_lock;
    std::vector<ICmmMessageQueueClient*> m_clients;
};

}  // namespace
}  // namespace Cmm

extern "C" Cmm::ICmmMessageQueueService* CmmMQ_GetService() {
    static Cmm::MessageQueueService* service = new Cmm::MessageQueueService;  // lives until process exit
    return service;
}
