#include "match/words/WordTree.h"

#include <cassert>

#include "platform/Log.h"

namespace tuvelo {

namespace {

const std::string kNoId;

std::size_t VectorBytes(const auto& v) {
    return v.capacity() * sizeof(v[0]);
}

}  // namespace

std::array<std::uint32_t, 256> WordTree::MakeByteTable() {
    std::array<std::uint32_t, 256> table{};
    table.fill(kNoSymbol);
    return table;
}

// ---- Node ----

const std::string& WordTree::Node::Id() const {
    return IsValid() ? _tree->_names[_tree->SymbolAt(_index)] : kNoId;
}

bool WordTree::Node::IsEnd() const {
    return IsValid() && _tree->IsEndAt(_index);
}

bool WordTree::Node::Contain(std::string_view id, bool log) const {
    const bool found = (*this)[id].IsValid();
    if (log) {
        Log::Info(std::string("contain: ") + (found ? "True" : "False") +
                  " --- id: " + std::string(id));
    }
    return found;
}

WordTree::Node WordTree::Node::operator[](std::string_view id) const {
    if (!IsValid()) {
        return {};
    }
    const std::uint32_t symbol = _tree->Lookup(id);
    if (symbol == kNoSymbol) {
        return {};
    }
    const std::int32_t child = _tree->FindChild(_index, symbol);
    return child < 0 ? Node{} : Node(_tree, child);
}

std::vector<std::string> WordTree::Node::ChildsKey() const {
    std::vector<std::string> keys;
    if (IsValid()) {
        _tree->ForEachChild(_index, [&](std::int32_t child) {
            keys.push_back(_tree->_names[_tree->SymbolAt(child)]);
        });
    }
    return keys;
}

int WordTree::Node::ChildCount() const {
    int count = 0;
    if (IsValid()) {
        _tree->ForEachChild(_index, [&](std::int32_t) { ++count; });
    }
    return count;
}

WordTree::Node WordTree::Node::AddChild(std::string_view id, bool isEnd) {
    if (!IsValid()) {
        return {};
    }
    _tree->Thaw();
    const std::uint32_t symbol = _tree->Intern(id);
    std::int32_t child = _tree->BuildChild(_index, symbol);
    if (child < 0) {
        child = _tree->NewChild(_index, symbol, isEnd);
    }
    return Node(_tree, child);
}

void WordTree::Node::LogChilds() const {
    Log::Info("child count: " + std::to_string(ChildCount()));
    if (IsValid()) {
        _tree->ForEachChild(_index, [&](std::int32_t child) {
            const std::string& id = _tree->_names[_tree->SymbolAt(child)];
            Log::Info("k: " + id + " --- v: " + id);
        });
    }
    Log::Info("Child Log End -----");
}

// ---- Tree ----

void WordTree::Clear() {
    *this = WordTree();
}

std::uint32_t WordTree::Lookup(std::string_view id) const {
    if (id.size() == 1) {
        return _byteSymbol[static_cast<unsigned char>(id[0])];
    }
    auto it = _symbolOf.find(id);
    return it == _symbolOf.end() ? kNoSymbol : it->second;
}

std::uint32_t WordTree::Intern(std::string_view id) {
    std::uint32_t symbol = Lookup(id);
    if (symbol != kNoSymbol) {
        return symbol;
    }
    symbol = static_cast<std::uint32_t>(_names.size());
    _names.emplace_back(id);
    _symbolOf.emplace(_names.back(), symbol);
    if (id.size() == 1) {
        _byteSymbol[static_cast<unsigned char>(id[0])] = symbol;
    }
    _rootOfSymbol.push_back(-1);
    return symbol;
}

bool WordTree::AddRoot(std::string_view id) {
    const std::uint32_t symbol = Intern(id);
    if (_rootOfSymbol[symbol] >= 0) {
        return false;
    }
    Thaw();
    _rootOfSymbol[symbol] = static_cast<std::int32_t>(_rootSymbol.size());
    _rootSymbol.push_back(symbol);
    _buildRoot.push_back(static_cast<std::int32_t>(_build.size()));
    _build.push_back(BuildNode{symbol});
    return true;
}

WordTree::Node WordTree::Root(std::string_view id) {
    const std::uint32_t symbol = Lookup(id);
    if (symbol == kNoSymbol) {
        return {};
    }
    const std::int32_t node = RootNode(symbol);
    return node < 0 ? Node{} : Node(this, node);
}

std::int32_t WordTree::RootNode(std::uint32_t symbol) const {
    const std::int32_t ordinal = _rootOfSymbol[symbol];
    if (ordinal < 0) {
        return -1;
    }
    return _compact ? ordinal : _buildRoot[static_cast<std::size_t>(ordinal)];
}

std::uint32_t WordTree::SymbolAt(std::int32_t node) const {
    return _compact ? _symbol[static_cast<std::size_t>(node)]
                    : _build[static_cast<std::size_t>(node)].symbol;
}

bool WordTree::IsEndAt(std::int32_t node) const {
    return _compact ? _end[static_cast<std::size_t>(node)] != 0
                    : _build[static_cast<std::size_t>(node)].isEnd;
}

template <typename Visit>
void WordTree::ForEachChild(std::int32_t node, Visit visit) const {
    if (_compact) {
        const auto n = static_cast<std::size_t>(node);
        for (std::uint32_t c = _childBegin[n]; c < _childBegin[n + 1]; ++c) {
            visit(static_cast<std::int32_t>(c));
        }
        return;
    }
    for (std::int32_t c = _build[static_cast<std::size_t>(node)].firstChild; c >= 0;
         c = _build[static_cast<std::size_t>(c)].nextSibling) {
        visit(c);
    }
}

std::int32_t WordTree::FindChild(std::int32_t node, std::uint32_t symbol) const {
    if (!_compact) {
        return BuildChild(node, symbol);
    }
    const auto n = static_cast<std::size_t>(node);
    const std::uint32_t end = _childBegin[n + 1];
    for (std::uint32_t c = _childBegin[n]; c < end; ++c) {
        if (_symbol[c] == symbol) {
            return static_cast<std::int32_t>(c);
        }
    }
    return -1;
}

template <typename Tile>
bool WordTree::IsWordOf(std::span<const Tile> tiles) const {
    if (tiles.empty()) {
        return false;
    }
    std::uint32_t symbol = Lookup(tiles[0]);
    if (symbol == kNoSymbol) {
        return false;
    }
    std::int32_t node = RootNode(symbol);
    for (std::size_t i = 1; i < tiles.size() && node >= 0; ++i) {
        symbol = Lookup(tiles[i]);
        if (symbol == kNoSymbol) {
            return false;
        }
        node = FindChild(node, symbol);
    }
    return node >= 0 && IsEndAt(node);
}

bool WordTree::IsWord(std::span<const std::string> tiles) const {
    return IsWordOf(tiles);
}

bool WordTree::IsWord(std::span<const std::string_view> tiles) const {
    return IsWordOf(tiles);
}

bool WordTree::Insert(std::span<const std::string_view> pieces) {
    if (pieces.empty()) {
        return false;
    }
    const std::uint32_t first = Lookup(pieces[0]);
    if (first == kNoSymbol || _rootOfSymbol[first] < 0) {
        return false;
    }
    if (pieces.size() == 1) {
        return true;
    }
    Thaw();
    std::int32_t node = RootNode(first);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        const std::uint32_t symbol = Intern(pieces[i]);
        std::int32_t child = BuildChild(node, symbol);
        if (child >= 0) {
            if (last) {
                _build[static_cast<std::size_t>(child)].isEnd = true;
            }
        } else {
            child = NewChild(node, symbol, last);
        }
        node = child;
    }
    return true;
}

// ---- Build form ----

std::size_t WordTree::SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - _slotBits));
}

std::int32_t WordTree::BuildChild(std::int32_t parent, std::uint32_t symbol) const {
    if (_slotsUsed == 0) {
        return -1;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(parent) << 32) | symbol;
    const std::size_t mask = _slotKey.size() - 1;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        if (_slotKey[slot] == key) {
            return _slotNode[slot];
        }
        if (_slotKey[slot] == kEmptySlot) {
            return -1;
        }
    }
}

void WordTree::PutSlot(std::int32_t parent, std::uint32_t symbol, std::int32_t child) {
    if ((_slotsUsed + 1) * 2 > _slotKey.size()) {
        GrowSlots();
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(parent) << 32) | symbol;
    const std::size_t mask = _slotKey.size() - 1;
    std::size_t slot = SlotOf(key);
    while (_slotKey[slot] != kEmptySlot) {
        slot = (slot + 1) & mask;
    }
    _slotKey[slot] = key;
    _slotNode[slot] = child;
    ++_slotsUsed;
}

void WordTree::GrowSlots() {
    std::vector<std::uint64_t> keys = std::move(_slotKey);
    std::vector<std::int32_t> nodes = std::move(_slotNode);
    _slotBits = _slotBits == 0 ? 10 : _slotBits + 1;
    _slotKey.assign(std::size_t{1} << _slotBits, kEmptySlot);
    _slotNode.assign(std::size_t{1} << _slotBits, -1);
    const std::size_t mask = _slotKey.size() - 1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == kEmptySlot) {
            continue;
        }
        std::size_t slot = SlotOf(keys[i]);
        while (_slotKey[slot] != kEmptySlot) {
            slot = (slot + 1) & mask;
        }
        _slotKey[slot] = keys[i];
        _slotNode[slot] = nodes[i];
    }
}

std::int32_t WordTree::NewChild(std::int32_t parent, std::uint32_t symbol, bool isEnd) {
    const auto child = static_cast<std::int32_t>(_build.size());
    BuildNode node;
    node.symbol = symbol;
    node.isEnd = isEnd;
    _build.push_back(node);
    BuildNode& p = _build[static_cast<std::size_t>(parent)];
    if (p.lastChild < 0) {
        p.firstChild = child;
    } else {
        _build[static_cast<std::size_t>(p.lastChild)].nextSibling = child;
    }
    p.lastChild = child;
    PutSlot(parent, symbol, child);
    return child;
}

void WordTree::Compact() {
    if (_compact) {
        return;
    }
    const std::size_t count = _build.size();
    // Breadth first: the roots, then every node's children in insertion order, so each node's
    // children end up side by side and in the order they were added.
    std::vector<std::int32_t> order;
    order.reserve(count);
    order.insert(order.end(), _buildRoot.begin(), _buildRoot.end());
    _childBegin.assign(count + 1, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        _childBegin[i] = static_cast<std::uint32_t>(order.size());
        for (std::int32_t c = _build[static_cast<std::size_t>(order[i])].firstChild; c >= 0;
             c = _build[static_cast<std::size_t>(c)].nextSibling) {
            order.push_back(c);
        }
    }
    assert(order.size() == count);
    _childBegin[count] = static_cast<std::uint32_t>(count);
    _symbol.resize(count);
    _end.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BuildNode& node = _build[static_cast<std::size_t>(order[i])];
        _symbol[i] = node.symbol;
        _end[i] = node.isEnd ? 1 : 0;
    }
    _symbol.shrink_to_fit();
    _end.shrink_to_fit();
    _childBegin.shrink_to_fit();
    _build = {};
    _buildRoot = {};
    _slotKey = {};
    _slotNode = {};
    _slotsUsed = 0;
    _slotBits = 0;
    _compact = true;
}

void WordTree::Thaw() {
    if (!_compact) {
        return;
    }
    const std::size_t count = _symbol.size();
    _build.assign(count, BuildNode{});
    for (std::size_t i = 0; i < count; ++i) {
        BuildNode& node = _build[i];
        node.symbol = _symbol[i];
        node.isEnd = _end[i] != 0;
        const std::uint32_t begin = _childBegin[i];
        const std::uint32_t end = _childBegin[i + 1];
        if (begin < end) {
            node.firstChild = static_cast<std::int32_t>(begin);
            node.lastChild = static_cast<std::int32_t>(end - 1);
        }
        for (std::uint32_t c = begin; c < end; ++c) {
            _build[c].nextSibling = c + 1 < end ? static_cast<std::int32_t>(c + 1) : -1;
            PutSlot(static_cast<std::int32_t>(i), _symbol[c], static_cast<std::int32_t>(c));
        }
    }
    _buildRoot.resize(_rootSymbol.size());
    for (std::size_t k = 0; k < _buildRoot.size(); ++k) {
        _buildRoot[k] = static_cast<std::int32_t>(k);
    }
    _symbol = {};
    _childBegin = {};
    _end = {};
    _compact = false;
}

std::size_t WordTree::MemoryBytes() const {
    std::size_t bytes = VectorBytes(_symbol) + VectorBytes(_childBegin) + VectorBytes(_end) +
                        VectorBytes(_build) + VectorBytes(_buildRoot) + VectorBytes(_slotKey) +
                        VectorBytes(_slotNode) + VectorBytes(_rootSymbol) +
                        VectorBytes(_rootOfSymbol) + VectorBytes(_names) + sizeof(_byteSymbol);
    for (const std::string& name : _names) {
        bytes += name.capacity() > 15 ? name.capacity() + 1 : 0;
    }
    // The ID map: its buckets and one allocated node per entry (key, value, hash, link).
    bytes += _symbolOf.bucket_count() * sizeof(void*) +
             _symbolOf.size() * (sizeof(std::string) + sizeof(std::uint32_t) + 2 * sizeof(void*));
    for (const auto& entry : _symbolOf) {
        bytes += entry.first.capacity() > 15 ? entry.first.capacity() + 1 : 0;
    }
    return bytes;
}

}  // namespace tuvelo
