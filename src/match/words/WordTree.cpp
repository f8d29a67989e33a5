/*
 * Stores words as trees of tiles, one tree per root tile, in one of two forms. The build form
 * links siblings in the order they were added and can grow; the compact form lays each node's
 * children as one block sorted by symbol, which makes lookups quick. Changes to the nodes first
 * Thaw a compact tree, and Compact turns it back, also taking in the words Stage has set aside,
 * which lookups do not see until then. Both forms share the interned tile IDs and the root tables,
 * so symbols and root ordinals survive a change of form.
 */
#include "match/words/WordTree.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <numeric>
#include <thread>
#include <utility>

#include "match/words/PackedBytes.h"
#include "platform/Log.h"

namespace tuvelo {

namespace {

// Static, so that Id can return a reference even from a handle that names no node.
const std::string kNoId;

// Counts capacity rather than size, because that is what the vector holds on the heap. The v[0]
// sits inside sizeof and is not evaluated, so an empty vector is fine.
std::size_t VectorBytes(const auto& v) {
    return v.capacity() * sizeof(v[0]);
}

/// Set bits of a 32-bit word. std::popcount becomes a library call unless the build targets a
/// processor with its own instruction, and this sits on the word check's hot path.
inline std::uint32_t BitCount(std::uint32_t x) {
#if defined(__POPCNT__) || defined(__ARM_NEON)
    return static_cast<std::uint32_t>(std::popcount(x));
#else
    // Adds neighbouring bits, then pairs, then nibbles; the multiplication sums the four byte
    // counts into the top byte. For 0b1011 the first step gives 0b0110 (one bit in the upper pair,
    // two in the lower) and the second gives 3.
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

// Filled with kNoSymbol because 0 is a real symbol, the one the first interned ID gets; a zeroed
// table would map every byte to that tile.
std::array<std::uint32_t, 256> WordTree::MakeByteTable() {
    std::array<std::uint32_t, 256> table{};
    table.fill(kNoSymbol);
    return table;
}

// ---- Node ----

const std::string& WordTree::Node::Id() const {
    // The reference points into the tree's name table, so interning a new ID may move the text it
    // refers to.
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

// An invalid handle, an ID that was never interned and a missing child each give an invalid
// handle, so lookups can be chained and tested once at the end.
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

// Returns the child with this ID, making it if needed. isEnd counts only for a new child: one that
// exists keeps its flag, unlike in StepOrAdd, which can set it.
WordTree::Node WordTree::Node::AddChild(std::string_view id, bool isEnd) {
    if (!IsValid()) {
        return {};
    }
    // Thaw gives every node the index it had in the compact form, so _index still names the same
    // node afterwards. Compact does renumber nodes, so a handle should not be kept across it.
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

// Symbols are handed out densely from 0, so the third distinct ID gets 2, and each doubles as an
// index into _names and _rootOfSymbol. A known ID gives back its old symbol and changes nothing.
std::uint32_t WordTree::Intern(std::string_view id) {
    std::uint32_t symbol = Lookup(id);
    if (symbol != kNoSymbol) {
        return symbol;
    }
    symbol = static_cast<std::uint32_t>(_names.size());
    _names.emplace_back(id);
    _symbolOf.emplace(_names.back(), symbol);
    if (id.size() == 1) {
        // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
        _byteSymbol[static_cast<unsigned char>(id[0])] = symbol;
    }
    // Grows in step with _names, so any interned symbol can index it; -1 means the tile is no
    // root.
    _rootOfSymbol.push_back(-1);
    return symbol;
}

bool WordTree::AddRoot(std::string_view id) {
    const std::uint32_t symbol = Intern(id);
    if (_rootOfSymbol[symbol] >= 0) {
        return false;
    }
    // After the duplicate check, so a repeated root leaves a compact tree compact. Before
    // _rootSymbol grows, because Thaw sizes _buildRoot from it and would otherwise add an entry
    // for the new root ahead of the push below.
    Thaw();
    // A root has an ordinal, its place in _rootSymbol. _rootOfSymbol leads from symbol to ordinal,
    // and _buildRoot from ordinal to build node.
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

// The symbol must be an interned one, since it is used as an index unchecked. The compact form
// lays the roots first in ordinal order, so there the ordinal is already the node index.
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

// Visits in the order of adding in both forms, so child lists do not depend on the current one.
// The visitor must not change the tree, as the walk reads its arrays between calls.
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
        // Ranks are distinct within a block, so they alone settle the order: children with symbols
        // 2, 5, 9 and ranks 1, 0, 2 are visited as 5, 2, 9.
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

// Returns the child's node index or -1. It relies on the block being sorted by symbol, with the
// children that have a mask bit in front.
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
        // The set bits below the symbol count the siblings stored before it. With children 1, 2
        // and 4 the mask is 0b10110; for symbol 4, below is 0b00110, so the child is at first + 2.
        const std::uint32_t below = n.lowMask & ((std::uint32_t{1} << symbol) - 1);
        return static_cast<std::int32_t>(first + BitCount(below));
    }
    const std::uint32_t end = first + _counts[static_cast<std::size_t>(node)];
    // Symbols from kMaskSymbols up have no bit, so they are searched one by one, starting past the
    // children the mask accounts for.
    for (std::uint32_t c = first + BitCount(n.lowMask); c < end; ++c) {
        if (_symbols[c] == symbol) {
            return static_cast<std::int32_t>(c);
        }
    }
    return -1;
}

// True only if the whole path exists and its last node is marked as an end; a mere prefix of a
// word fails. Changes nothing and interns nothing, so unknown tiles leave no trace.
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
    // The build form takes its own loop, in which -1 stands for a lost path and ends the walk.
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
        // Repeats the masked half of FindChild in place, saving a call per tile. An unknown tile's
        // symbol is not below kMaskSymbols, so it falls to the branch that tests for kNoSymbol
        // before anything is searched.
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

// Returns false when the pieces give no root symbol. Such a word, like a one-piece word, returns
// before Thaw, so it does not cost a compact tree its form; a one-piece word is accepted without
// marking its root as an end.
bool WordTree::Insert(std::span<const std::string_view> pieces) {
    const std::uint32_t first = RootSymbolOf(pieces);
    if (first == kNoSymbol) {
        return false;
    }
    if (pieces.size() == 1) {
        return true;
    }
    Thaw();
    std::int32_t node = RootNode(first);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        node = StepOrAdd(node, Intern(pieces[i]), i + 1 == pieces.size());
    }
    return true;
}

// Takes one step down the build form, adding the node if it is missing. The end mark is set but
// not cleared: after c.a.t.s, adding c.a.t marks the existing t, and passing through that t later
// leaves the mark alone.
std::int32_t WordTree::StepOrAdd(std::int32_t node, std::uint32_t symbol, bool last) {
    const std::int32_t child = BuildChild(node, symbol);
    if (child < 0) {
        return NewChild(node, symbol, last);
    }
    if (last) {
        _build[static_cast<std::size_t>(child)].isEnd = true;
    }
    return child;
}

// Sets a word aside for Compact, giving the same answers as Insert for words it turns down and for
// one-piece words. The tiles are interned at once, but the nodes are not touched.
bool WordTree::Stage(std::span<const std::string_view> pieces) {
    const std::uint32_t first = RootSymbolOf(pieces);
    if (first == kNoSymbol) {
        return false;
    }
    if (pieces.size() == 1) {
        return true;
    }
    // Kept by root, so the words under one root sit together in memory when they are built
    // (a shuffled list would miss the cache on every read). Interned now, in the order Insert
    // would, so both give the tiles the same symbols.
    _staged.resize(_rootSymbol.size());
    StagedWords& under = _staged[static_cast<std::size_t>(_rootOfSymbol[first])];
    if (under.starts.empty()) {
        // The leading 0 lets word w span starts[w] to starts[w + 1] with no special first case.
        // For c.a.t and then c.o, the tiles under c are a, t, o and starts is 0, 2, 3; the root
        // itself is not stored.
        under.starts.push_back(0);
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        under.tiles.push_back(Intern(pieces[i]));
    }
    under.starts.push_back(static_cast<std::uint32_t>(under.tiles.size()));
    // The word's place among all staged words, whatever their root; InsertStaged and the child
    // ranks use it to recover the order of the list.
    under.listIndex.push_back(_stagedCount++);
    return true;
}

void WordTree::ForgetStaged() {
    Release(_staged);
    _stagedCount = 0;
}

// Takes the path for a tree that already has nodes below its roots: the staged words are added one
// at a time, as Insert would have done.
void WordTree::InsertStaged() {
    Thaw();
    // Back into list order: (root ordinal, word under it) by list index.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> inOrder(_stagedCount);
    for (std::uint32_t k = 0; k < _staged.size(); ++k) {
        for (std::uint32_t w = 0; w < _staged[k].listIndex.size(); ++w) {
            // The list indices run from 0 to _stagedCount - 1, each used once, so every entry of
            // inOrder gets filled.
            inOrder[_staged[k].listIndex[w]] = {k, w};
        }
    }
    for (const auto& [k, w] : inOrder) {
        const StagedWords& under = _staged[k];
        const std::uint32_t begin = under.starts[w];
        const std::uint32_t end = under.starts[w + 1];
        std::int32_t node = _buildRoot[k];
        for (std::uint32_t i = begin; i < end; ++i) {
            node = StepOrAdd(node, under.tiles[i], i + 1 == end);
        }
    }
    ForgetStaged();
}

// ---- Build form ----

std::size_t WordTree::SlotOf(std::uint64_t key) const {
    // Multiplies and keeps the top _slotBits bits, which mix the parent and symbol halves of the
    // key. The table must have been grown once before: with _slotBits at 0 the shift would be by
    // 64, which is undefined.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - _slotBits));
}

std::int32_t WordTree::BuildChild(std::int32_t parent, std::uint32_t symbol) const {
    const BuildNode& p = _build[static_cast<std::size_t>(parent)];
    // Without this test the lastSymbol of a childless node, which holds no real tile, could match
    // the one looked for.
    if (p.childCount == 0) {
        return -1;
    }
    // In a sorted word list the next word mostly follows the children added last, so this settles
    // many steps without a search.
    if (p.lastSymbol == symbol) {
        return p.lastChild;
    }
    // Must use the same limit as NewChild and Thaw, which enter a node's children in the table
    // only once there are more than kWalkLimit of them.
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
    // Before the first entry _slots may be empty, and then the mask below would wrap round to all
    // ones.
    if (_slotsUsed == 0) {
        return -1;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(parent) << 32) | symbol;
    const std::size_t mask = _slots.size() - 1;
    // Linear probing that wraps at the end of the table. It stops because PutSlot keeps at least
    // half of the slots empty.
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        if (_slots[slot].key == key) {
            return _slots[slot].node;
        }
        if (_slots[slot].key == kEmptySlot) {
            return -1;
        }
    }
}

// Does not look for an equal key, so the caller must know that the child is not in the table yet.
void WordTree::PutSlot(std::int32_t parent, std::uint32_t symbol, std::int32_t child) {
    // Grows before the table is more than half full: 256 slots take 128 entries, and the 129th
    // (129 * 2 = 258) doubles them first. An empty table grows here too.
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

// Starts at 256 slots and then doubles. The size stays a power of two, which the masks rely on,
// and each entry is placed anew because its slot depends on _slotBits.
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

// Appends a child at the end of its parent's sibling chain, so the chain records the order of
// adding. The caller must have checked that the symbol is not there yet.
std::int32_t WordTree::NewChild(std::int32_t parent, std::uint32_t symbol, bool isEnd) {
    const auto child = static_cast<std::int32_t>(_build.size());
    BuildNode node;
    node.symbol = symbol;
    node.isEnd = isEnd;
    _build.push_back(node);
    // Taken only after the push_back, which may move _build and leave an earlier reference
    // dangling.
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
    // Comes before the _compact test, because words can be staged while the tree is already
    // compact. With nothing below the roots the compact form is built directly; otherwise the
    // words go through the build form.
    if (_stagedCount != 0) {
        if (HoldsOnlyRoots()) {
            BuildStaged();
            return;
        }
        InsertStaged();
    }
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
    // Gives a node the next free index and fills in what is known now. The first-child bits stay 0
    // until the node's own block is laid, so they can be ORed in later beside the end bit.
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
    // The stack is popped from the back, so reversing makes root 0 the first to have its children
    // laid.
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
        // This reference stays good while children are placed, as _nodes already has its full size
        // and place only writes into it.
        CompactNode& compact = _nodes[parent.index];
        // The children laid next start here. A leaf gets this value too, with a count of 0, so for
        // the last node it can equal the node count.
        compact.firstChildAndEnd |= static_cast<std::uint32_t>(next);
        children.clear();
        for (std::int32_t c = parent.firstChild; c >= 0;
             c = _build[static_cast<std::size_t>(c)].nextSibling) {
            // The place in the sibling chain becomes the rank, taken before the sort loses it.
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
        // Pushed in reverse, so the child with the lowest symbol is popped next and its subtree
        // follows at once.
        pending.insert(pending.end(), placed.rbegin(), placed.rend());
    }
    // Indices must stay below kEndBit because a node keeps its first child's index and its end
    // flag in one word.
    assert(next == count && count < kEndBit);
    Release(_build);
    Release(_buildRoot);
    Release(_slots);
    _slotsUsed = 0;
    _slotBits = 0;
    _compact = true;
}

bool WordTree::HoldsOnlyRoots() const {
    return NodeCount() == _rootSymbol.size();
}

// Builds the compact form straight from the staged words, for a tree that holds nothing but roots.
// The build form is dropped unread, since _rootSymbol alone gives the roots back.
void WordTree::BuildStaged() {
    const std::size_t roots = _rootSymbol.size();
    std::size_t most = roots;  // at most one node per staged tile after the first
    for (const StagedWords& under : _staged) {
        most += under.tiles.size();
    }
    assert(most < kEndBit);
    Release(_build);
    Release(_buildRoot);
    Release(_slots);
    _slotsUsed = 0;
    _slotBits = 0;
    _nodes.assign(roots, CompactNode{});
    _counts.assign(roots, 0);
    _ranks.assign(roots, 0);
    // Root k becomes node k, the numbering RootNode expects of the compact form.
    _symbols = _rootSymbol;
    _nodes.reserve(most);
    _counts.reserve(most);
    _ranks.reserve(most);
    _symbols.reserve(most);
    // The roots' parts stand alone, so big lists lay them side by side, a few roots a thread;
    // they are then appended in root order, which gives the layout one thread would.
    std::vector<Layout> parts(_staged.size());
    // hardware_concurrency may return 0, hence the floor of 1. Fewer than kWordsPerThread staged
    // words give 0 + 1, so a small list is built on the calling thread alone.
    const std::size_t threads =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), kMostThreads,
                               _stagedCount / kWordsPerThread + 1, _staged.size()});
    // Each increment hands one root to one thread, so no two threads write the same part.
    // Everything else the threads share is only read while they run.
    std::atomic<std::size_t> nextRoot{0};
    const auto work = [&] {
        // One set of tables per thread, reused from root to root; BuildUnder leaves them ready for
        // the next.
        SplitTables tables(_names.size());
        for (std::size_t k = nextRoot++; k < _staged.size(); k = nextRoot++) {
            if (!_staged[k].listIndex.empty())
                BuildUnder(_staged[k], tables, parts[k]);
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!parts[k].nodes.empty()) {
            AppendUnder(static_cast<std::uint32_t>(k), parts[k]);
            // Frees each part as soon as it is copied, so the parts and the finished arrays are
            // not all held in full together.
            parts[k] = Layout{};
        }
    }
    // The reserve allowed for a node per tile, while words that share a beginning share nodes, so
    // part of it is usually left over.
    _nodes.shrink_to_fit();
    _counts.shrink_to_fit();
    _ranks.shrink_to_fit();
    _symbols.shrink_to_fit();
    ForgetStaged();
    _compact = true;
}

// One entry per symbol. next, onward and ends must be all zero whenever a range starts; firstWord
// may hold old values, as it is written when a symbol is first seen.
WordTree::SplitTables::SplitTables(std::size_t symbols)
    : next(symbols, 0), onward(symbols, 0), firstWord(symbols, 0), ends(symbols, 0) {}

// Take c.a.t, c.o and c.a, with symbols a = 1, t = 2, o = 3. The first range splits on the second
// tile: a and o become nodes 1 and 2, both marked as ends. Only c.a.t goes on, as a range of one
// word under node 1, and its t becomes node 3, also an end.
void WordTree::BuildUnder(const StagedWords& under, SplitTables& t, Layout& laid) {
    // The words sharing a node's path lie side by side in `order`; a node's range is split by
    // the tile after the path (a counting sort), so each word is read once per step of its own
    // and every node's children are laid as one block, depth first, as `Compact` lays them.
    const auto words = static_cast<std::uint32_t>(under.listIndex.size());
    std::vector<std::uint32_t> order(words);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<std::uint32_t> scratch(words);
    struct Range {
        std::uint32_t node;   // every word of the range passes it and goes on past it
        std::uint32_t begin;  // in `order`
        std::uint32_t end;
        std::uint32_t step;  // the tile after the node's, counted from the root's as 0
    };
    // At most one node per staged tile after the first, and the root's stand-in.
    const std::size_t most = under.tiles.size() + 1;
    laid.nodes.reserve(most);
    laid.counts.reserve(most);
    laid.ranks.reserve(most);
    laid.symbols.reserve(most);
    laid.nodes.assign(1, CompactNode{});
    laid.counts.assign(1, 0);
    laid.ranks.assign(1, 0);
    laid.symbols.assign(1, 0);
    // Starts with every word at node 0, which stands for the root, and step 1. This holds because
    // Stage keeps no one-piece words, so each has a tile there.
    std::vector<Range> pending{Range{0, 0, words, 1}};
    const std::uint32_t* starts = under.starts.data();
    const std::uint32_t* tiles = under.tiles.data();
    // Both helpers count the root as tile 0 although it is not stored: c.a.t has two stored tiles
    // and length 3, and tile(w, 1) is its a.
    auto length = [&](std::uint32_t w) { return starts[w + 1] - starts[w] + 1; };
    auto tile = [&](std::uint32_t w, std::uint32_t i) { return tiles[starts[w] + i - 1]; };
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        const std::uint32_t step = range.step;
        if (range.end - range.begin == 1) {
            // One word left: the rest of its tiles are a chain of single children.
            const std::uint32_t w = order[range.begin];
            std::uint32_t parent = range.node;
            for (std::uint32_t i = step; i < length(w); ++i) {
                const std::uint32_t symbol = tile(w, i);
                PlaceChildren(laid, parent, std::span<const std::uint32_t>(&symbol, 1));
                parent = static_cast<std::uint32_t>(laid.nodes.size() - 1);
            }
            // The loop has run through the last tile, so parent is now the node where the word
            // ends.
            laid.nodes[parent].firstChildAndEnd |= kEndBit;
            continue;
        }
        t.seen.clear();
        for (std::uint32_t i = range.begin; i < range.end; ++i) {
            const std::uint32_t w = order[i];
            const std::uint32_t symbol = tile(w, step);
            // In this pass next counts the words with the symbol, which is how its first
            // appearance is noticed; further down the same array holds write positions.
            if (t.next[symbol]++ == 0) {
                t.seen.push_back(symbol);
                t.firstWord[symbol] = under.listIndex[w];  // a range keeps list order
            }
            // Words that stop at this tile only set a flag, so a word listed twice ends up as one
            // marked node.
            if (length(w) == step + 1) {
                t.ends[symbol] = 1;
            } else {
                ++t.onward[symbol];
            }
        }
        // Lookups need the block in symbol order, so that a child's place equals the number of
        // mask bits below its own.
        std::sort(t.seen.begin(), t.seen.end());
        const auto block = static_cast<std::uint32_t>(laid.nodes.size());
        PlaceChildren(laid, range.node, t.seen);
        // Ranks: the order in which one-at-a-time inserting would have added the children.
        t.byFirstWord.resize(t.seen.size());
        std::iota(t.byFirstWord.begin(), t.byFirstWord.end(), 0u);
        std::sort(t.byFirstWord.begin(), t.byFirstWord.end(),
                  [&](std::uint32_t a, std::uint32_t b) {
                      return t.firstWord[t.seen[a]] < t.firstWord[t.seen[b]];
                  });
        // Turns the sorted order into a rank per child. If the seen symbols first occur in words
        // 5, 2 and 9, byFirstWord is 1, 0, 2 and the ranks are 1, 0, 2.
        for (std::uint32_t rank = 0; rank < t.byFirstWord.size(); ++rank) {
            laid.ranks[block + t.byFirstWord[rank]] = rank;
        }
        // The words that go on, each child's side by side, from the range's start.
        std::uint32_t at = range.begin;
        for (std::uint32_t c = 0; c < t.seen.size(); ++c) {
            const std::uint32_t symbol = t.seen[c];
            if (t.ends[symbol] != 0) {
                laid.nodes[block + c].firstChildAndEnd |= kEndBit;
            }
            t.next[symbol] = at;  // from here on: where its next onward word goes
            at += t.onward[symbol];
        }
        const std::uint32_t onwardEnd = at;
        for (std::uint32_t i = range.begin; i < range.end; ++i) {
            const std::uint32_t w = order[i];
            if (length(w) > step + 1) {
                // Reading in the old order and writing each symbol's words one after another keeps
                // list order within every child, which the firstWord step of the next range
                // depends on.
                scratch[t.next[tile(w, step)]++] = w;
            }
        }
        // Words that ended at this step are not copied. What remains of them past onwardEnd is in
        // no new range and is not read again.
        std::copy(scratch.begin() + range.begin, scratch.begin() + onwardEnd,
                  order.begin() + range.begin);
        // Runs backwards so that the lowest symbol ends on top of the stack and its subtree is
        // laid first.
        for (auto c = static_cast<std::uint32_t>(t.seen.size()); c-- > 0;) {
            const std::uint32_t symbol = t.seen[c];
            if (t.onward[symbol] != 0) {
                // After the scatter, next stands one past the child's last word, so stepping back
                // by the onward count gives where its words begin.
                const std::uint32_t end = t.next[symbol];
                pending.push_back(Range{block + c, end - t.onward[symbol], end, step + 1});
            }
            // Clears just the symbols this range touched, which is cheaper than wiping tables as
            // long as the list of tile IDs.
            t.next[symbol] = 0;
            t.onward[symbol] = 0;
            t.ends[symbol] = 0;
        }
    }
}

// Lays the children of one node as a block at the end. The symbols must be ascending and distinct,
// and a parent may be given children once only, as the index is ORed into bits that are still 0.
void WordTree::PlaceChildren(Layout& laid, std::uint32_t parent,
                             std::span<const std::uint32_t> symbols) {
    const auto first = static_cast<std::uint32_t>(laid.nodes.size());
    CompactNode& node = laid.nodes[parent];
    node.firstChildAndEnd |= first;
    laid.counts[parent] = static_cast<std::uint32_t>(symbols.size());
    for (std::uint32_t symbol : symbols) {
        if (symbol < kMaskSymbols) {
            node.lowMask |= std::uint32_t{1} << symbol;
        }
    }
    // A second loop, because push_back may move the nodes and `node` must not be used after that.
    for (std::uint32_t symbol : symbols) {
        laid.nodes.push_back(CompactNode{});
        laid.counts.push_back(0);
        laid.ranks.push_back(0);
        laid.symbols.push_back(symbol);
    }
}

void WordTree::AppendUnder(std::uint32_t k, const Layout& part) {
    // The part's node i > 0 becomes node base + i - 1; a node without children keeps 0 as its
    // first child, as one laid in place does.
    const auto base = static_cast<std::uint32_t>(_nodes.size());
    const auto moved = [&](std::size_t i) {
        CompactNode node = part.nodes[i];
        // With base 10, the part's node 1 becomes node 10, so a first child of 1 becomes 1 + 9 =
        // 10. The end bit is unaffected, as the sum stays below it.
        if (part.counts[i] != 0)
            node.firstChildAndEnd += base - 1;
        return node;
    };
    _nodes[k] = moved(0);
    _counts[k] = part.counts[0];
    for (std::size_t i = 1; i < part.nodes.size(); ++i)
        _nodes.push_back(moved(i));
    _counts.insert(_counts.end(), part.counts.begin() + 1, part.counts.end());
    _symbols.insert(_symbols.end(), part.symbols.begin() + 1, part.symbols.end());
    _ranks.insert(_ranks.end(), part.ranks.begin() + 1, part.ranks.end());
}

// Rebuilds the build form from the compact one, node for node at the same index. Does nothing if
// the tree is in build form already.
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
        // Inverts the ranks, so that byRank lists the block's children in the order of adding.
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
            // Refills the table that Compact threw away, under the condition by which BuildChild
            // decides to search it.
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
    // The compact form holds the roots in front, so root k is node k here as well.
    for (std::size_t k = 0; k < _buildRoot.size(); ++k) {
        _buildRoot[k] = static_cast<std::int32_t>(k);
    }
    Release(_nodes);
    Release(_counts);
    Release(_symbols);
    Release(_ranks);
    _compact = false;
}

// An estimate of the memory held. Texts with a capacity up to 15 are taken to lie inside the
// string object; longer ones add their heap block and its terminator.
std::size_t WordTree::MemoryBytes() const {
    std::size_t bytes = VectorBytes(_nodes) + VectorBytes(_counts) + VectorBytes(_symbols) +
                        VectorBytes(_ranks) + VectorBytes(_build) + VectorBytes(_buildRoot) +
                        VectorBytes(_slots) + VectorBytes(_rootSymbol) +
                        VectorBytes(_rootOfSymbol) + VectorBytes(_names) + sizeof(_byteSymbol);
    for (const std::string& name : _names) {
        bytes += name.capacity() > 15 ? name.capacity() + 1 : 0;
    }
    for (const StagedWords& under : _staged) {
        bytes += sizeof(under) + VectorBytes(under.tiles) + VectorBytes(under.starts) +
                 VectorBytes(under.listIndex);
    }
    // The ID map: its buckets and one allocated node per entry (key, value, hash, link).
    bytes += _symbolOf.bucket_count() * sizeof(void*) +
             _symbolOf.size() * (sizeof(std::string) + sizeof(std::uint32_t) + 2 * sizeof(void*));
    for (const auto& entry : _symbolOf) {
        bytes += entry.first.capacity() > 15 ? entry.first.capacity() + 1 : 0;
    }
    return bytes;
}

// Writes the compact form only, so Compact must have run with no staged words left. The names go
// out in symbol order, and ReadFrom must read the fields in this same order.
void WordTree::AppendTo(std::string& out) const {
    assert(_compact && _stagedCount == 0);
    packed::Put(out, static_cast<std::uint32_t>(_names.size()));
    for (const std::string& name : _names)
        packed::PutText(out, name);
    packed::PutArray(out, _rootSymbol);
    packed::PutArray(out, _nodes);
    packed::PutArray(out, _counts);
    packed::PutArray(out, _symbols);
    packed::PutArray(out, _ranks);
}

// Rebuilds the ID map, the byte table and the root ordinals instead of reading them. The partly
// filled tree is local, so a failure leaves the caller with nothing but the message.
Result<WordTree> WordTree::ReadFrom(packed::Reader& in) {
    WordTree tree;
    std::uint32_t names = 0;
    if (!in.Get(names) || names >= kNoSymbol)
        return Failure{"the tile IDs do not read"};
    for (std::uint32_t i = 0; i < names; ++i) {
        std::string_view name;
        if (!in.GetText(name))
            return Failure{"the tile IDs do not read"};
        // A repeated ID would get its old symbol from Intern, and every later name would then be
        // numbered one lower than the stored tables assume.
        if (tree.Lookup(name) != kNoSymbol)
            return Failure{"the tile ID \"" + std::string(name) + "\" comes twice"};
        tree.Intern(name);
    }
    constexpr std::uint64_t kMaxNodes = kEndBit - 1;
    if (!in.GetArray(tree._rootSymbol, names) || !in.GetArray(tree._nodes, kMaxNodes) ||
        !in.GetArray(tree._counts, kMaxNodes) || !in.GetArray(tree._symbols, kMaxNodes) ||
        !in.GetArray(tree._ranks, kMaxNodes)) {
        return Failure{"the tree's tables do not read"};
    }
    const std::size_t count = tree._nodes.size();
    if (tree._counts.size() != count || tree._symbols.size() != count ||
        tree._ranks.size() != count || tree._rootSymbol.size() > count) {
        return Failure{"the tree's tables differ in length"};
    }
    for (std::size_t k = 0; k < tree._rootSymbol.size(); ++k) {
        const std::uint32_t symbol = tree._rootSymbol[k];
        // The range test comes first, as the symbol then indexes _rootOfSymbol. An ordinal already
        // set there means that two roots share a tile.
        if (symbol >= names || tree._rootOfSymbol[symbol] >= 0)
            return Failure{"root " + std::to_string(k) + " has no tile ID of its own"};
        tree._rootOfSymbol[symbol] = static_cast<std::int32_t>(k);
    }
    // Every child block inside the tree, every symbol a tile ID, every rank a place in its
    // block: what lookups, child lists and a later insertion rely on.
    for (std::size_t i = 0; i < count; ++i) {
        // Held in 64 bits so that first + children cannot wrap round and pass the test below.
        const std::uint64_t first = tree._nodes[i].firstChildAndEnd & ~kEndBit;
        const std::uint32_t children = tree._counts[i];
        const auto masked = static_cast<std::uint32_t>(std::popcount(tree._nodes[i].lowMask));
        // FindChild adds the mask's bit count to first without looking at the child count, so a
        // mask with more bits than children would lead outside the block. first + children may
        // equal count, as it does for a leaf laid last.
        bool fits = tree._symbols[i] < names && masked <= children && first + children <= count;
        // Testing fits first keeps this loop from reading ranks beyond the array when the block
        // itself does not fit.
        for (std::uint64_t c = first; fits && c < first + children; ++c)
            fits = tree._ranks[c] < children;
        if (!fits)
            return Failure{"node " + std::to_string(i) + " points outside the tree"};
    }
    tree._compact = true;
    return tree;
}

}  // namespace tuvelo
