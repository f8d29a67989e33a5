#include "match/words/WordTree.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "platform/Log.h"

namespace tuvelo {

namespace {

const std::string kNoId;

std::size_t VectorBytes(const auto& v) {
    return v.capacity() * sizeof(v[0]);
}

/// Set bits of a 32-bit word. std::popcount becomes a library call unless the build targets a
/// processor with its own instruction, and this sits on the word check's hot path.
inline std::uint32_t BitCount(std::uint32_t x) {
#if defined(__POPCNT__) || defined(__ARM_NEON)
    return static_cast<std::uint32_t>(std::popcount(x));
#else
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return (((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
#endif
}

/// Empties a vector and gives its memory back (assigning {} would keep the capacity).
template <typename T>
void Release(std::vector<T>& v) {
    std::vector<T>().swap(v);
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
    return _compact ? _symbols[static_cast<std::size_t>(node)]
                    : _build[static_cast<std::size_t>(node)].symbol;
}

bool WordTree::IsEndAt(std::int32_t node) const {
    return _compact ? (_nodes[static_cast<std::size_t>(node)].firstChildAndEnd & kEndBit) != 0
                    : _build[static_cast<std::size_t>(node)].isEnd;
}

template <typename Visit>
void WordTree::ForEachChild(std::int32_t node, Visit visit) const {
    if (_compact) {
        // Stored by symbol; visited in the order they were added.
        const CompactNode& n = _nodes[static_cast<std::size_t>(node)];
        std::vector<std::pair<std::uint32_t, std::int32_t>> byRank;
        const std::uint32_t first = n.firstChildAndEnd & ~kEndBit;
        const std::uint32_t end = first + _counts[static_cast<std::size_t>(node)];
        for (std::uint32_t c = first; c < end; ++c) {
            byRank.emplace_back(_ranks[c], static_cast<std::int32_t>(c));
        }
        std::sort(byRank.begin(), byRank.end());
        for (const auto& [rank, c] : byRank) {
            visit(c);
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
    const CompactNode& n = _nodes[static_cast<std::size_t>(node)];
    const std::uint32_t first = n.firstChildAndEnd & ~kEndBit;
    if (symbol < kMaskSymbols) {
        if (((n.lowMask >> symbol) & 1) == 0) {
            return -1;
        }
        const std::uint32_t below = n.lowMask & ((std::uint32_t{1} << symbol) - 1);
        return static_cast<std::int32_t>(first + BitCount(below));
    }
    const std::uint32_t end = first + _counts[static_cast<std::size_t>(node)];
    for (std::uint32_t c = first + BitCount(n.lowMask); c < end; ++c) {
        if (_symbols[c] == symbol) {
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
    if (node < 0) {
        return false;
    }
    if (!_compact) {
        for (std::size_t i = 1; i < tiles.size() && node >= 0; ++i) {
            symbol = Lookup(tiles[i]);
            node = symbol == kNoSymbol ? -1 : BuildChild(node, symbol);
        }
        return node >= 0 && _build[static_cast<std::size_t>(node)].isEnd;
    }
    // The hot loop: per tile, one bit test and a population count on the node just read.
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        symbol = Lookup(tiles[i]);
        const CompactNode& n = _nodes[static_cast<std::size_t>(node)];
        if (symbol < kMaskSymbols) {
            if (((n.lowMask >> symbol) & 1) == 0) {
                return false;
            }
            const std::uint32_t below = n.lowMask & ((std::uint32_t{1} << symbol) - 1);
            node = static_cast<std::int32_t>((n.firstChildAndEnd & ~kEndBit) + BitCount(below));
        } else if (symbol == kNoSymbol || (node = FindChild(node, symbol)) < 0) {
            return false;
        }
    }
    return (_nodes[static_cast<std::size_t>(node)].firstChildAndEnd & kEndBit) != 0;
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
    const BuildNode& p = _build[static_cast<std::size_t>(parent)];
    if (p.childCount == 0) {
        return -1;
    }
    if (p.lastSymbol == symbol) {
        return p.lastChild;
    }
    if (p.childCount > kWalkLimit) {
        return FindSlot(parent, symbol);
    }
    for (std::int32_t c = p.firstChild; c >= 0;
         c = _build[static_cast<std::size_t>(c)].nextSibling) {
        if (_build[static_cast<std::size_t>(c)].symbol == symbol) {
            return c;
        }
    }
    return -1;
}

std::int32_t WordTree::FindSlot(std::int32_t parent, std::uint32_t symbol) const {
    if (_slotsUsed == 0) {
        return -1;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(parent) << 32) | symbol;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        if (_slots[slot].key == key) {
            return _slots[slot].node;
        }
        if (_slots[slot].key == kEmptySlot) {
            return -1;
        }
    }
}

void WordTree::PutSlot(std::int32_t parent, std::uint32_t symbol, std::int32_t child) {
    if ((_slotsUsed + 1) * 2 > _slots.size()) {
        GrowSlots();
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(parent) << 32) | symbol;
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = SlotOf(key);
    while (_slots[slot].key != kEmptySlot) {
        slot = (slot + 1) & mask;
    }
    _slots[slot] = Slot{key, child};
    ++_slotsUsed;
}

void WordTree::GrowSlots() {
    std::vector<Slot> old = std::move(_slots);
    _slotBits = _slotBits == 0 ? 8 : _slotBits + 1;
    _slots.assign(std::size_t{1} << _slotBits, Slot{});
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& entry : old) {
        if (entry.key == kEmptySlot) {
            continue;
        }
        std::size_t slot = SlotOf(entry.key);
        while (_slots[slot].key != kEmptySlot) {
            slot = (slot + 1) & mask;
        }
        _slots[slot] = entry;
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
    p.lastSymbol = symbol;
    ++p.childCount;
    if (p.childCount == kWalkLimit + 1) {
        // Too many to walk: from now on this node's children are found through the table.
        for (std::int32_t c = p.firstChild; c >= 0;
             c = _build[static_cast<std::size_t>(c)].nextSibling) {
            PutSlot(parent, _build[static_cast<std::size_t>(c)].symbol, c);
        }
    } else if (p.childCount > kWalkLimit) {
        PutSlot(parent, symbol, child);
    }
    return child;
}

void WordTree::Compact() {
    if (_compact) {
        return;
    }
    const std::size_t count = _build.size();
    _nodes.assign(count, CompactNode{});
    _counts.assign(count, 0);
    _symbols.assign(count, 0);
    _ranks.assign(count, 0);
    // The roots first; then, depth first, each node's children as one block ordered by symbol.
    // A node is read once, when its block is laid: what its own children need later travels on
    // the stack, since by then the node has long left the cache.
    struct Placed {
        std::uint32_t index;      // in the compact form
        std::int32_t firstChild;  // in the build form
    };
    std::vector<Placed> pending;
    std::size_t next = 0;
    auto place = [&](const BuildNode& node, std::uint32_t rank) {
        const auto index = static_cast<std::uint32_t>(next++);
        _symbols[index] = node.symbol;
        _counts[index] = static_cast<std::uint32_t>(node.childCount);
        _ranks[index] = rank;
        _nodes[index].firstChildAndEnd = node.isEnd ? kEndBit : 0;
        return Placed{index, node.firstChild};
    };
    for (std::size_t k = 0; k < _buildRoot.size(); ++k) {
        pending.push_back(place(_build[static_cast<std::size_t>(_buildRoot[k])], 0));
    }
    std::reverse(pending.begin(), pending.end());
    struct Child {
        const BuildNode* node;
        std::uint32_t rank;
    };
    std::vector<Child> children;
    std::vector<Placed> placed;
    while (!pending.empty()) {
        const Placed parent = pending.back();
        pending.pop_back();
        CompactNode& compact = _nodes[parent.index];
        compact.firstChildAndEnd |= static_cast<std::uint32_t>(next);
        children.clear();
        for (std::int32_t c = parent.firstChild; c >= 0;
             c = _build[static_cast<std::size_t>(c)].nextSibling) {
            children.push_back(Child{&_build[static_cast<std::size_t>(c)],
                                     static_cast<std::uint32_t>(children.size())});
        }
        if (children.size() > 1) {
            std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
                return a.node->symbol < b.node->symbol;
            });
        }
        placed.clear();
        for (const Child& child : children) {
            placed.push_back(place(*child.node, child.rank));
            if (child.node->symbol < kMaskSymbols) {
                compact.lowMask |= std::uint32_t{1} << child.node->symbol;
            }
        }
        pending.insert(pending.end(), placed.rbegin(), placed.rend());
    }
    assert(next == count && count < kEndBit);
    Release(_build);
    Release(_buildRoot);
    Release(_slots);
    _slotsUsed = 0;
    _slotBits = 0;
    _compact = true;
}

void WordTree::Thaw() {
    if (!_compact) {
        return;
    }
    const std::size_t count = _nodes.size();
    _build.assign(count, BuildNode{});
    std::vector<std::int32_t> byRank;
    for (std::size_t i = 0; i < count; ++i) {
        const CompactNode& compact = _nodes[i];
        BuildNode& node = _build[i];
        const std::uint32_t childCount = _counts[i];
        const std::uint32_t first = compact.firstChildAndEnd & ~kEndBit;
        node.symbol = _symbols[i];
        node.isEnd = (compact.firstChildAndEnd & kEndBit) != 0;
        node.childCount = static_cast<std::int32_t>(childCount);
        // Relink the children in the order they were added.
        byRank.assign(childCount, -1);
        for (std::uint32_t c = first; c < first + childCount; ++c) {
            byRank[_ranks[c]] = static_cast<std::int32_t>(c);
        }
        std::int32_t previous = -1;
        for (std::int32_t c : byRank) {
            if (previous < 0) {
                node.firstChild = c;
            } else {
                _build[static_cast<std::size_t>(previous)].nextSibling = c;
            }
            previous = c;
            if (node.childCount > kWalkLimit) {
                PutSlot(static_cast<std::int32_t>(i), _symbols[static_cast<std::size_t>(c)], c);
            }
        }
        node.lastChild = previous;
        if (previous >= 0) {
            node.lastSymbol = _symbols[static_cast<std::size_t>(previous)];
        }
    }
    _buildRoot.resize(_rootSymbol.size());
    for (std::size_t k = 0; k < _buildRoot.size(); ++k) {
        _buildRoot[k] = static_cast<std::int32_t>(k);
    }
    Release(_nodes);
    Release(_counts);
    Release(_symbols);
    Release(_ranks);
    _compact = false;
}

std::size_t WordTree::MemoryBytes() const {
    std::size_t bytes = VectorBytes(_nodes) + VectorBytes(_counts) + VectorBytes(_symbols) +
                        VectorBytes(_ranks) + VectorBytes(_build) + VectorBytes(_buildRoot) +
                        VectorBytes(_slots) + VectorBytes(_rootSymbol) +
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
