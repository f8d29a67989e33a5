#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Result.h"

namespace tuvelo {

namespace packed {
class Reader;
}

/// The dictionary's prefix tree of tile IDs: one root per alphabet entry, one node per step of
/// a word, a mark where a word ends. Tile IDs are interned as small numbers. While words go in,
/// each node links its children in the order they came (a sorted word list finds its step in
/// the child added last), and nodes with many children also keep them in a hash table.
/// `Compact` then lays the tree out for lookups, 8 bytes a node (and 12 more kept apart for
/// what lookups never read): each node's children side by
/// side in the order of their IDs' numbers, found with one bit test and a population count (no
/// search, no branch to mispredict), and the blocks of children placed depth first, so the long
/// single-child tails of words sit in one or two cache lines.
class WordTree {
public:
    /// A handle to one node; valid until the tree is compacted or cleared.
    class Node {
    public:
        Node() = default;
        bool IsValid() const { return _tree != nullptr; }
        /// The tile ID of this step ("" for an invalid handle).
        const std::string& Id() const;
        /// Whether a word ends here.
        bool IsEnd() const;
        /// Whether a child has this tile ID; with `log`, writes "contain: True --- id: x" first.
        bool Contain(std::string_view id, bool log = false) const;
        /// The child with this tile ID; an invalid handle when there is none.
        Node operator[](std::string_view id) const;
        /// The children's tile IDs, in the order they were added.
        std::vector<std::string> ChildsKey() const;
        int ChildCount() const;
        /// A new child with this ID, unless one exists: then that first one stays and is answered.
        Node AddChild(std::string_view id, bool isEnd);
        /// "child count: n", one "k: id --- v: id" line per child, "Child Log End -----".
        void LogChilds() const;

    private:
        friend class WordTree;
        Node(WordTree* tree, std::int32_t index) : _tree(tree), _index(index) {}
        WordTree* _tree = nullptr;
        std::int32_t _index = -1;
    };

    WordTree() = default;
    WordTree(const WordTree&) = delete;
    WordTree& operator=(const WordTree&) = delete;
    WordTree(WordTree&&) = default;
    WordTree& operator=(WordTree&&) = default;

    /// No roots, no nodes.
    void Clear();
    /// A root for `id`; false (nothing added) when that ID has one already.
    bool AddRoot(std::string_view id);
    Node Root(std::string_view id);
    int RootCount() const { return static_cast<int>(_rootSymbol.size()); }

    /// Adds a word as the load does: from the root of the first piece, step to or create a child
    /// for every further piece, and mark the last. A one-piece word adds nothing. False when the
    /// first piece has no root (or there are no pieces).
    bool Insert(std::span<const std::string_view> pieces);
    /// Takes a word as `Insert` does (the same answer), but it enters the tree at the next
    /// `Compact`. A tree that holds only its roots then builds every staged word in one pass over
    /// them, sorting them by tiles as it goes, instead of one path at a time (which, for an
    /// unsorted list, misses the cache at every step). Until then the staged words are not found.
    bool Stage(std::span<const std::string_view> pieces);

    /// Whether the tiles, in this order, are a word that was inserted (never a single tile).
    bool IsWord(std::span<const std::string> tiles) const;
    bool IsWord(std::span<const std::string_view> tiles) const;

    /// Lays the tree out for lookups, with the staged words in, and frees the build tables;
    /// inserting later undoes it.
    void Compact();
    bool IsCompact() const { return _compact; }

    /// Nodes, roots included.
    std::size_t NodeCount() const { return _compact ? _nodes.size() : _build.size(); }
    /// Bytes the tree holds (its tables and interned IDs).
    std::size_t MemoryBytes() const;

    /// The laid-out tree as bytes, for the compiled word file; only for a compact tree with
    /// nothing staged.
    void AppendTo(std::string& out) const;
    /// The tree `AppendTo` wrote, from the front of `in`. Every index in it is checked, so a
    /// damaged file cannot send a lookup outside the tree; a failure says what does not hold.
    static Result<WordTree> ReadFrom(packed::Reader& in);

private:
    static constexpr std::uint32_t kNoSymbol = 0xFFFFFFFFu;
    static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};
    static constexpr std::uint32_t kEndBit = 0x80000000u;
    /// Up to this many children are searched by walking their links; more go in the hash table.
    static constexpr std::int32_t kWalkLimit = 6;
    /// A staged list is laid out on one more thread for each this many words, up to a limit.
    static constexpr std::uint32_t kWordsPerThread = 16384;
    static constexpr std::size_t kMostThreads = 8;

    struct BuildNode {
        std::uint32_t symbol = 0;
        std::int32_t firstChild = -1;
        std::int32_t lastChild = -1;
        std::uint32_t lastSymbol = 0;  // the last child's, read without visiting it
        std::int32_t nextSibling = -1;
        std::int32_t childCount = 0;
        bool isEnd = false;
    };
    /// Symbols below this have a bit in a node's lowMask (the first alphabet's IDs get the first
    /// symbols, so a to z all do).
    static constexpr std::uint32_t kMaskSymbols = 32;
    /// What a lookup reads of a node. Its children are the next `_counts` nodes from its first
    /// child, ordered by symbol: first those below kMaskSymbols, one bit each, then the others.
    struct CompactNode {
        std::uint32_t lowMask = 0;
        std::uint32_t firstChildAndEnd = 0;  // the first child, and kEndBit where a word ends
    };
    struct Slot {
        std::uint64_t key = kEmptySlot;  // parent << 32 | symbol
        std::int32_t node = -1;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::uint32_t Lookup(std::string_view id) const {
        if (id.size() == 1) {
            return _byteSymbol[static_cast<unsigned char>(id[0])];
        }
        auto it = _symbolOf.find(id);
        return it == _symbolOf.end() ? kNoSymbol : it->second;
    }
    /// The symbol of a word's first piece when that piece has a root; kNoSymbol otherwise
    /// (also for no pieces).
    std::uint32_t RootSymbolOf(std::span<const std::string_view> pieces) const {
        if (pieces.empty())
            return kNoSymbol;
        const std::uint32_t first = Lookup(pieces[0]);
        return first != kNoSymbol && _rootOfSymbol[first] >= 0 ? first : kNoSymbol;
    }
    std::uint32_t Intern(std::string_view id);
    template <typename Tile>
    bool IsWordOf(std::span<const Tile> tiles) const;
    std::int32_t FindChild(std::int32_t node, std::uint32_t symbol) const;
    std::int32_t BuildChild(std::int32_t parent, std::uint32_t symbol) const;
    std::int32_t NewChild(std::int32_t parent, std::uint32_t symbol, bool isEnd);
    /// The child for `symbol` (added when missing), marked as a word's end when `last`.
    std::int32_t StepOrAdd(std::int32_t node, std::uint32_t symbol, bool last);
    void InsertStaged();
    void ForgetStaged();
    std::int32_t FindSlot(std::int32_t parent, std::uint32_t symbol) const;
    void PutSlot(std::int32_t parent, std::uint32_t symbol, std::int32_t child);
    void GrowSlots();
    std::size_t SlotOf(std::uint64_t key) const;
    void Thaw();
    std::int32_t RootNode(std::uint32_t symbol) const;
    std::uint32_t SymbolAt(std::int32_t node) const;
    bool IsEndAt(std::int32_t node) const;
    template <typename Visit>
    void ForEachChild(std::int32_t node, Visit visit) const;
    bool HoldsOnlyRoots() const;
    void BuildStaged();
    /// Nodes in the compact form's four tables, side by side.
    struct Layout {
        std::vector<CompactNode> nodes;
        std::vector<std::uint32_t> counts;
        std::vector<std::uint32_t> symbols;
        std::vector<std::uint32_t> ranks;
    };
    /// Appends one block of children of `parent`, ordered by symbol, to `layout`.
    static void PlaceChildren(Layout& layout, std::uint32_t parent,
                              std::span<const std::uint32_t> symbols);

    // Interned tile IDs.
    std::vector<std::string> _names;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> _symbolOf;
    std::array<std::uint32_t, 256> _byteSymbol = MakeByteTable();
    static std::array<std::uint32_t, 256> MakeByteTable();

    // Roots: ordinal k is the k-th added; -1 where a symbol has no root.
    std::vector<std::uint32_t> _rootSymbol;
    std::vector<std::int32_t> _rootOfSymbol;

    bool _compact = false;
    // Compact form; the roots are nodes 0 .. RootCount - 1. Beside each node, its child count,
    // its symbol and its place among its siblings in insertion order.
    std::vector<CompactNode> _nodes;
    std::vector<std::uint32_t> _counts;
    std::vector<std::uint32_t> _symbols;
    std::vector<std::uint32_t> _ranks;

    // Build form: linked children in insertion order, and (parent, symbol) -> child slots for
    // the children of nodes with more than kWalkLimit of them.
    std::vector<BuildNode> _build;
    std::vector<std::int32_t> _buildRoot;
    std::vector<Slot> _slots;
    std::size_t _slotsUsed = 0;
    int _slotBits = 0;

    /// The words staged under one root: word k's tiles after the first are
    /// tiles[starts[k] .. starts[k + 1]), and it was staged as listIndex[k].
    struct StagedWords {
        std::vector<std::uint32_t> tiles;
        std::vector<std::uint32_t> starts;
        std::vector<std::uint32_t> listIndex;
    };
    /// Per symbol, over the words of the range being split: how many have it next (then where
    /// the next of them goes), how many of those go on past it, whether one ends on it, and the
    /// first of them in list order.
    struct SplitTables {
        explicit SplitTables(std::size_t symbols);
        std::vector<std::uint32_t> next;
        std::vector<std::uint32_t> onward;
        std::vector<std::uint32_t> firstWord;
        std::vector<std::uint8_t> ends;
        std::vector<std::uint32_t> seen;  // the symbols met, then in order
        std::vector<std::uint32_t> byFirstWord;
    };
    /// Lays out the words staged under one root: node 0 of `layout` stands for the root, and
    /// the rest is that root's part of the compact form, its indices counted from `layout`.
    static void BuildUnder(const StagedWords& under, SplitTables& tables, Layout& layout);
    /// Appends root `k`'s part, laid by `BuildUnder`, to the compact form.
    void AppendUnder(std::uint32_t k, const Layout& part);

    // Staged words, by root ordinal.
    std::vector<StagedWords> _staged;
    std::uint32_t _stagedCount = 0;
};

}  // namespace tuvelo
