/* A test's stand-in for a system without some libraries: preloaded into a
 * program (LD_PRELOAD), it makes dlopen fail for every name that begins with
 * one of the prefixes in QUARN_HIDDEN_LIBRARIES (separated by ':'), as if no
 * such library were installed.  Libraries a program links are loaded without
 * dlopen and stay.  Each name asked for is appended as a line to the file
 * QUARN_DLOPEN_LOG names, when it is set. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int Hidden(const char* file) {
    const char* list = getenv("QUARN_HIDDEN_LIBRARIES");
    if (!list || !file)
        return 0;
    while (*list) {
        const char* end = strchr(list, ':');
        const size_t n = end ? (size_t)(end - list) : strlen(list);
        if (n > 0 && strncmp(file, list, n) == 0)
            return 1;
        list += n + (end ? 1 : 0);
    }
    return 0;
}

static void Log(const char* file) {
    const char* path = getenv("QUARN_DLOPEN_LOG");
    if (!path || !file)
        return;
    FILE* out = fopen(path, "a");
    if (out) {
        fprintf(out, "%s\n", file);
        fclose(out);
    }
}

void* dlopen(const char* file, int mode) {
    void* (*next)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    Log(file);
    if (Hidden(file))
        return NULL;
    return next(file, mode);
}
