// The list of a combo box: a sequence that finds the sorted place of a new item and
// inserts it there in O(log n), so that a box of 100,000 names fills in well under a second.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

class ComboList : public QAbstractListModel {
  public:
    explicit ComboList(QObject* parent) : QAbstractListModel(parent) {}

    // After every item that compares equal or lower without regard to case: the order of
    // a box whose list is kept sorted. Returns the index the item takes.
    int InsertSorted(const QString& item);
    int Append(const QString& item);
    const QString& At(int index) const;
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    // A treap in one vector: ordered by position, balanced by random priorities, each node
    // knowing the size of its subtree, so that both finding a place and reaching an index
    // take one walk from the root.
    struct Node {
        QString item;
        unsigned priority;
        int left;
        int right;
        int size;
    };

    int Size(int node) const { return node < 0 ? 0 : nodes_[node].size; }
    void Update(int node);
    // Splits the tree into its first `count` items and the rest.
    void Split(int tree, int count, int& first, int& rest);
    int Merge(int first, int rest);
    int InsertAt(int index, const QString& item);

    std::vector<Node> nodes_;
    int root_ = -1;
    unsigned seed_ = 2463534242u;
};
