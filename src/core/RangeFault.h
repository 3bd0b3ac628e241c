#pragma once
// Every vector and list access of the game is bounds-tested. A bad index is
// not fatal on the spot: the fault is written to the report ("err V[...]" or
// "err L[...]"), the main window is asked to close, and the access goes on
// with element 0, so the current frame can finish cleanly.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

enum class eRangeKind : char { Vector = 'V', List = 'L' };

// Writes the report line and posts the close request.
void ReportRangeFault(eRangeKind kind, long long index, size_t count, size_t elementSize);

// Thrown only when even element 0 does not exist.
class cRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class T, eRangeKind Kind>
class cCheckedSequence {
public:
    cCheckedSequence() = default;
    explicit cCheckedSequence(size_t count) : m_Items(count) {}
    cCheckedSequence(std::initializer_list<T> items) : m_Items(items) {}

    T& operator[](long long index) { return m_Items[Checked(index)]; }
    const T& operator[](long long index) const { return m_Items[Checked(index)]; }
    bool InRange(long long index) const { return index >= 0 && static_cast<size_t>(index) < m_Items.size(); }

    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    void resize(size_t count) { m_Items.resize(count); }
    void resize(size_t count, const T& value) { m_Items.resize(count, value); }
    void clear() { m_Items.clear(); }
    void push_back(T item) { m_Items.push_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args) { return m_Items.emplace_back(std::forward<Args>(args)...); }
    auto begin() { return m_Items.begin(); }
    auto end() { return m_Items.end(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }
    std::vector<T>& Items() { return m_Items; }
    const std::vector<T>& Items() const { return m_Items; }
    bool operator==(const cCheckedSequence&) const = default;

private:
    size_t Checked(long long index) const {
        if (InRange(index)) return static_cast<size_t>(index);
        ReportRangeFault(Kind, index, m_Items.size(), sizeof(T));
        if (m_Items.empty()) throw cRangeError("index out of range in an empty sequence");
        return 0;
    }
    std::vector<T> m_Items;
};

template <class T>
using cVector = cCheckedSequence<T, eRangeKind::Vector>;
template <class T>
using cList = cCheckedSequence<T, eRangeKind::List>;
