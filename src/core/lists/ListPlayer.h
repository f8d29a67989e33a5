#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/lists/ListText.h"
#include "core/lists/RandomOrder.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tuvelo {

/// A list with a cursor. It walks either the caller's list (by reference; the list must outlive
/// the player) or its own copy. With `isRounder` every pointer of 0 or more is valid and reads
/// wrap around the count. Reads that find nothing (an empty list, an index out of range) answer
/// the type's default value instead of failing.
template <typename T>
class ListPlayer {
public:
    using Predicate = std::function<bool(const T&)>;

    ListPlayer(std::vector<T>& list, int pointer, bool useListByRefrence, bool isRounded)
        : _own(useListByRefrence ? std::vector<T>{} : list),
          _tape(useListByRefrence ? &list : &_own),
          _pointer(pointer),
          _isRounder(isRounded) {}
    ListPlayer(std::vector<T>& list, bool useListByRefrence, bool isRounded)
        : ListPlayer(list, 0, useListByRefrence, isRounded) {}
    explicit ListPlayer(bool isRounded = false) : _tape(&_own), _isRounder(isRounded) {}

    ListPlayer(const ListPlayer& other)
        : _own(other._own),
          _tape(other.OwnsTape() ? &_own : other._tape),
          _pointer(other._pointer),
          _isRounder(other._isRounder),
          _secondPointer(other._secondPointer) {}
    ListPlayer& operator=(const ListPlayer& other) {
        if (this != &other) {
            _own = other._own;
            _tape = other.OwnsTape() ? &_own : other._tape;
            _pointer = other._pointer;
            _isRounder = other._isRounder;
            _secondPointer = other._secondPointer;
        }
        return *this;
    }
    ListPlayer(ListPlayer&& other) noexcept
        : _own(std::move(other._own)),
          _tape(other.OwnsTape() ? &_own : other._tape),
          _pointer(other._pointer),
          _isRounder(other._isRounder),
          _secondPointer(other._secondPointer) {}
    ListPlayer& operator=(ListPlayer&& other) noexcept {
        if (this != &other) {
            const bool owns = other.OwnsTape();
            _own = std::move(other._own);
            _tape = owns ? &_own : other._tape;
            _pointer = other._pointer;
            _isRounder = other._isRounder;
            _secondPointer = other._secondPointer;
        }
        return *this;
    }

    /// The walked list.
    std::vector<T>& Tape() { return *_tape; }
    const std::vector<T>& Tape() const { return *_tape; }
    std::vector<T>& List() { return *_tape; }
    const std::vector<T>& List() const { return *_tape; }

    int Count() const { return static_cast<int>(_tape->size()); }
    const T& Item(int index) const {
        return InRange(index) ? (*_tape)[static_cast<std::size_t>(index)] : None();
    }
    /// Replaces element `index`; false (nothing changed) when out of range.
    bool SetItem(int index, T value) {
        if (!InRange(index)) {
            return false;
        }
        (*_tape)[static_cast<std::size_t>(index)] = std::move(value);
        return true;
    }
    const T& First() const { return Item(0); }
    const T& Last() const { return Item(Count() - 1); }

    void Add(T item) { _tape->push_back(std::move(item)); }
    /// Appends only when no element satisfies `duplicationCondition`; answers whether it did.
    bool Add(T item, const Predicate& duplicationCondition) {
        if (FindIndex(duplicationCondition) >= 0) {
            return false;
        }
        Add(std::move(item));
        return true;
    }
    /// Inserts before `index` (0 to Count); false when out of range.
    bool Insert(int index, T item) {
        if (index < 0 || index > Count()) {
            return false;
        }
        _tape->insert(_tape->begin() + index, std::move(item));
        return true;
    }
    int IndexOf(const T& item) const {
        auto it = std::find(_tape->begin(), _tape->end(), item);
        return it == _tape->end() ? -1 : static_cast<int>(it - _tape->begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    /// Removes the first element equal to `item` (the pointer is left as it is).
    bool Remove(const T& item) {
        auto it = std::find(_tape->begin(), _tape->end(), item);
        if (it == _tape->end()) {
            return false;
        }
        _tape->erase(it);
        return true;
    }
    void Clear() { _tape->clear(); }
    /// Copies the elements into `destination` from `index` on; false when they do not fit.
    bool CopyTo(std::span<T> destination, int index) const {
        if (index < 0 || static_cast<std::size_t>(index) + _tape->size() > destination.size()) {
            return false;
        }
        std::copy(_tape->begin(), _tape->end(), destination.begin() + index);
        return true;
    }
    const T& Find(const Predicate& match) const { return Item(FindIndex(match)); }
    int FindIndex(const Predicate& match) const {
        for (std::size_t i = 0; i < _tape->size(); ++i) {
            if (match((*_tape)[i])) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    auto begin() { return _tape->begin(); }
    auto end() { return _tape->end(); }
    auto begin() const { return _tape->cbegin(); }
    auto end() const { return _tape->cend(); }

    int Pointer() const { return _pointer; }
    void SetPointer(int value) { ChangePointer(value); }
    int SecondPointer() const { return _secondPointer; }
    void SetSecondPointer(int value) {
        if (IsStandardPointer(value)) {
            _secondPointer = value;
        }
    }
    bool ChangePointer(int newPointer) {
        if (!IsStandardPointer(newPointer)) {
            return false;
        }
        _pointer = newPointer;
        return true;
    }
    bool IsStandardPointer(int p) const { return _isRounder ? p >= 0 : p >= 0 && p < Count(); }
    bool IsRounder() const { return _isRounder; }

    /// The element at the pointer, wrapped around the count; none when the list is empty.
    const T& Current() const {
        if (_tape->empty()) {
            return None();
        }
        return (*_tape)[static_cast<std::size_t>(Wrap(_pointer))];
    }
    /// Moves the pointer to the first element equal to `value`; false (and an editor-only log
    /// line) when there is none.
    bool SetCurrent(const T& value) {
        const int index = IndexOf(value);
        if (index < 0) {
            Log::InfoInEditor(ListText(value) + " Not found in list!");
            return false;
        }
        _pointer = index;
        return true;
    }
    /// Sets the pointer to a random element and answers it; none (and no draw) when empty.
    const T& Random() {
        if (_tape->empty()) {
            return None();
        }
        _pointer = tuvelo::Random::Range(0, Count());
        return Current();
    }
    const T& Next(bool repeatList) {
        if (repeatList) {
            _pointer = IsStandardPointer(_pointer + 1) ? _pointer + 1 : 0;
        } else if (_pointer + 1 < Count()) {
            ++_pointer;
        }
        return Current();
    }
    const T& Previous(bool repeatList) {
        if (repeatList) {
            // An empty list keeps the pointer at 0, never at Count - 1 = -1.
            _pointer = IsStandardPointer(_pointer - 1) ? _pointer - 1 : std::max(Count() - 1, 0);
        } else if (_pointer - 1 >= 0) {
            --_pointer;
        }
        return Current();
    }

    bool IsNextable() const { return _pointer + 1 < Count(); }
    bool IsPreviousable() const { return _pointer - 1 >= 0; }
    bool IsPointerAtFirst() const { return _pointer == 0; }
    bool IsPointerAtLast() const { return Count() == _pointer + 1; }
    bool IsSecondPointerEqualToPointer() const { return _secondPointer == _pointer; }
    void CopySecondPointerToPointer() { _pointer = _secondPointer; }
    void CopyPointerToSecondPointer() { _secondPointer = _pointer; }

    /// Removes element `index` and keeps the pointer on the element it showed where it can;
    /// false (nothing changed) when out of range.
    bool RemoveAt(int index) {
        if (!InRange(index)) {
            return false;
        }
        _tape->erase(_tape->begin() + index);
        if (_pointer > Count()) {
            _pointer = Count();
        }
        if (index < _pointer && _pointer > 0) {
            --_pointer;
        }
        return true;
    }
    /// Removes a random element and answers its index; -1 (and no draw) when empty.
    int GetRandomIndexAndRemoveContent() {
        if (_tape->empty()) {
            return -1;
        }
        const int index = tuvelo::Random::Range(0, Count());
        RemoveAt(index);
        return index;
    }
    /// Removes a random element and answers it; none (and no draw) when empty.
    T GetRandomContentAndRemoveContent() {
        if (_tape->empty()) {
            return T{};
        }
        const int index = tuvelo::Random::Range(0, Count());
        T item = std::move((*_tape)[static_cast<std::size_t>(index)]);
        RemoveAt(index);
        return item;
    }

    /// A uniformly random order, made as if taking random elements out one by one and putting
    /// them back in that order (the same draws); the pointer ends at 0.
    void Shuffle() {
        ShuffleDraws draws;
        draws.Draw(Count());
        RemainingPicker picker;
        picker.Reset(Count());
        std::vector<T> shuffled;
        shuffled.reserve(_tape->size());
        for (int k = 0; k < draws.Count(); ++k) {
            const int index = picker.TakeAt(draws.At(k));
            shuffled.push_back(std::move((*_tape)[static_cast<std::size_t>(index)]));
        }
        *_tape = std::move(shuffled);
        _pointer = 0;
    }

    /// For index 0 up to and including Count / 2, swaps that element with one at a random
    /// position from 0 to Count - 2. Not a uniform shuffle; kept as it was made.
    static void Shuffle(std::vector<T>& list) {
        if (list.empty()) {
            return;
        }
        const int count = static_cast<int>(list.size());
        for (int i = 0; i <= count / 2; ++i) {
            const int other = tuvelo::Random::Range(0, count - 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(other)]);
        }
    }

    /// " 0 a | 1 b " (with indices) or "a |b ": each element's text and " |", less the last
    /// character.
    static std::string ElementsToString(const std::vector<T>& list, bool printIndex) {
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (printIndex) {
                text += ' ' + std::to_string(i) + ' ';
            }
            text += ListText(list[i]) + " |";
        }
        if (!text.empty()) {
            text.pop_back();
        }
        return text;
    }

private:
    static const T& None() {
        static const T none{};
        return none;
    }
    bool OwnsTape() const { return _tape == &_own; }
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    int Wrap(int p) const {
        const int count = Count();
        const int m = p % count;
        return m < 0 ? m + count : m;
    }

    std::vector<T> _own;
    std::vector<T>* _tape;
    int _pointer = 0;
    bool _isRounder = false;
    int _secondPointer = 0;
};

}  // namespace tuvelo
