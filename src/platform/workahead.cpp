/*
 * Moves threads between Linux's idle scheduling class and the normal one; both demand priority 0,
 * and a failed switch goes unreported.
 */
#include "workahead.h"

#include <pthread.h>
#include <sched.h>

void runThisThreadOnIdleCores() {
    const sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

void runAtNormalPriority(std::thread& thread) {
    const sched_param none{};
    pthread_setschedparam(thread.native_handle(), SCHED_OTHER, &none);
}
