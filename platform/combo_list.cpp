/*
 * Keeps the items in a tree ordered by position and serves them to Qt views as a flat list model.
 * InsertSorted and Append only work out an index; InsertAt then splits the tree there and merges
 * the halves around the new node. Nodes name each other by index into nodes_, with -1 for none,
 * which stays valid as the vector grows. InsertSorted expects a list already in order, so mixing
 * it with Append can misplace items.
 */
#include "platform/combo_list.h"

int ComboList::InsertSorted(const QString& item) {
    int index = 0;
    for (int node = root_; node >= 0;) {
        if (QString::compare(nodes_[node].item, item, Qt::CaseInsensitive) <= 0) {
            // Going right passes the left subtree and the node itself. With "Ben" at the root and
            // "Anna" to its left, "ben" compares equal, adds 1 + 1 and lands at index 2, after its
            // duplicate.
            index += Size(nodes_[node].left) + 1;
            node = nodes_[node].right;
        } else {
            node = nodes_[node].left;
        }
    }
    return InsertAt(index, item);
}

int ComboList::Append(const QString& item) {
    return InsertAt(Size(root_), item);
}

// The index must lie in 0 to size - 1, as nothing stops the walk at a missing child; data() checks
// before calling.
const QString& ComboList::At(int index) const {
    int node = root_;
    for (;;) {
        const int before = Size(nodes_[node].left);
        if (index == before) return nodes_[node].item;
        if (index < before) {
            node = nodes_[node].left;
        } else {
            // Makes the index relative to the right subtree: index 5 with 3 items on the left
            // becomes 1.
            index -= before + 1;
            node = nodes_[node].right;
        }
    }
}

void ComboList::Clear() {
    beginResetModel();
    nodes_.clear();
    root_ = -1;
    endResetModel();
}

int ComboList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Size(root_);
}

QVariant ComboList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Size(root_)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return At(index.row());
}

void ComboList::Update(int node) {
    nodes_[node].size = Size(nodes_[node].left) + Size(nodes_[node].right) + 1;
}

void ComboList::Split(int tree, int count, int& first, int& rest) {
    if (tree < 0) {
        first = rest = -1;
        return;
    }
    const int before = Size(nodes_[tree].left);
    if (count <= before) {
        // The link is passed by value as the tree to cut and by reference to receive what remains.
        // These references point into nodes_, so the vector must not grow during a split.
        Split(nodes_[tree].left, count, first, nodes_[tree].left);
        rest = tree;
    } else {
        Split(nodes_[tree].right, count - before - 1, nodes_[tree].right, rest);
        first = tree;
    }
    // Runs after the recursion, because a node's size is summed from its children's.
    Update(tree);
}

// Every item of first must come before those of rest. The higher priority becomes the root, which
// keeps the tree shallow on average even when items arrive sorted.
int ComboList::Merge(int first, int rest) {
    if (first < 0) return rest;
    if (rest < 0) return first;
    if (nodes_[first].priority > nodes_[rest].priority) {
        nodes_[first].right = Merge(nodes_[first].right, rest);
        Update(first);
        return first;
    }
    nodes_[rest].left = Merge(first, nodes_[rest].left);
    Update(rest);
    return rest;
}

int ComboList::InsertAt(int index, const QString& item) {
    // xorshift: the priorities only need to be spread, not secret.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Qt requires this announcement before the row count changes.
    beginInsertRows(QModelIndex(), index, index);
    const int node = static_cast<int>(nodes_.size());
    nodes_.push_back({item, seed_, -1, -1, 1});
    int first = -1;
    int rest = -1;
    Split(root_, index, first, rest);
    root_ = Merge(Merge(first, node), rest);
    endInsertRows();
    return index;
}
