// The key queue: a circular queue of 16 integer slots, one always left empty,
// so at most 15 keys wait. A key that arrives when it is full is dropped.
#pragma once

namespace console {

class KeyQueue {
public:
    static constexpr int SLOTS = 16;

    bool empty() const { return head_ == tail_; }
    bool full() const { return (tail_ + 1) % SLOTS == head_; }
    int size() const { return (tail_ - head_ + SLOTS) % SLOTS; }
    // Adds a key; false (the key is dropped) when the queue is full.
    bool push(int key) {
        if (full()) return false;
        slots_[tail_] = key;
        tail_ = (tail_ + 1) % SLOTS;
        return true;
    }
    // Takes the oldest key; the queue must not be empty.
    int pop() {
        int key = slots_[head_];
        head_ = (head_ + 1) % SLOTS;
        return key;
    }
    void clear() { head_ = tail_ = 0; }

private:
    int slots_[SLOTS] = {};
    int head_ = 0;
    int tail_ = 0;
};

}  // namespace console
