/*
 * Owns the waiting packets in a deque, so removing one destroys it and every pointer to it from
 * Head or At goes stale.
 */
#pragma once
// First-in first-out queue of send packets; the head is the packet in flight.

#include <cstddef>
#include <deque>
#include <memory>

#include "link/SendData.h"

class CSendDataQueue {
public:
    void Append(std::unique_ptr<CSendData> packet) { m_Packets.push_back(std::move(packet)); }
    void Prepend(std::unique_ptr<CSendData> packet) { m_Packets.push_front(std::move(packet)); }
    CSendData* Head() const { return m_Packets.empty() ? nullptr : m_Packets.front().get(); }
    void RemoveHead()
    {
        if (!m_Packets.empty()) m_Packets.pop_front();
    }
    void Clear() { m_Packets.clear(); }
    size_t Count() const { return m_Packets.size(); }
    // There is no range check: index must be below Count().
    CSendData* At(size_t index) const { return m_Packets[index].get(); }

private:
    std::deque<std::unique_ptr<CSendData>> m_Packets;
};
