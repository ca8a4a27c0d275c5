// Allocation and collection figures: nanoseconds per cons when 10^8 conses
// are allocated and dropped, and the time of one full collection with 10^6
// and 10^7 live conses. Run: build/alloc
#include "eval/context.h"
#include "memory/alloc.h"
#include "memory/gc.h"
#include "startup/system_symbols.h"

#include <chrono>
#include <cstdio>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double collection_with_live(int live) {
    Node list = NIL;
    protect(&list);
    for (int i = 0; i < live; ++i) list = cons(NIL, list);
    collect_garbage();  // settle the heap's growth first
    auto start = std::chrono::steady_clock::now();
    collect_garbage();
    double t = seconds_since(start);
    unprotect(1);
    list = NIL;
    collect_garbage();
    return t;
}

}  // namespace

int main() {
    char base;
    set_native_stack_base(&base);
    memory_init();
    create_system();
    const long count = 100000000;
    auto start = std::chrono::steady_clock::now();
    Node keep = NIL;
    for (long i = 0; i < count; ++i) keep = cons(NIL, NIL);
    double t = seconds_since(start);
    (void)keep;
    std::printf("cons, allocate and drop 10^8: %.2f ns per cons (%d collections)\n", t * 1e9 / count,
                mem.collections);
    std::printf("full collection, 10^6 live conses: %.1f ms\n", collection_with_live(1000000) * 1e3);
    std::printf("full collection, 10^7 live conses: %.1f ms\n", collection_with_live(10000000) * 1e3);
    return 0;
}
