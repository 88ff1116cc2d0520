#pragma once
// Every model setter that the link worker's change scan can race with holds g_LinkLock for its
// whole run (the lock is recursive, so callers that hold it already may call setters).

#include <atomic>
#include <mutex>

#include "model/DataDefine.h"

class ModelLock {
public:
    ModelLock() : m_Guard(g_LinkLock) {}

private:
    std::lock_guard<std::recursive_mutex> m_Guard;
};

// The mark of an edit a store took: the edit is part of the stored preset, so its send only brings
// the live scene up to it and is no change after the store. A new edit marks the record 1 again.
constexpr int kMarkStored = 2;

// A pending mark taken into a store.
inline void MarkAsStored(std::atomic<int>& mark)
{
    if (mark) mark = kMarkStored;
}

// A setter's usual work: the value first, then its record's mark from the online flag.
template <typename Field, typename Value>
void StoreMarked(Field& field, const Value& value, std::atomic<int>& mark)
{
    ModelLock lock;
    field = static_cast<Field>(value);
    mark = g_bOnline.load();
}
