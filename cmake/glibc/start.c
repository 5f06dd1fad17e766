/* The start of a program linked against the stub C libraries (stubs.awk).
 *
 * The start file the compiler links (Scrt1.o) comes from the build
 * machine's C library. Since 2.34 it passes no constructor function to
 * __libc_start_main: the C library runs the program's constructors itself.
 * An older C library does not, and would start main with the program's
 * static objects (the C++ library's streams among them) unconstructed. The
 * program is linked with --wrap=__libc_start_main, so the start file calls
 * this function, which hands the C library the constructor function that
 * older start files gave it. A newer C library calls it in place of its own
 * (it calls the one it is given); each constructor runs once either way.
 */
#include <stddef.h>

typedef int (*quarn_main_function)(int, char**, char**);
typedef void (*quarn_init_function)(int, char**, char**);

extern int __real___libc_start_main(quarn_main_function main, int argc, char** argv,
                                    quarn_init_function init, void (*fini)(void),
                                    void (*rtld_fini)(void), void* stack_end);

/* Made by the linker for every program. */
extern quarn_init_function __init_array_start[];
extern quarn_init_function __init_array_end[];
extern void _init(void);

/* Runs the program's constructors as the C library's own function did:
 * the .init section, then the init array. (The preinit array of a
 * dynamically linked program is run by the dynamic loader.) */
static void quarn_run_constructors(int argc, char** argv, char** envp) {
    _init();
    const size_t count = (size_t)(__init_array_end - __init_array_start);
    for (size_t i = 0; i < count; i++)
        __init_array_start[i](argc, argv, envp);
}

int __wrap___libc_start_main(quarn_main_function main, int argc, char** argv,
                             quarn_init_function init, void (*fini)(void), void (*rtld_fini)(void),
                             void* stack_end) {
    return __real___libc_start_main(main, argc, argv, init ? init : quarn_run_constructors, fini,
                                    rtld_fini, stack_end);
}
