// The program entry: runs the interpreter's main routine on a thread with a
// large native stack (the stack guard's budget is counted in units of
// NATIVE_STACK_SCALE bytes, so the interpreter needs that much more room
// than the budget's figure) and returns its exit status.
#include "eval/context.h"
#include "startup/toplevel.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>

namespace {

struct MainArgs {
    int argc;
    char** argv;
    int status;
};

void* run_main(void* p) {
    auto* a = static_cast<MainArgs*>(p);
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_UNBLOCK, &all, nullptr);  // signals are handled on this thread
    a->status = tarvek_main(a->argc, a->argv);
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    MainArgs args{argc, argv, 0};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    size_t size = static_cast<size_t>(NATIVE_STACK_BUDGET) * NATIVE_STACK_SCALE * 4;
    if (size < (size_t{16} << 20)) size = size_t{16} << 20;
    pthread_t thread;
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    if (pthread_attr_setstacksize(&attr, size) != 0 || pthread_create(&thread, &attr, run_main, &args) != 0) {
        // No thread: run on this stack (the guard still keeps within it).
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return tarvek_main(argc, argv);
    }
    pthread_join(thread, nullptr);
    return args.status;
}
