#pragma once
// The stage's object lists. Objects stay in creation order (which is id
// order, since ids only grow within a stage). Removing an object while a
// list is being walked is safe: its slot is emptied at once, so nothing
// later in the frame meets it, and the object itself is destroyed only when
// the list is compacted at the next safe point (no walk running). Objects
// added during a walk are appended and met by the same walk.
#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class cObjectList {
public:
    T& Add(std::unique_ptr<T> object) {
        m_aItem.push_back(std::move(object));
        return *m_aItem.back();
    }

    // Slots, emptied ones included (null); use with Slot() for walks that
    // may add or remove objects.
    size_t Slots() const { return m_aItem.size(); }
    T* Slot(size_t i) const { return m_aItem[i].get(); }

    // The object with this id, or null when it is not (or no longer) here.
    T* Find(int id) const {
        if (m_aRemoved.empty()) {
            auto it = std::lower_bound(m_aItem.begin(), m_aItem.end(), id,
                                       [](const std::unique_ptr<T>& slot, int value) { return slot->m_nId < value; });
            return it != m_aItem.end() && (*it)->m_nId == id ? it->get() : nullptr;
        }
        for (const auto& slot : m_aItem)  // emptied slots until the next Compact()
            if (slot && slot->m_nId == id) return slot.get();
        return nullptr;
    }

    // Empties the object's slot; the object lives on until Compact().
    void Remove(T& object) {
        object.m_bRemoved = true;
        for (auto& slot : m_aItem)
            if (slot.get() == &object) {
                m_aRemoved.push_back(std::move(slot));
                return;
            }
    }

    // Destroys removed objects and closes the gaps. Only between walks.
    void Compact() {
        std::erase_if(m_aItem, [](const std::unique_ptr<T>& slot) { return !slot; });
        m_aRemoved.clear();
    }

    void Clear() {
        m_aItem.clear();
        m_aRemoved.clear();
    }

    size_t Count() const {
        return size_t(std::count_if(m_aItem.begin(), m_aItem.end(), [](const auto& slot) { return slot != nullptr; }));
    }

    // Calls f for every live object in order, including those added meanwhile.
    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < m_aItem.size(); ++i)
            if (T* object = m_aItem[i].get()) f(*object);
    }

private:
    std::vector<std::unique_ptr<T>> m_aItem;
    std::vector<std::unique_ptr<T>> m_aRemoved;
};

// A collision group's members: references into the object lists, with the
// same safe removal (the slot is nulled, closed at the next Compact()).
template <class T>
class cGroupList {
public:
    void Add(T& object) { m_aMember.push_back(&object); }
    void Remove(const T& object) {
        for (T*& member : m_aMember)
            if (member == &object) member = nullptr;
    }
    void Compact() { std::erase(m_aMember, nullptr); }
    void Clear() { m_aMember.clear(); }
    size_t Slots() const { return m_aMember.size(); }
    T* Slot(size_t i) const { return m_aMember[i]; }
    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < m_aMember.size(); ++i)
            if (T* member = m_aMember[i]) f(*member);
    }

private:
    std::vector<T*> m_aMember;
};
