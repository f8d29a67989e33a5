#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/lists/ListPlayer.h"

namespace tuvelo {

/// The generic list data asset: an ID, a list edited as asset data, and a cursor over that very
/// list. Reads out of range answer the type's default value. A copy or a loaded asset starts its
/// cursor at 0 over its own list.
template <typename T>
class BaseAssetList {
public:
    using Predicate = std::function<bool(const T&)>;

    BaseAssetList() = default;
    explicit BaseAssetList(std::string listId, std::vector<T> items = {})
        : _id(std::move(listId)), _list(std::move(items)) {}
    BaseAssetList(const BaseAssetList& other) : _id(other._id), _list(other._list) {}
    BaseAssetList(BaseAssetList&& other) noexcept
        : _id(std::move(other._id)), _list(std::move(other._list)) {}
    BaseAssetList& operator=(const BaseAssetList& other) {
        if (this != &other) {
            _id = other._id;
            _list = other._list;
            OnEnable();
        }
        return *this;
    }
    BaseAssetList& operator=(BaseAssetList&& other) noexcept {
        if (this != &other) {
            _id = std::move(other._id);
            _list = std::move(other._list);
            OnEnable();
        }
        return *this;
    }
    virtual ~BaseAssetList() = default;

    const std::string& ID() const { return _id; }
    void SetID(std::string value) { _id = std::move(value); }
    /// The list itself, read-only; change it through the operations below.
    const std::vector<T>& Items() const { return _list; }

    virtual const T& Item(int index) const { return _lPlayer.Item(index); }
    virtual bool SetItem(int index, T value) { return _lPlayer.SetItem(index, std::move(value)); }
    virtual int Count() const { return static_cast<int>(_list.size()); }
    virtual void Add(T item) { _list.push_back(std::move(item)); }
    virtual bool Contains(const T& item) const { return _lPlayer.Contains(item); }
    virtual const T& Find(const Predicate& match) const { return _lPlayer.Find(match); }
    virtual std::vector<T> FindAll(const Predicate& match) const {
        std::vector<T> found;
        for (const T& item : _list) {
            if (match(item)) {
                found.push_back(item);
            }
        }
        return found;
    }
    virtual int FindIndex(const Predicate& match) const { return _lPlayer.FindIndex(match); }
    virtual std::vector<T> ToArray() const { return _list; }
    /// Whether `value` is this asset's own list object (not an equal copy).
    virtual bool Equals(const std::vector<T>& value) const { return &value == &_list; }
    /// `count` elements from `index`; empty when that range is not inside the list.
    virtual std::vector<T> GetRange(int index, int count) const {
        if (index < 0 || count < 0 || index > Count() - count) {
            return {};
        }
        return std::vector<T>(_list.begin() + index, _list.begin() + index + count);
    }

    ListPlayer<T>& GetListPlayer() { return _lPlayer; }
    void SetListPlayer(ListPlayer<T> player) { _lPlayer = std::move(player); }
    int Pointer() const { return _lPlayer.Pointer(); }
    void SetPointer(int value) { _lPlayer.SetPointer(value); }
    int SecondPointer() const { return _lPlayer.SecondPointer(); }
    void SetSecondPointer(int value) { _lPlayer.SetSecondPointer(value); }
    const T& Current() const { return _lPlayer.Current(); }
    bool SetCurrent(const T& value) { return _lPlayer.SetCurrent(value); }
    const T& Random() { return _lPlayer.Random(); }
    const T& Next(bool repeatList) { return _lPlayer.Next(repeatList); }
    const T& Previuos(bool repeatList) { return _lPlayer.Previous(repeatList); }

    /// The asset was (re)loaded: a new cursor over the list, at 0.
    void OnEnable() { _lPlayer = ListPlayer<T>(_list, 0, true, false); }

protected:
    std::string _id;
    std::vector<T> _list;
    ListPlayer<T> _lPlayer{_list, 0, true, false};
};

/// An asset list read by periods: `GetPeriod(amount)` is the element of period amount / priod,
/// and element reads wrap around the count.
template <typename T>
class PeriodicAssetList : public BaseAssetList<T> {
public:
    using BaseAssetList<T>::BaseAssetList;

    /// The element at `index` modulo the count; none for an empty list or a negative index.
    const T& Item(int index) const override {
        const int count = this->Count();
        if (count == 0 || index < 0) {
            return BaseAssetList<T>::Item(-1);
        }
        return BaseAssetList<T>::Item(index % count);
    }
    int GetPeriodNumber(int amount) const { return priod == 0 ? 0 : amount / priod; }
    const T& GetPeriod(int amount) const { return Item(GetPeriodNumber(amount)); }

    int priod = 0;
};

}  // namespace tuvelo
