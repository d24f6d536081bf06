#pragma once

// A double-ended queue: a doubly linked list between two sentinel nodes, Front and Back, that are
// never removed. Values go in and out at either end; popping or peeking an empty queue gives the
// default value of T (none for pointers and handles) and leaves Lenght at 0. The custom scroll
// view keeps its recycled cells in one.
//
// The queue owns its nodes: a pop frees the node it unlinks, Clear frees every node between the
// sentinels. Neither copied nor moved: the links point at this queue's own sentinels.
template <class T>
class Deque {
public:
    template <class U>
    struct DequeNode {
        U value{};
        DequeNode* pre = nullptr;
        DequeNode* next = nullptr;
    };
    using Node = DequeNode<T>;

    Deque() { Clear(); }
    ~Deque() { Clear(); }
    Deque(const Deque&) = delete;
    Deque& operator=(const Deque&) = delete;

    int Lenght = 0;  // the element count (the field is spelled this way)
    Node Front;
    Node Back;

    void Clear()
    {
        for (Node* node = Front.next; node && node != &Back;) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        Lenght = 0;
        Front.next = &Back;
        Front.pre = nullptr;
        Back.next = nullptr;
        Back.pre = &Front;
    }

    void PushBack(T value) { LinkBetween(Back.pre, &Back, std::move(value)); }
    void PushFront(T value) { LinkBetween(&Front, Front.next, std::move(value)); }

    T PopBack() { return Lenght <= 0 ? T{} : Unlink(Back.pre); }
    T PopFront() { return Lenght <= 0 ? T{} : Unlink(Front.next); }
    T PeekBack() const { return Lenght <= 0 ? T{} : Back.pre->value; }
    T PeekFront() const { return Lenght <= 0 ? T{} : Front.next->value; }

private:
    void LinkBetween(Node* before, Node* after, T value)
    {
        Node* node = new Node{std::move(value), before, after};
        before->next = node;
        after->pre = node;
        ++Lenght;
    }

    T Unlink(Node* node)
    {
        node->pre->next = node->next;
        node->next->pre = node->pre;
        --Lenght;
        T value = std::move(node->value);
        delete node;
        return value;
    }
};
