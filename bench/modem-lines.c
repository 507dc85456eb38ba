/* Modem-control lines for pseudo-terminals: bench-modem-lines.so
 *
 * Loaded with LD_PRELOAD into a program that keys a transmitter through a
 * serial port's RTS and DTR lines. A pseudo-terminal has no such lines (the
 * kernel answers the line requests with ENOTTY), so a program given one
 * would take it for a port without lines and never switch them. This
 * library answers the line requests on pseudo-terminal descriptors itself:
 *
 *   TIOCMBIS, TIOCMBIC, TIOCMSET   change the emulated RTS and DTR outputs;
 *   TIOCMGET                       reports them, with the inputs (CTS, DSR,
 *                                  carrier, ring) always low, so that a
 *                                  program watching CTS or DSR sees nothing.
 *
 * Each change request appends one line to the file named by the environment
 * variable BENCH_MODEM_LINES_LOG (none without it):
 *
 *   MONOTONIC_SECONDS RTS=0|1 DTR=0|1
 *
 * with the CLOCK_MONOTONIC time at the call (as Python's time.monotonic()
 * reads it) and the outputs after it. Lines are kept per device (its
 * device number), as a port's lines outlive its descriptors. Every other
 * call goes to the C library's ioctl.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

typedef int (*ioctl_fn)(int, unsigned long, ...);

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static ioctl_fn real_ioctl;
static int log_fd = -2; /* -2: not opened yet, -1: no log */

#define MAX_DEVICES 16
static struct {
    dev_t device;
    int lines; /* TIOCM_RTS and TIOCM_DTR bits */
} devices[MAX_DEVICES];
static int device_count;

static ioctl_fn next_ioctl(void) {
    if (real_ioctl == NULL) real_ioctl = (ioctl_fn)dlsym(RTLD_NEXT, "ioctl");
    return real_ioctl;
}

/* Pseudo-terminal slaves (Unix 98) are character devices of majors 136 to
 * 143. */
static int pseudo_terminal(int fd, dev_t* device) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return 0;
    unsigned maj = major(st.st_rdev);
    if (maj < 136 || maj > 143) return 0;
    *device = st.st_rdev;
    return 1;
}

static int* lines_of(dev_t device) {
    for (int i = 0; i < device_count; ++i)
        if (devices[i].device == device) return &devices[i].lines;
    if (device_count == MAX_DEVICES) return NULL;
    devices[device_count].device = device;
    devices[device_count].lines = 0;
    return &devices[device_count++].lines;
}

static void write_log(double at, int lines) {
    if (log_fd == -2) {
        const char* path = getenv("BENCH_MODEM_LINES_LOG");
        log_fd = path && *path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (log_fd < 0) return;
    char text[80];
    int n = snprintf(text, sizeof text, "%.6f RTS=%d DTR=%d\n", at, (lines & TIOCM_RTS) ? 1 : 0,
                     (lines & TIOCM_DTR) ? 1 : 0);
    if (n > 0) {
        ssize_t w = write(log_fd, text, (size_t)n);
        (void)w;
    }
}

static int modem_request(unsigned long request) {
    return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
}

int ioctl(int fd, unsigned long request, ...) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);

    ioctl_fn real = next_ioctl();
    dev_t device;
    if (!modem_request(request) || !pseudo_terminal(fd, &device)) {
        if (real == NULL) {
            errno = ENOSYS;
            return -1;
        }
        return real(fd, request, arg);
    }
    int* value = (int*)arg;
    if (value == NULL) {
        errno = EFAULT;
        return -1;
    }
    pthread_mutex_lock(&lock);
    int* lines = lines_of(device);
    if (lines == NULL) {
        pthread_mutex_unlock(&lock);
        errno = ENOMEM;
        return -1;
    }
    const int outputs = TIOCM_RTS | TIOCM_DTR;
    if (request == TIOCMGET) {
        *value = *lines;
    } else {
        if (request == TIOCMBIS) *lines |= *value & outputs;
        if (request == TIOCMBIC) *lines &= ~(*value & outputs);
        if (request == TIOCMSET) *lines = *value & outputs;
        write_log(now.tv_sec + now.tv_nsec / 1e9, *lines);
    }
    pthread_mutex_unlock(&lock);
    return 0;
}
