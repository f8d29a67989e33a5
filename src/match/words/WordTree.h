#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tuvelo {

/// The dictionary's prefix tree of tile IDs: one root per alphabet entry, one node per step of
/// a word, a mark where a word ends. Tile IDs are interned as small numbers. While words go in,
/// children are found through a hash table; `Compact` then lays the tree out breadth first with
/// each node's children side by side (about 9 bytes a node), which is what lookups walk.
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
    /// Whether the tiles, in this order, are a word that was inserted (never a single tile).
    bool IsWord(std::span<const std::string> tiles) const;
    bool IsWord(std::span<const std::string_view> tiles) const;

    /// Lays the tree out for lookups and frees the build tables; inserting later undoes it.
    void Compact();
    bool IsCompact() const { return _compact; }

    /// Nodes, roots included.
    std::size_t NodeCount() const { return _compact ? _symbol.size() : _build.size(); }
    /// Bytes the tree holds (its tables and interned IDs).
    std::size_t MemoryBytes() const;

private:
    static constexpr std::uint32_t kNoSymbol = 0xFFFFFFFFu;
    static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};

    struct BuildNode {
        std::uint32_t symbol = 0;
        std::int32_t firstChild = -1;
        std::int32_t lastChild = -1;
        std::int32_t nextSibling = -1;
        bool isEnd = false;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::uint32_t Lookup(std::string_view id) const;
    std::uint32_t Intern(std::string_view id);
    template <typename Tile>
    bool IsWordOf(std::span<const Tile> tiles) const;
    std::int32_t FindChild(std::int32_t node, std::uint32_t symbol) const;
    std::int32_t BuildChild(std::int32_t parent, std::uint32_t symbol) const;
    std::int32_t NewChild(std::int32_t parent, std::uint32_t symbol, bool isEnd);
    void PutSlot(std::int32_t parent, std::uint32_t symbol, std::int32_t child);
    void GrowSlots();
    std::size_t SlotOf(std::uint64_t key) const;
    void Thaw();
    std::int32_t RootNode(std::uint32_t symbol) const;
    std::uint32_t SymbolAt(std::int32_t node) const;
    bool IsEndAt(std::int32_t node) const;
    template <typename Visit>
    void ForEachChild(std::int32_t node, Visit visit) const;

    // Interned tile IDs.
    std::vector<std::string> _names;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> _symbolOf;
    std::array<std::uint32_t, 256> _byteSymbol = MakeByteTable();
    static std::array<std::uint32_t, 256> MakeByteTable();

    // Roots: ordinal k is the k-th added; -1 where a symbol has no root.
    std::vector<std::uint32_t> _rootSymbol;
    std::vector<std::int32_t> _rootOfSymbol;

    bool _compact = false;
    // Compact form: node i's children are nodes _childBegin[i] .. _childBegin[i + 1] - 1; the
    // roots are nodes 0 .. RootCount - 1.
    std::vector<std::uint32_t> _symbol;
    std::vector<std::uint32_t> _childBegin;
    std::vector<std::uint8_t> _end;

    // Build form: linked children in insertion order, and (parent, symbol) -> child slots.
    std::vector<BuildNode> _build;
    std::vector<std::int32_t> _buildRoot;
    std::vector<std::uint64_t> _slotKey;
    std::vector<std::int32_t> _slotNode;
    std::size_t _slotsUsed = 0;
    int _slotBits = 0;
};

}  // namespace tuvelo
