#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: t4tool dump|build|check|demo ...\n");
        return 2;
    }
    (void)argv;
    return 0;
}
